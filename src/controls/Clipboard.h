#pragma once

#include <QString>

// The system clipboard, as plain text. On X11 this is the CLIPBOARD
// selection that other programs paste from.
class TClipboard {
public:
    // Replaces the clipboard's content with text.
    void SetAsText(const QString& text);
};

// Obtains the program's one clipboard object, created on first request.
TClipboard* Clipboard();
