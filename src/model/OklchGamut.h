#pragma once

// Where a colour of OKLCH lies among the gamuts a web author writes for,
// and the 8-bit sRGB colour each point of OKLCH gives. The colour space
// window draws its plane, its boundaries and its marker from these, and the
// colour it sends to the main window is RgbOfOklch's.

#include "model/Rgb.h"

// Lightness from 0 to 1, chroma from 0, hue in degrees from 0 to 360.
struct TOklch {
    double Lightness = 0;
    double Chroma = 0;
    double Hue = 0;
};

enum class TGamut { Srgb, DisplayP3Only, BeyondDisplayP3 };

TGamut GamutOf(const TOklch& color);

// The largest chroma at this lightness and hue whose colour lies inside
// sRGB, or inside Display P3, to within 1e-5; 0 at black and white.
double MaxChromaInSrgb(double lightness, double hue);
double MaxChromaInDisplayP3(double lightness, double hue);

// The 8-bit colour of a point: its own, rounded, where it lies inside sRGB;
// beyond, the colour CSS's gamut mapping brings it to, as `tintora --to
// hex` writes it.
TRgb RgbOfOklch(const TOklch& color);

// The exact OKLCH of an 8-bit colour. A grey has no hue of its own and
// takes hueOfGrey, so that a plane of one hue stays on it through black,
// white and the greys between.
TOklch OklchOfRgb(TRgb color, double hueOfGrey);
