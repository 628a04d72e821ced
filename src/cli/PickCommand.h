#pragma once

// `tintora --pick`: the screen picker on its own, with no main window, so
// that a desktop's global shortcut can pick from anywhere. The colour taken
// is printed on standard output (and kept on the clipboard with --copy);
// a cancel prints nothing and ends with status 1; a session with no way to
// pick, or a pick already under way, is one line on standard error and
// status 2.

#include "cli/CommandLine.h"

#include <optional>

struct TPickOutcome {
    int ExitStatus = 0;
    // With --open: the colour the main window opens with.
    std::optional<TRgb> OpenWith;
};

// Needs the QApplication.
TPickOutcome RunPickCommand(const TPickRequest& request);
