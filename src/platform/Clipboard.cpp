/*
 * Reads and writes plain text on the system clipboard through Qt, by way of one shared object.
 */
#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

void TClipboard::SetAsText(const QString& text) {
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

QString TClipboard::AsText() const {
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

TClipboard* Clipboard() {
    static TClipboard clipboard;
    return &clipboard;
}
