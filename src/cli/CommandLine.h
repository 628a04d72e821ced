#pragma once

// The command line read: which command runs, with its arguments, or the
// window. The parser answers --help and --version and the mistakes in
// using it; each command lives in a file of its own and gets what was
// parsed for it. Conversions, contrast checks and exports run here, with
// no display; a pick and the clipboard's keeper need the QApplication, so
// they are handed back for the program entry to run once it is there.
//
//   tintora [COLOUR]                          the window, starting with COLOUR
//   tintora --to FORMAT COLOUR...             ConvertCommand.h
//   tintora --contrast TEXT BACKGROUND [--min LEVEL]   ContrastCommand.h
//   tintora --pick [--to FORMAT] [--copy | --open] [--average N]   PickCommand.h
//   tintora --pick --palette [K]                                 PickCommand.h
//   tintora --export FORMAT                   ExportCommand.h
//   tintora --scale COLOUR [--name NAME] [--export FORMAT]   ScaleCommand.h
//   tintora --import FILE                     ImportCommand.h
//
// The exit statuses and the lines on standard error: CommandOutput.h.

#include "cli/CommandOutput.h"
#include "cli/PickCommand.h"
#include "model/Rgb.h"

#include <QStringList>

#include <optional>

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

// arguments as QCoreApplication::arguments() gives them, the program first.
// Needs a QCoreApplication for --help and --version.
TCommandLineRequest RunCommandLine(const QStringList& arguments, TCommandOutput& output);
