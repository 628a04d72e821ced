/*
 * Turns a key binding into its keyboard-list text and into a window shortcut that runs OnExecute.
 */
#include "controls/Shortcut.h"

#include <QWidget>

using namespace Qt::StringLiterals;

QString TKeyBinding::KeyText() const {
    QStringList texts;
    for (const QKeySequence& key : Keys)
        texts << key.toString(QKeySequence::NativeText);
    return texts.join(u" or "_s);
}

QString TKeyBinding::Line() const {
    return KeyText() + u" \u2014 "_s + Words;
}

// Keys.value(0) gives an empty sequence for a binding without keys, where plain indexing would be
// out of range.
TShortcut::TShortcut(const TKeyBinding& binding, QWidget* window)
    : QShortcut(binding.Keys.value(0), window) {
    setObjectName(binding.Name);
    setContext(Qt::WindowShortcut);
    setAutoRepeat(false);
    connect(this, &QShortcut::activated, this, [this] { Fire(OnExecute, this); });
}
