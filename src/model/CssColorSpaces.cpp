/*
 * Converts colours between the CSS colour spaces through one hub, XYZ with a D65 white: XyzD65Of
 * leads into it and FromXyzD65 out of it. HSL and HWB reach the hub by way of sRGB, and LCH by way
 * of Lab. ToSrgb, ToLinearSrgb and FromSrgb build on that pair but skip the hub where the space is
 * sRGB, HSL or HWB. GamutMapToSrgb uses both directions to lower a colour's Oklch chroma until
 * clipping it to sRGB barely shows. Nothing here keeps state between calls.
 */
#include "model/CssColorSpaces.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace CssMatrix;

// The wide-gamut spaces only CSS texts use; sRGB, the whites and Oklab's
// are shared (ColorMaths.h).
constexpr TMatrix P3ToXyz = {{{0.4865709486482162, 0.26566769316909306, 0.1982172852343625},
                              {0.2289745640697488, 0.6917385218365064, 0.079286914093745},
                              {0.0, 0.04511338185890264, 1.043944368900976}}};
// The inverse of the matrix above, as in each pair here, so the two must change together or a
// round trip drifts. Each row of P3ToXyz sums to one coordinate of the D65 white (about 0.9505, 1,
// 1.0891), which is what makes RGB 1, 1, 1 white.
constexpr TMatrix XyzToP3 = {{{2.493496911941425, -0.9313836179191239, -0.40271078445071684},
                              {-0.8294889695615747, 1.7626640603183463, 0.023624685841943577},
                              {0.03584583024378447, -0.07617238926804182, 0.9568845240076872}}};
constexpr TMatrix A98ToXyz = {{{0.5766690429101305, 0.1855582379065463, 0.1882286462349947},
                               {0.29734497525053605, 0.6273635662554661, 0.07529145849399788},
                               {0.02703136138641234, 0.07068885253582723, 0.9913375368376388}}};
constexpr TMatrix XyzToA98 = {{{2.0415879038107465, -0.5650069742788596, -0.34473135077832956},
                               {-0.9692436362808795, 1.8759675015077202, 0.04155505740717557},
                               {0.013444280632031142, -0.11836239223101838, 1.0151749943912054}}};
// ProPhoto's primaries are given on D50.
constexpr TMatrix ProPhotoToXyzD50 = {
    {{0.79776664490064230, 0.13518129740053308, 0.03134773412839220},
     {0.28807482881940130, 0.71183523424187300, 0.00008993693872564},
     {0.0, 0.0, 0.82510460251046020}}};
constexpr TMatrix XyzD50ToProPhoto = {
    {{1.34578688164715830, -0.25557208737979464, -0.05110186497554526},
     {-0.54463070512490190, 1.50824774284514680, 0.02052744743642139},
     {0.0, 0.0, 1.21196754563894520}}};
constexpr TMatrix Rec2020ToXyz = {{{0.6369580483012914, 0.14461690358620832, 0.1688809751641721},
                                   {0.2627002120112671, 0.6779980715188708, 0.05930171646986196},
                                   {0.0, 0.028072693049087428, 1.060985057710791}}};
constexpr TMatrix XyzToRec2020 = {{{1.716651187971268, -0.355670783776392, -0.253366281373660},
                                   {-0.666684351832489, 1.616481236634939, 0.0157685458139111},
                                   {0.017639857445311, -0.042770613257809, 0.942103121235474}}};
// Transfer functions are mirrored below zero, so that a colour outside the
// gamut converts back and forth without folding over.
template <typename F> TCoords EachSigned(const TCoords& v, F f) {
    // The function f sees magnitudes only and the sign is put back afterwards; std::pow would give
    // NaN for a negative base with a fractional exponent.
    TCoords out;
    for (int i = 0; i < 3; ++i)
        out[i] = std::copysign(f(std::abs(v[i])), v[i]);
    return out;
}

TCoords PowerSigned(const TCoords& v, double exponent) {
    return EachSigned(v, [exponent](double c) { return std::pow(c, exponent); });
}
TCoords ProPhotoToLinear(const TCoords& v) {
    return EachSigned(v, [](double c) { return c < 16.0 / 512 ? c / 16 : std::pow(c, 1.8); });
}
TCoords LinearToProPhoto(const TCoords& v) {
    return EachSigned(v, [](double c) { return c >= 1.0 / 512 ? std::pow(c, 1 / 1.8) : 16 * c; });
}

