#pragma once

// The colour spaces a CSS colour can be written in, each converted to and
// from sRGB by the one path CSS defines: through linear light and CIE XYZ,
// with Lab and LCH on the D50 white and every other space on D65. The
// numbers are floating point throughout and unbounded, so that a colour
// outside sRGB survives until it is gamut-mapped.

#include "model/ColorMaths.h"

#include <optional>

// Coordinates as CSS writes them, percentages already resolved: sRGB and the
// other RGB spaces from 0 to 1, HSL and HWB as hue in degrees and two values
// from 0 to 100, Lab L from 0 to 100, Oklab L from 0 to 1, hues in degrees.
enum class TCssSpace {
    Srgb,
    SrgbLinear,
    DisplayP3,
    A98Rgb,
    ProPhotoRgb,
    Rec2020,
    XyzD50,
    XyzD65,
    Hsl,
    Hwb,
    Lab,
    Lch,
    Oklab,
    Oklch,
};

TCoords ToSrgb(TCssSpace space, const TCoords& coords);
// The same in linear light, before sRGB's transfer function, for a caller
// that compares many colours against one and can undo that once.
TCoords ToLinearSrgb(TCssSpace space, const TCoords& coords);
TCoords FromSrgb(TCssSpace space, const TCoords& rgb);

// The colour brought into sRGB by CSS's gamut mapping: lightness kept, OKLCH
// chroma reduced by binary search until clipping changes the colour by less
// than a just noticeable difference (0.02 in deltaE OK). The result lies in
// [0, 1] on every channel. None where the colour lies outside sRGB and its
// OKLCH, where the mapping starts, overflows (a component so large that a
// power or a sum of it is beyond the doubles): there is nothing to map.
// The search takes a bounded number of steps whatever the coordinates.
std::optional<TCoords> GamutMapToSrgb(TCssSpace space, const TCoords& coords);

// The mapping's constants: the just noticeable difference, the hair below
// it that ends the search at once and the width at which halving stops, and
// its bound on steps (halving the largest finite chroma down to Epsilon
// takes fewer than 1040; the bound holds whatever the arithmetic does).
namespace GamutMapping {
inline constexpr double Jnd = 0.02;
inline constexpr double Epsilon = 0.0001;
inline constexpr int MostSteps = 1100;
} // namespace GamutMapping

// Whether every coordinate is a finite number.
bool AllFinite(const TCoords& coords);

// Whether each channel lies in [0, 1], with no tolerance.
bool InSrgbGamut(const TCoords& rgb);
