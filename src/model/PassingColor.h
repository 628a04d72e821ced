#pragma once

// The nearest colour that passes: for a text colour that misses a contrast
// goal on its background, the colour that looks least different from it
// (smallest CIEDE2000) and meets the goal. The search keeps the colour's
// OKLCH hue and chroma and moves only its lightness, from black to white;
// where a lightness cannot hold that chroma in sRGB, the chroma is reduced,
// hue and lightness kept, to where the first channel reaches 0 or 1 on the
// way out from grey. Every 8-bit colour that this line passes through is a
// candidate; a grey's line is the 256 greys. Since the line runs from black
// to white, the two colours of the most contrast, where no candidate passes
// no colour at all does.

#include "model/Rgb.h"

#include <QString>

#include <optional>
#include <vector>

enum class TContrastGoal {
    WcagAA,  // WCAG 2.x ratio 4.5:1
    WcagAAA, // WCAG 2.x ratio 7:1
    ApcaLc75 // APCA Lc 75 in either polarity, APCA's level for body text
};

bool MeetsGoal(TRgb text, TRgb background, TContrastGoal goal);

// "AA", "AAA", "Lc 75".
QString GoalName(TContrastGoal goal);

struct TPassingColor {
    TContrastGoal Goal = TContrastGoal::WcagAA;
    std::optional<TRgb> Color; // none where no colour passes
    double DeltaE = 0;         // CIEDE2000 from the text colour
};

// The line's 8-bit colours, in order from black to white; neighbours differ
// by one step of one channel except where the line crosses a corner.
std::vector<TRgb> LightnessLine(TRgb color);

// For each of AA, AAA and Lc 75 that text misses on background, in that
// order, the nearest candidate that meets it. A pair that meets all three
// gives none. Under a millisecond for a pair on a current desktop.
std::vector<TPassingColor> NearestPassingColors(TRgb text, TRgb background);

// "Passes AA: #5A5A5A (ΔE 4.1)" or "AAA: no colour passes".
QString PassingColorText(const TPassingColor& passing);