// Takes the hue, then whiteness and blackness in percent, and gives sRGB channels on a scale of 0
// to 1.
TCoords HwbToSrgb(const TCoords& hwb) {
    const double white = hwb[1] / 100;
    const double black = hwb[2] / 100;
    // Too much white and black leaves no room for the hue, and the factor below would turn
    // negative. Only their proportion counts then: 80% white with 40% black gives a gray of 0.8 /
    // 1.2, about 0.667.
    if (white + black >= 1) {
        const double gray = white / (white + black);
        return {gray, gray, gray};
    }
    // Starts from the pure hue and squeezes each channel from 0..1 into white..1 - black. With 20%
    // white and 30% black, a channel at 0 becomes 0.2 and one at 1 becomes 0.7.
    TCoords rgb = HslToSrgb({hwb[0], 100, 50});
    for (double& c : rgb)
        c = c * (1 - white - black) + white;
    return rgb;
}

TCoords XyzD65Of(TCssSpace space, const TCoords& c) {
    switch (space) {
    case TCssSpace::Srgb: return Multiply(SrgbToXyz, SrgbToLinear(c));
    case TCssSpace::SrgbLinear: return Multiply(SrgbToXyz, c);
    case TCssSpace::DisplayP3: return Multiply(P3ToXyz, SrgbToLinear(c));
    case TCssSpace::A98Rgb: return Multiply(A98ToXyz, PowerSigned(c, 563.0 / 256));
    case TCssSpace::ProPhotoRgb:
        // The order matters: the curve is undone first, the matrix then gives XYZ on D50, and only
        // that can be adapted to D65.
        return Multiply(D50ToD65, Multiply(ProPhotoToXyzD50, ProPhotoToLinear(c)));
    case TCssSpace::Rec2020: return Multiply(Rec2020ToXyz, PowerSigned(c, 2.4));
    case TCssSpace::XyzD50: return Multiply(D50ToD65, c);
    case TCssSpace::XyzD65: return c;
    case TCssSpace::Hsl: return XyzD65Of(TCssSpace::Srgb, HslToSrgb(c));
    case TCssSpace::Hwb: return XyzD65Of(TCssSpace::Srgb, HwbToSrgb(c));
    case TCssSpace::Lab: return Multiply(D50ToD65, LabToXyz(c, D50White));
    case TCssSpace::Lch: return XyzD65Of(TCssSpace::Lab, PolarToRect(c));
    case TCssSpace::Oklab: return OklabToXyz(c);
    case TCssSpace::Oklch: return OklabToXyz(PolarToRect(c));
    }
    return c;
}

TCoords FromXyzD65(TCssSpace space, const TCoords& xyz) {
    switch (space) {
    case TCssSpace::Srgb: return LinearToSrgb(Multiply(XyzToSrgb, xyz));
    case TCssSpace::SrgbLinear: return Multiply(XyzToSrgb, xyz);
    case TCssSpace::DisplayP3: return LinearToSrgb(Multiply(XyzToP3, xyz));
    case TCssSpace::A98Rgb: return PowerSigned(Multiply(XyzToA98, xyz), 256.0 / 563);
    case TCssSpace::ProPhotoRgb:
        return LinearToProPhoto(Multiply(XyzD50ToProPhoto, Multiply(D65ToD50, xyz)));
    case TCssSpace::Rec2020: return PowerSigned(Multiply(XyzToRec2020, xyz), 1 / 2.4);
    case TCssSpace::XyzD50: return Multiply(D65ToD50, xyz);
    case TCssSpace::XyzD65: return xyz;
    case TCssSpace::Hsl:
    // FromSrgb must handle these two spaces itself. Its default branch calls back here, so
    // dropping a case there would recurse without end.
    case TCssSpace::Hwb: return FromSrgb(space, FromXyzD65(TCssSpace::Srgb, xyz));
    case TCssSpace::Lab: return XyzToLab(Multiply(D65ToD50, xyz), D50White);
    case TCssSpace::Lch: return RectToPolar(FromXyzD65(TCssSpace::Lab, xyz));
    case TCssSpace::Oklab: return XyzToOklab(xyz);
    case TCssSpace::Oklch: return RectToPolar(XyzToOklab(xyz));
    }
    return xyz;
}

// Colours already in Oklab or Oklch skip the trip through XYZ, which would only add rounding
// error.
TCoords Oklch(TCssSpace space, const TCoords& coords) {
    if (space == TCssSpace::Oklch)
        return coords;
    if (space == TCssSpace::Oklab)
        return RectToPolar(coords);
    return RectToPolar(XyzToOklab(XyzD65Of(space, coords)));
}

// Infinities land on 0 or 1, but NaN passes through std::clamp unchanged, so callers still have to
// check for it.
TCoords Clip(const TCoords& rgb) {
    return {std::clamp(rgb[0], 0.0, 1.0), std::clamp(rgb[1], 0.0, 1.0),
            std::clamp(rgb[2], 0.0, 1.0)};
}

// Distance in Oklab between two colours given in different spaces: the first in sRGB, the second
// in Oklch. Both go to rectangular coordinates first, since hue angles can't be subtracted like
// lengths.
double DeltaEOk(const TCoords& srgb, const TCoords& oklch) {
    const TCoords first = XyzToOklab(XyzD65Of(TCssSpace::Srgb, srgb));
    const TCoords second = PolarToRect(oklch);
    return std::hypot(first[0] - second[0], first[1] - second[1], first[2] - second[2]);
}

} // namespace

