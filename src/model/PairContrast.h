#pragma once

// The contrast of a text colour on a background colour, as a web author
// checks it: the WCAG 2.x ratio with the levels it meets, and APCA's
// lightness contrast Lc with what its published use table allows. The
// WCAG luminance, ratio and their wording are ColorReport's; only APCA is
// computed here.

#include "model/ColorReport.h"
#include "model/Rgb.h"

#include <QString>

#include <initializer_list>

// APCA-W3 with the 0.0.98G-4g constants, as the apca-w3 package 0.1.9
// computes it: text first, since the result depends on polarity. Positive
// for dark text on a lighter background, negative for light text on a
// darker one; 0 where the two are too close to tell. About 106 for black
// on white, about -108 for white on black.
double ApcaContrast(TRgb text, TRgb background);

// "On #FFFFFF: 4.72:1 AA, AAA large" for text on background.
QString PairContrastText(TRgb text, TRgb background);

// What APCA's use table allows at a size of Lc:
//   90 and up  "body text, preferred"
//   75         "body text"
//   60         "large or bold text"
//   45         "headlines, non-text"
//   30         "spot text only"  (placeholders, disabled text, fine print)
//   15         "dividers only"   (non-text that need only be seen)
//   below 15   "too low for any use"
QString ApcaUseText(double lc);

// "APCA Lc 62.3: large or bold text"; signed as ApcaContrast, to one
// decimal, never shown on a level of the use table it misses, nor on
// extraLevel, a minimum that the user set.
QString ApcaLcText(double lc, double extraLevel = 0);
QString ApcaText(TRgb text, TRgb background);
