#pragma once

#include "controls/Events.h"

#include <QKeySequence>
#include <QList>
#include <QShortcut>
#include <QString>

// A key of a window with the words that tell a user what it does. A
// shortcut is made only from one of these, and the keyboard list shows the
// same rows, so no key is bound without its line.
struct TKeyBinding {
    // The object name of the shortcut made from it.
    QString Name;
    // The first is the one bound; any others are twins that the platform
    // turns into the same request.
    QList<QKeySequence> Keys;
    QString Words;

    // The keys as the desktop writes them, "Shift+F10 or Menu".
    QString KeyText() const;
    // One line of the keyboard list: "F7 — Pick a colour from the screen".
    QString Line() const;
};

// Shift+F10 is the menu key's twin on every desktop; each window binds it
// (TForm), and Qt delivers the menu key itself as a context-menu request.
inline constexpr QKeyCombination ContextMenuKey = Qt::SHIFT | Qt::Key_F10;

// A key that runs OnExecute wherever the focus is in its window. The press
// goes to the shortcut instead of the focused control, so only keys that no
// control of the window acts on are given one.
class TShortcut : public QShortcut, public TObject {
    Q_OBJECT
public:
    TShortcut(const TKeyBinding& binding, QWidget* window);

    TNotifyEvent OnExecute;
};
