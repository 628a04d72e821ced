#pragma once

// The clipboard of `tintora --pick --copy`. On X11 the clipboard holds no
// text of its own: the program that copied serves it to each program that
// pastes, and once it has ended there is nothing to paste. So the text goes
// to a process of Tintora's own, with no window, which serves it until
// another program takes the clipboard over (a clipboard manager that keeps
// a copy does so at once), then ends. Elsewhere the system keeps the text.

#include "cli/CommandOutput.h"

#include <QString>

// The hidden option that starts the keeping process, the text after it.
QString KeepClipboardOption();

// Puts text on the clipboard, to stay there after this process has ended.
// On X11 it returns once the keeping process serves it; false where that
// process could not start, or did not take the clipboard within seconds.
bool HandToClipboardKeeper(const QString& text);

// The keeping process: serves text until another program takes the
// clipboard over, then returns Exit::Done; returns Exit::Error
// with an error line, once the requests it got meanwhile are answered,
// when another took it before this one could.
// Needs the QApplication.
int KeepOnClipboard(const QString& text, TCommandOutput& output);
