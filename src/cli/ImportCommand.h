#pragma once

// `tintora --import FILE`: the colours of a palette, a style sheet, JSON or
// a text (store/ColorImport.h) added to the saved colours, after the ones
// there, with no display.

#include "cli/CommandOutput.h"

#include <QString>

// Each line refused is "FILE:LINE: reason" on standard error (the first
// MostToldRefusals, then how many more), the good colours saved all the
// same; the same colour under the same name is not saved twice. Returns
// Exit::Done when every line was read, Exit::No when some were refused or
// found no room, and Exit::Error, with one line, when the file could not be
// read at all or the colours could not be written. Needs ColorNames built,
// for the colours that come without a name.
int RunImportCommand(const QString& path, const QString& savedPath, TCommandOutput& output);

inline constexpr int MostToldRefusals = 100;
