#pragma once

// What a web author wants to know about a colour beyond its codes: the
// nearest CSS colour name by perceived difference, its contrast against
// white and black text backgrounds, and its CSS hsl() form. Colours are
// 8-bit sRGB.

#include "model/Rgb.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

// CIELAB under D65, the white of sRGB.
struct TLab {
    double L = 0;
    double a = 0;
    double b = 0;
};

TLab ColorToLab(TRgb color);

// CIEDE2000 colour difference with the parametric factors all 1.
double DeltaE2000(const TLab& first, const TLab& second);

// WCAG 2.x: 0 for black, 1 for white.
double RelativeLuminance(TRgb color);
// WCAG 2.x contrast ratio, from 1 (the same luminance) to 21 (black on white).
double ContrastRatio(TRgb first, TRgb second);
// The ratios WCAG 2.x asks of normal text at AA and at AAA; large text and
// user-interface parts pass AA at WcagLargeAA and AAA at WcagAA.
inline constexpr double WcagAA = 4.5;
inline constexpr double WcagAAA = 7;
inline constexpr double WcagLargeAA = 3;

struct TNearestName {
    int Index = -1; // into ColorNames
    double DeltaE = 0;
    bool Exact = false; // the colour is the named colour's own code
};

// Searches ColorNames, which must be built. Where two names share a code
// (Aqua and Cyan, Fuchsia and Magenta, Gray and Grey) the first in the
// table's order is given.
TNearestName NearestNamedColor(TRgb color);

// "hsl(207,44%,49%)": degrees and percentages with as few decimals as still
// bring back exactly this colour through CSS's hsl-to-rgb conversion,
// whichever way a browser rounds a half.
QString CssHsl(TRgb color);

// The report's lines, in the order shown:
//   "Nearest name: SteelBlue (ΔE 2.1)" or "Nearest name: SteelBlue = exact"
//   "Contrast on white: 4.54:1 AA, AAA large"
//   "Contrast on black: 4.62:1 AA, AAA large"
//   "hsl(207,44%,49%)"
QString NearestNameText(TRgb color);
// What a screen reader says of a colour: "#4682B4 SteelBlue" for a named
// colour, "#4683B4 near SteelBlue" for any other.
QString SpokenColor(TRgb color);

// value rounded to decimals, except that it is never rounded up onto or
// past a level it misses: with the level 4.5, 4.497 gives 4.49, not 4.50.
// A negative value is treated by its size, so that -74.96 with the level
// 75 gives -74.9.
double ShownBelowLevels(double value, int decimals, std::initializer_list<double> levels);

// The levels of WCAG 2.x that a ratio meets, most demanding first:
//   7 and up      "AAA"            (normal text AAA, so everything)
//   4.5 to 7      "AA, AAA large"  (normal text AA, large text AAA)
//   3 to 4.5      "AA large, UI"   (large text AA, user-interface parts)
//   below 3       "fails all"
QString WcagLevelsText(double ratio);

// "4.72:1 AA, AAA large": the ratio to two decimals, never shown on a level
// (3, 4.5 or 7) it misses, nor on extraLevel, a minimum that the user set.
QString RatioLevelsText(double ratio, double extraLevel = 0);

// "Contrast on white: 4.72:1 AA, AAA large": the report's line for text on
// a background, in the words of every contrast line.
QString ContrastText(const QString& background, double ratio);
QStringList ColorReportLines(TRgb color);
constexpr int ColorReportLineCount = 4;
