#pragma once

// `tintora --pick`: the screen picker on its own, with no main window, so
// that a desktop's global shortcut can pick from anywhere. The colour taken
// is printed on standard output (and kept on the clipboard with --copy);
// a cancel prints nothing and ends with status 1; a session with no way to
// pick, or a pick already under way, is one line on standard error and
// status 2.

#include "cli/CommandOutput.h"
#include "model/AreaColors.h"
#include "model/CssColorText.h"
#include "model/Rgb.h"

#include <optional>

// What was asked for: the colour taken is printed in Format, and put on
// the clipboard as well with Copy; with Open the main window opens with it
// instead.
struct TPickRequest {
    TCssFormat Format = TCssFormat::Hex;
    bool Copy = false;
    bool Open = false;
    // --average: the side of the sample square for this pick, one of
    // SampleSizes; none for the one the settings keep.
    std::optional<int> Average;
    // --palette: a region's dominant colours, this many at most, are
    // printed as "#rrggbb SHARE%" lines, most frequent first.
    std::optional<int> Palette;
};

struct TPickOutcome {
    int ExitStatus = Exit::Done;
    // With --open: the colour the main window opens with.
    std::optional<TRgb> OpenWith;
};

// "#4682b4 48.3%": a colour of a palette as --palette prints it.
QString PaletteLine(const TPaletteColor& color);

// Needs the QApplication.
TPickOutcome RunPickCommand(const TPickRequest& request, TCommandOutput& output);
