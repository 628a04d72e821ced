#include "controls/Clipboard.h"

#include "controls/Announcer.h"

#include <QClipboard>
#include <QGuiApplication>

void TClipboard::SetAsText(const QString& text) {
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    // Nothing on screen shows that a copy happened.
    Announce(QStringLiteral("Copied ") + text);
}

TClipboard* Clipboard() {
    static TClipboard clipboard;
    return &clipboard;
}
