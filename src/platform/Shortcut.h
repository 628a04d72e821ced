#pragma once

#include "Events.h"

#include <QShortcut>

// A key that runs OnExecute wherever the focus is in its window. The press
// goes to the shortcut instead of the focused control, so only keys that no
// control of the window acts on are given one.
class TShortcut : public QShortcut, public TObject {
    Q_OBJECT
public:
    TShortcut(const QKeySequence& key, QWidget* window);

    TNotifyEvent OnExecute;
};
