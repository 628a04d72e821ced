#pragma once

// What the command line asks for. Conversions and contrast checks are done
// here, on standard output and error, with no display; otherwise the
// program starts its window, with the colour given, if any.
//
//   tintora [COLOUR]                          the window, starting with COLOUR
//   tintora --to FORMAT COLOUR...             each colour in FORMAT, one a line
//   tintora --contrast TEXT BACKGROUND [--min LEVEL]
//   tintora --pick [--to FORMAT] [--copy | --open]
//   tintora --export FORMAT                   the saved colours as css, gpl or json
//
// Exit statuses as command-line programs have them: 0 done, 1 "no" (a pair
// that misses --min, a pick cancelled), 2 for an error (a bad option, a colour that cannot be
// read), with one line on standard error.

#include "model/CssColorText.h"
#include "model/Rgb.h"

#include <QStringList>

#include <optional>

// A pick from the screen with no main window, for a desktop's global
// shortcut: the colour taken is printed in Format, and put on the clipboard
// as well with Copy; with Open the main window opens with it instead.
struct TPickRequest {
    TCssFormat Format = TCssFormat::Hex;
    bool Copy = false;
    bool Open = false;
};

struct TCommandLineRequest {
    // Set when the command line has been answered and the program ends.
    std::optional<int> ExitStatus;
    // The colour the window starts with.
    std::optional<TRgb> StartColor;
    std::optional<TPickRequest> Pick;
    // The text that a process of the program's own keeps on the clipboard
    // once the pick that copied it has ended (--pick --copy starts it).
    std::optional<QString> KeepOnClipboard;
};

// Writes "tintora: <message>" as one line on standard error and gives the
// exit status of an error, 2.
int CommandLineError(const QString& message);

// The hidden option that starts the process that keeps the clipboard.
QString KeepClipboardOption();

// arguments as QCoreApplication::arguments() gives them, the program first.
// Needs a QCoreApplication for --help and --version.
TCommandLineRequest RunCommandLine(const QStringList& arguments);