// The result is not clipped: a colour outside the gamut comes back with channels below 0 or above
// 1.
TCoords ToSrgb(TCssSpace space, const TCoords& coords) {
    switch (space) {
    case TCssSpace::Srgb: return coords;
    case TCssSpace::Hsl: return HslToSrgb(coords);
    case TCssSpace::Hwb: return HwbToSrgb(coords);
    default: return FromXyzD65(TCssSpace::Srgb, XyzD65Of(space, coords));
    }
}

TCoords ToLinearSrgb(TCssSpace space, const TCoords& coords) {
    switch (space) {
    case TCssSpace::Srgb:
    case TCssSpace::Hsl:
    case TCssSpace::Hwb: return SrgbToLinear(ToSrgb(space, coords));
    default: return Multiply(XyzToSrgb, XyzD65Of(space, coords));
    }
}

TCoords FromSrgb(TCssSpace space, const TCoords& rgb) {
    switch (space) {
    case TCssSpace::Srgb: return rgb;
    case TCssSpace::Hsl: return SrgbToHsl(rgb);
    case TCssSpace::Hwb: {
        const double max = std::max({rgb[0], rgb[1], rgb[2]});
        const double min = std::min({rgb[0], rgb[1], rgb[2]});
        // Undoes HwbToSrgb: channels 0.2, 0.5 and 0.7 give 20% white and 30% black.
        return {HueOfSrgb(rgb), min * 100, (1 - max) * 100};
    }
    default: return FromXyzD65(space, XyzD65Of(TCssSpace::Srgb, rgb));
    }
}

// Both ends count as inside. NaN fails both comparisons and so counts as outside.
bool InSrgbGamut(const TCoords& rgb) {
    return std::all_of(rgb.begin(), rgb.end(), [](double c) { return c >= 0 && c <= 1; });
}

bool AllFinite(const TCoords& coords) {
    return std::all_of(coords.begin(), coords.end(), [](double c) { return std::isfinite(c); });
}

// A colour already in gamut comes back untouched; std::nullopt means that no finite result could
// be reached.
std::optional<TCoords> GamutMapToSrgb(TCssSpace space, const TCoords& coords) {
    using namespace GamutMapping;
    const TCoords origin = ToSrgb(space, coords);
    if (InSrgbGamut(origin))
        return origin;
    const TCoords originOklch = Oklch(space, coords);
    // An infinite or undefined chroma would be searched for ever, and an
    // undefined lightness says nothing about the colour.
    if (!AllFinite(originOklch))
        return std::nullopt;
    // Past the ends of lightness every chroma is out of gamut: the nearest
    // colour is the white or the black itself.
    if (originOklch[0] >= 1)
        return TCoords{1, 1, 1};
    if (originOklch[0] <= 0)
        return TCoords{0, 0, 0};

    // Only the chroma, current[1], changes from here on; lightness and hue stay those of the
    // origin.
    TCoords current = originOklch;
    TCoords clipped = Clip(ToSrgb(TCssSpace::Oklch, current));
    // A slight overshoot is simply clipped, with no search.
    if (DeltaEOk(clipped, current) < Jnd)
        return clipped;
    // Search the chroma at which clipping first makes no visible
    // difference; below it the colour is needlessly dull.
    double min = 0;
    double max = originOklch[1];
    bool minInGamut = true;
    // Bisection: a chroma of 0.4 is tried at 0.2, then at 0.1 or 0.3. MostSteps bounds the loop
    // even when the starting chroma is huge.
    for (int step = 0; step < MostSteps && max - min > Epsilon; ++step) {
        const double chroma = (min + max) / 2;
        current[1] = chroma;
        const TCoords rgb = ToSrgb(TCssSpace::Oklch, current);
        // A chroma too large to convert lies far outside the gamut.
        if (!AllFinite(rgb)) {
            max = chroma;
            continue;
        }
        // Once a clipped colour has been accepted as the lower end, the gamut test is skipped and
        // the visible difference alone decides.
        if (minInGamut && InSrgbGamut(rgb)) {
            min = chroma;
            continue;
        }
        clipped = Clip(rgb);
        const double e = DeltaEOk(clipped, current);
        if (e < Jnd) {
            // Just under the visible difference is the point sought, so this clipped colour is the
            // answer.
            if (Jnd - e < Epsilon)
                break;
            minInGamut = false;
            min = chroma;
        } else {
            max = chroma;
        }
    }
    // Clip removes infinities, so this catches a NaN left from the first conversion when no later
    // step replaced it.
    if (!AllFinite(clipped))
        return std::nullopt;
    return clipped;
}
