/*
 * Turns each activation of the key into one OnExecute call, without repeats while held.
 */
#include "Shortcut.h"

#include <QWidget>

TShortcut::TShortcut(const QKeySequence& key, QWidget* window) : QShortcut(key, window) {
    setContext(Qt::WindowShortcut);
    setAutoRepeat(false);
    connect(this, &QShortcut::activated, this, [this] { Fire(OnExecute, this); });
}
