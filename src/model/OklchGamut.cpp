#include "model/OklchGamut.h"

#include "model/CssColorSpaces.h"

#include <algorithm>
#include <cmath>

namespace {

TCoords CoordsOf(const TOklch& color) {
    return {color.Lightness, color.Chroma, color.Hue};
}

bool Inside(const TCoords& rgb) {
    // A hair of tolerance, so that the colours of the gamut's own edge (a
    // channel of exactly 0 or 1 before rounding errors) count as inside.
    constexpr double Tolerance = 1e-9;
    return std::all_of(rgb.begin(), rgb.end(),
                       [](double c) { return c >= -Tolerance && c <= 1 + Tolerance; });
}

bool InsideSrgb(const TOklch& color) {
    return Inside(ToSrgb(TCssSpace::Oklch, CoordsOf(color)));
}

bool InsideDisplayP3(const TOklch& color) {
    return Inside(FromSrgb(TCssSpace::DisplayP3, ToSrgb(TCssSpace::Oklch, CoordsOf(color))));
}

// Bisection between a chroma inside (0 always is, for a lightness in
// [0, 1]) and one beyond every gamut drawn.
template <class Inside> double MaxChroma(double lightness, double hue, Inside inside) {
    if (lightness <= 0 || lightness >= 1)
        return 0;
    double in = 0;
    double out = 0.5;
    while (out - in > 1e-6) {
        const double middle = (in + out) / 2;
        (inside(TOklch{lightness, middle, hue}) ? in : out) = middle;
    }
    return in;
}

std::uint8_t Level(double channel) {
    return std::uint8_t(std::lround(std::clamp(channel, 0.0, 1.0) * 255));
}

} // namespace

TGamut GamutOf(const TOklch& color) {
    if (InsideSrgb(color))
        return TGamut::Srgb;
    return InsideDisplayP3(color) ? TGamut::DisplayP3Only : TGamut::BeyondDisplayP3;
}

double MaxChromaInSrgb(double lightness, double hue) {
    return MaxChroma(lightness, hue, InsideSrgb);
}

double MaxChromaInDisplayP3(double lightness, double hue) {
    return MaxChroma(lightness, hue, InsideDisplayP3);
}

TRgb RgbOfOklch(const TOklch& color) {
    TCoords rgb = ToSrgb(TCssSpace::Oklch, CoordsOf(color));
    if (!Inside(rgb))
        rgb = GamutMapToSrgb(TCssSpace::Oklch, CoordsOf(color)).value_or(rgb);
    return {Level(rgb[0]), Level(rgb[1]), Level(rgb[2])};
}

TOklch OklchOfRgb(TRgb color, double hueOfGrey) {
    const TCoords lch =
        FromSrgb(TCssSpace::Oklch, {color.Red / 255.0, color.Green / 255.0, color.Blue / 255.0});
    // Below this the hue is rounding noise of the matrices, as a grey's is.
    constexpr double GreyChroma = 2e-4;
    if (lch[1] < GreyChroma)
        return {lch[0], 0, hueOfGrey};
    return {lch[0], lch[1], lch[2]};
}
