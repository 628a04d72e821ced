#pragma once

// What the command line asks for. Conversions and contrast checks are done
// here, on standard output and error, with no display; otherwise the
// program starts its window, with the colour given, if any.
//
//   tintora [COLOUR]                          the window, starting with COLOUR
//   tintora --to FORMAT COLOUR...             each colour in FORMAT, one a line
//   tintora --contrast TEXT BACKGROUND [--min LEVEL]
//
// Exit statuses as command-line programs have them: 0 done, 1 "no" (a pair
// that misses --min), 2 for an error (a bad option, a colour that cannot be
// read), with one line on standard error.

#include "model/Rgb.h"

#include <QStringList>

#include <optional>

struct TCommandLineRequest {
    // Set when the command line has been answered and the program ends.
    std::optional<int> ExitStatus;
    // The colour the window starts with.
    std::optional<TRgb> StartColor;
};

// arguments as QCoreApplication::arguments() gives them, the program first.
// Needs a QCoreApplication for --help and --version.
TCommandLineRequest RunCommandLine(const QStringList& arguments);
