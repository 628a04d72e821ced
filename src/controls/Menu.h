#pragma once

#include "controls/Events.h"

#include <QAction>

class QMenuBar;

// An item of a window's menu bar without submenu: choosing it runs OnClick.
class TMenuItem : public QAction, public TObject {
    Q_OBJECT
public:
    TMenuItem(QMenuBar* menuBar, const QString& caption);

    TNotifyEvent OnClick;

Q_SIGNALS:
    // Every choice, once OnClick has run.
    void Clicked();
};
