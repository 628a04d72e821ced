#pragma once

// The colour maths every part of the program shares: sRGB's transfer
// function, the 8-bit levels in linear light, CIE XYZ, Lab, OKLab and HSL,
// each written once with the matrices CSS Color 4 publishes. A second copy of
// a formula drifts from the first (two OKLab matrix sets give two different
// "same hue"), so callers convert here and nowhere else.

#include <array>
#include <cstdint>

using TCoords = std::array<double, 3>;
using TMatrix = std::array<TCoords, 3>;

constexpr TCoords Multiply(const TMatrix& m, const TCoords& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

constexpr TMatrix Multiply(const TMatrix& a, const TMatrix& b) {
    TMatrix product{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            product[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return product;
}

// The matrices are CSS's, to full double precision, so that a colour
// converted here lands where a browser puts it to the last bit that an 8-bit
// channel can show.
namespace CssMatrix {
inline constexpr TMatrix SrgbToXyz = {
    {{0.41239079926595934, 0.357584339383878, 0.1804807884018343},
     {0.21263900587151027, 0.715168678767756, 0.07219231536073371},
     {0.01933081871559182, 0.11919477979462598, 0.9505321522496607}}};
inline constexpr TMatrix XyzToSrgb = {
    {{3.2409699419045226, -1.537383177570094, -0.4986107602930034},
     {-0.9692436362808796, 1.8759675015077202, 0.04155505740717559},
     {0.05563007969699366, -0.20397695888897652, 1.0569715142428786}}};
// Bradford chromatic adaptation between the two whites.
inline constexpr TMatrix D65ToD50 = {
    {{1.0479297925449969, 0.022946870601609652, -0.05019226628920524},
     {0.02962780877005599, 0.9904344267538799, -0.017073799063418826},
     {-0.009243040646204504, 0.015055191490298152, 0.7518742814281371}}};
inline constexpr TMatrix D50ToD65 = {
    {{0.955473421488075, -0.02309845494876471, 0.06325924320057072},
     {-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
     {0.012314014864481998, -0.020507649298898964, 1.330365926242124}}};
// Oklab's matrices recomputed for the same D65 white as sRGB's, as CSS has
// them.
inline constexpr TMatrix XyzToLms = {
    {{0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
     {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
     {0.0481771893596242, 0.2642395317527308, 0.6335478284694309}}};
inline constexpr TMatrix LmsToXyz = {
    {{1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
     {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
     {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816}}};
inline constexpr TMatrix LmsToOklab = {
    {{0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
     {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
     {0.0259040424655478, 0.7827717124575296, -0.8086757549230774}}};
inline constexpr TMatrix OklabToLms = {{{1.0, 0.3963377773761749, 0.2158037573099136},
                                        {1.0, -0.1055613458156586, -0.0638541728258133},
                                        {1.0, -0.0894841775298119, -1.2914855480194092}}};
// The two steps in one, for the callers that work in linear sRGB.
inline constexpr TMatrix LinearSrgbToLms = Multiply(XyzToLms, SrgbToXyz);
inline constexpr TMatrix LmsToLinearSrgb = Multiply(XyzToSrgb, LmsToXyz);
} // namespace CssMatrix

// The whites as CSS gives them, from their chromaticities.
inline constexpr TCoords D50White = {0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};
inline constexpr TCoords D65White = {0.3127 / 0.3290, 1.0, (1.0 - 0.3127 - 0.3290) / 0.3290};

// sRGB's transfer function, mirrored below zero so that a colour outside the
// gamut converts back and forth without folding over.
double SrgbToLinear(double encoded);
double LinearToSrgb(double linear);
TCoords SrgbToLinear(const TCoords& encoded);
TCoords LinearToSrgb(const TCoords& linear);

// An 8-bit level in linear light, from a table made once.
double LinearLevel(std::uint8_t level);
// The linear values half-way between neighbouring 8-bit levels: a linear
// channel rounds to the number of these at or below it.
const std::array<double, 255>& LevelBounds();
// The 8-bit level a linear value rounds to, the same as rounding its encoded
// value, without a power.
std::uint8_t LevelOfLinear(double linear);

// A channel that lands within this of a level, in units of a level, names
// it whichever way a reader rounds a half: a text that lands nearer a
// half-way point between two levels could read as either and does not count.
inline constexpr double HalfLevel = 0.5 - 1e-6;

// CIE Lab relative to white, L from 0 to 100.
TCoords XyzToLab(const TCoords& xyz, const TCoords& white);
TCoords LabToXyz(const TCoords& lab, const TCoords& white);

// OKLab from linear sRGB and back.
TCoords LinearSrgbToOklab(const TCoords& linear);
TCoords OklabToLinearSrgb(const TCoords& oklab);
TCoords XyzToOklab(const TCoords& xyz);
TCoords OklabToXyz(const TCoords& oklab);

// Lab or OKLab to LCH or OKLCH (hue in degrees from 0 to 360) and back.
TCoords RectToPolar(const TCoords& lab);
TCoords PolarToRect(const TCoords& lch);

// CSS's HSL and sRGB, channels from 0 to 1, hue in degrees, saturation and
// lightness from 0 to 100.
TCoords HslToSrgb(const TCoords& hsl);
TCoords SrgbToHsl(const TCoords& rgb);
// The HSL hue of an sRGB colour in degrees, 0 for a grey.
double HueOfSrgb(const TCoords& rgb);
