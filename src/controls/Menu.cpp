/*
 * Puts an action straight on the menu bar; a trigger runs OnClick, then emits Clicked.
 */
#include "controls/Menu.h"

#include <QMenuBar>

TMenuItem::TMenuItem(QMenuBar* menuBar, const QString& caption) : QAction(caption, menuBar) {
    menuBar->addAction(this);
    connect(this, &QAction::triggered, this, [this] {
        Fire(OnClick, this);
        Q_EMIT Clicked();
    });
}
