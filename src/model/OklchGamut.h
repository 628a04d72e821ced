#pragma once

// Where a colour of OKLCH lies among the gamuts a web author writes for,
// and the 8-bit sRGB colour each point of OKLCH gives. The colour space
// window draws its plane, its boundaries and its marker from these, and the
// colour it sends to the main window is RgbOfOklch's.

#include "model/ColorMaths.h"
#include "model/Rgb.h"

#include <optional>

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

// The colours of one lightness and hue along its chroma, for a caller that
// asks of many chromas at once, as the plane does of each row of pixels:
// the same answers as GamutOf, RgbOfOklch and the largest chromas above,
// found at a fraction of their cost. Along a row the linear channels are
// cubics of chroma, so that each point costs a few products rather than
// powers and a gamut-mapping search; where a point lies so near a decision
// (a gamut's edge, a half-way point between two 8-bit levels, a step of the
// gamut mapping's search) that rounding could turn it, the row asks the
// functions above.
class TOklchRow {
public:
    TOklchRow(double lightness, double hue);

    double MaxChromaInSrgb() const { return SrgbChroma; }
    double MaxChromaInDisplayP3() const { return DisplayP3Chroma; }

    TGamut GamutAt(double chroma) const;
    TRgb RgbAt(double chroma) const;
    // Both at once, for the price of one.
    struct TPoint {
        TRgb Rgb;
        TGamut Gamut = TGamut::Srgb;
    };
    TPoint At(double chroma) const { return At(chroma, true); }

private:
    TPoint At(double chroma, bool withRgb) const;
    TCoords LinearSrgbAt(double chroma) const;
    void FindMappingSteps() const;

    double Lightness = 0;
    double Hue = 0;
    double HueCos = 1;
    double HueSin = 0;
    // The row's OKLab a and b per unit of chroma, through OKLab's matrix to
    // LMS: each cone response is Lightness + chroma * Slope.
    TCoords Slope{};
    double SrgbChroma = 0;
    double DisplayP3Chroma = 0;
    // Where CSS's gamut mapping changes its step along this row: the last
    // chroma strictly inside sRGB, the first whose clipped colour lies
    // within a hair of the just noticeable difference, and the first at or
    // beyond it. Found on first need.
    mutable bool MappingStepsFound = false;
    mutable double StrictSrgbChroma = 0;
    mutable double NearJndChroma = 0;
    mutable double JndChroma = 0;
    // The one colour that every search starting beyond JndChroma ends on,
    // where there is one.
    mutable std::optional<TRgb> MappedRgb;
};
