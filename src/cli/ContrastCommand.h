#pragma once

// `tintora --contrast TEXT BACKGROUND [--min VALUE]`, once the two colours
// are read: no display and no widget, so that a build can check its design
// tokens with it.

#include "cli/CommandOutput.h"
#include "model/Rgb.h"

#include <QString>

#include <iosfwd>
#include <optional>

struct TContrastMinimum {
    enum class TScale { WcagRatio, ApcaLc };
    TScale Scale = TScale::WcagRatio;
    double Value = 0; // a ratio from 1 to 21, or the size of Lc from 1 to 108
    QString Name;     // as the report gives it: "4.5:1", "AA", "Lc 75"
};

struct TParsedMinimum {
    std::optional<TContrastMinimum> Minimum;
    QString Error; // one line, without the program's name; empty with a Minimum
};

// The text after --min, letter case ignored:
//   "4.5" or "4.5:1"  a WCAG ratio, from 1 to 21
//   "AA", "AAA"       the WCAG ratios 4.5 and 7
//   "Lc75", "Lc 75"   an APCA level in either polarity, from 1 to 108,
//                     past the most that any pair reaches
TParsedMinimum ParseContrastMinimum(const QString& text);

// Prints:
//   #777777 on #FFFFFF: 4.47:1 AA large, UI
//   APCA Lc 71.6: large or bold text
// and with a minimum one more line, "Minimum 4.5:1: met" or "... missed".
// Returns Exit::Done, or Exit::No when the pair misses the
// minimum. A bad minimum prints nothing: it is the parser's error line and
// Exit::Error. minimum is the text after --min, none when --min was
// not given.
int RunContrastCommand(TRgb text, TRgb background, const std::optional<QString>& minimum,
                       TCommandOutput& output);
// The same onto standard library streams of the caller's, in UTF-8: out
// for what is printed, err for the error line.
int RunContrastCommand(TRgb text, TRgb background, const std::optional<QString>& minimum,
                       std::ostream& out, std::ostream& err);
