#include "model/CssColorSpaces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using TMatrix = std::array<TCoords, 3>;

TCoords Multiply(const TMatrix& m, const TCoords& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// The matrices are the ones CSS publishes, to full double precision, so that
// a colour converted here lands where a browser puts it to the last bit that
// an 8-bit channel can show.
constexpr TMatrix SrgbToXyz = {{{0.41239079926595934, 0.357584339383878, 0.1804807884018343},
                                {0.21263900587151027, 0.715168678767756, 0.07219231536073371},
                                {0.01933081871559182, 0.11919477979462598, 0.9505321522496607}}};
constexpr TMatrix XyzToSrgb = {{{3.2409699419045226, -1.537383177570094, -0.4986107602930034},
                                {-0.9692436362808796, 1.8759675015077202, 0.04155505740717559},
                                {0.05563007969699366, -0.20397695888897652, 1.0569715142428786}}};
constexpr TMatrix P3ToXyz = {{{0.4865709486482162, 0.26566769316909306, 0.1982172852343625},
                              {0.2289745640697488, 0.6917385218365064, 0.079286914093745},
                              {0.0, 0.04511338185890264, 1.043944368900976}}};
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
// Bradford chromatic adaptation between the two whites.
constexpr TMatrix D65ToD50 = {{{1.0479297925449969, 0.022946870601609652, -0.05019226628920524},
                               {0.02962780877005599, 0.9904344267538799, -0.017073799063418826},
                               {-0.009243040646204504, 0.015055191490298152, 0.7518742814281371}}};
constexpr TMatrix D50ToD65 = {{{0.955473421488075, -0.02309845494876471, 0.06325924320057072},
                               {-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
                               {0.012314014864481998, -0.020507649298898964, 1.330365926242124}}};
// Oklab's matrices recomputed for the same D65 white as sRGB's, as CSS has them.
constexpr TMatrix XyzToLms = {{{0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
                               {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
                               {0.0481771893596242, 0.2642395317527308, 0.6335478284694309}}};
constexpr TMatrix LmsToXyz = {{{1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
                               {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
                               {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816}}};
constexpr TMatrix LmsToOklab = {{{0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
                                 {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
                                 {0.0259040424655478, 0.7827717124575296, -0.8086757549230774}}};
constexpr TMatrix OklabToLms = {{{1.0, 0.3963377773761749, 0.2158037573099136},
                                 {1.0, -0.1055613458156586, -0.0638541728258133},
                                 {1.0, -0.0894841775298119, -1.2914855480194092}}};

constexpr TCoords D50White = {0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};

// Transfer functions are mirrored below zero, so that a colour outside the
// gamut converts back and forth without folding over.
template <typename F> TCoords EachSigned(const TCoords& v, F f) {
    TCoords out;
    for (int i = 0; i < 3; ++i)
        out[i] = std::copysign(f(std::abs(v[i])), v[i]);
    return out;
}

TCoords SrgbToLinear(const TCoords& v) {
    return EachSigned(
        v, [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); });
}
TCoords LinearToSrgb(const TCoords& v) {
    return EachSigned(v, [](double c) {
        return c > 0.0031308 ? 1.055 * std::pow(c, 1 / 2.4) - 0.055 : 12.92 * c;
    });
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

constexpr double LabEpsilon = 216.0 / 24389;
constexpr double LabKappa = 24389.0 / 27;

TCoords LabToXyzD50(const TCoords& lab) {
    const double f1 = (lab[0] + 16) / 116;
    const double f0 = lab[1] / 500 + f1;
    const double f2 = f1 - lab[2] / 200;
    const auto cubeOrLinear = [](double f) {
        return f > 24.0 / 116 ? f * f * f : (116 * f - 16) / LabKappa;
    };
    const double y = lab[0] > 8 ? f1 * f1 * f1 : lab[0] / LabKappa;
    return {cubeOrLinear(f0) * D50White[0], y * D50White[1], cubeOrLinear(f2) * D50White[2]};
}

TCoords XyzD50ToLab(const TCoords& xyz) {
    TCoords f;
    for (int i = 0; i < 3; ++i) {
        const double v = xyz[i] / D50White[i];
        f[i] = v > LabEpsilon ? std::cbrt(v) : (LabKappa * v + 16) / 116;
    }
    return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

TCoords OklabToXyz(const TCoords& oklab) {
    TCoords lms = Multiply(OklabToLms, oklab);
    for (double& c : lms)
        c = c * c * c;
    return Multiply(LmsToXyz, lms);
}

TCoords XyzToOklab(const TCoords& xyz) {
    TCoords lms = Multiply(XyzToLms, xyz);
    for (double& c : lms)
        c = std::cbrt(c);
    return Multiply(LmsToOklab, lms);
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

TCoords PolarToRect(const TCoords& lch) {
    const double h = Radians(lch[2]);
    return {lch[0], lch[1] * std::cos(h), lch[1] * std::sin(h)};
}

TCoords RectToPolar(const TCoords& lab) {
    double hue = std::atan2(lab[2], lab[1]) * 180 / std::numbers::pi;
    if (hue < 0)
        hue += 360;
    return {lab[0], std::hypot(lab[1], lab[2]), hue};
}

TCoords HslToSrgb(const TCoords& hsl) {
    double hue = std::fmod(hsl[0], 360);
    if (hue < 0)
        hue += 360;
    const double s = hsl[1] / 100;
    const double l = hsl[2] / 100;
    const auto f = [&](double n) {
        const double k = std::fmod(n + hue / 30, 12);
        const double a = s * std::min(l, 1 - l);
        return l - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    return {f(0), f(8), f(4)};
}

TCoords HwbToSrgb(const TCoords& hwb) {
    const double white = hwb[1] / 100;
    const double black = hwb[2] / 100;
    if (white + black >= 1) {
        const double gray = white / (white + black);
        return {gray, gray, gray};
    }
    TCoords rgb = HslToSrgb({hwb[0], 100, 50});
    for (double& c : rgb)
        c = c * (1 - white - black) + white;
    return rgb;
}

double HueOfSrgb(const TCoords& rgb) {
    const double max = std::max({rgb[0], rgb[1], rgb[2]});
    const double min = std::min({rgb[0], rgb[1], rgb[2]});
    const double d = max - min;
    if (d == 0)
        return 0;
    double hue;
    if (max == rgb[0])
        hue = (rgb[1] - rgb[2]) / d + (rgb[1] < rgb[2] ? 6 : 0);
    else if (max == rgb[1])
        hue = (rgb[2] - rgb[0]) / d + 2;
    else
        hue = (rgb[0] - rgb[1]) / d + 4;
    return hue * 60;
}

TCoords XyzD65Of(TCssSpace space, const TCoords& c) {
    switch (space) {
    case TCssSpace::Srgb: return Multiply(SrgbToXyz, SrgbToLinear(c));
    case TCssSpace::SrgbLinear: return Multiply(SrgbToXyz, c);
    case TCssSpace::DisplayP3: return Multiply(P3ToXyz, SrgbToLinear(c));
    case TCssSpace::A98Rgb: return Multiply(A98ToXyz, PowerSigned(c, 563.0 / 256));
    case TCssSpace::ProPhotoRgb:
        return Multiply(D50ToD65, Multiply(ProPhotoToXyzD50, ProPhotoToLinear(c)));
    case TCssSpace::Rec2020: return Multiply(Rec2020ToXyz, PowerSigned(c, 2.4));
    case TCssSpace::XyzD50: return Multiply(D50ToD65, c);
    case TCssSpace::XyzD65: return c;
    case TCssSpace::Hsl: return XyzD65Of(TCssSpace::Srgb, HslToSrgb(c));
    case TCssSpace::Hwb: return XyzD65Of(TCssSpace::Srgb, HwbToSrgb(c));
    case TCssSpace::Lab: return Multiply(D50ToD65, LabToXyzD50(c));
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
    case TCssSpace::Hwb: return FromSrgb(space, FromXyzD65(TCssSpace::Srgb, xyz));
    case TCssSpace::Lab: return XyzD50ToLab(Multiply(D65ToD50, xyz));
    case TCssSpace::Lch: return RectToPolar(FromXyzD65(TCssSpace::Lab, xyz));
    case TCssSpace::Oklab: return XyzToOklab(xyz);
    case TCssSpace::Oklch: return RectToPolar(XyzToOklab(xyz));
    }
    return xyz;
}

TCoords Oklch(TCssSpace space, const TCoords& coords) {
    if (space == TCssSpace::Oklch)
        return coords;
    if (space == TCssSpace::Oklab)
        return RectToPolar(coords);
    return RectToPolar(XyzToOklab(XyzD65Of(space, coords)));
}

TCoords Clip(const TCoords& rgb) {
    return {std::clamp(rgb[0], 0.0, 1.0), std::clamp(rgb[1], 0.0, 1.0),
            std::clamp(rgb[2], 0.0, 1.0)};
}

double DeltaEOk(const TCoords& srgb, const TCoords& oklch) {
    const TCoords first = XyzToOklab(XyzD65Of(TCssSpace::Srgb, srgb));
    const TCoords second = PolarToRect(oklch);
    return std::hypot(first[0] - second[0], first[1] - second[1], first[2] - second[2]);
}

} // namespace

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

TCoords SrgbToLinearLight(const TCoords& rgb) {
    return SrgbToLinear(rgb);
}

TCoords FromSrgb(TCssSpace space, const TCoords& rgb) {
    switch (space) {
    case TCssSpace::Srgb: return rgb;
    case TCssSpace::Hsl: {
        const double max = std::max({rgb[0], rgb[1], rgb[2]});
        const double min = std::min({rgb[0], rgb[1], rgb[2]});
        const double l = (max + min) / 2;
        const double s = l == 0 || l == 1 ? 0 : (max - l) / std::min(l, 1 - l);
        return {HueOfSrgb(rgb), s * 100, l * 100};
    }
    case TCssSpace::Hwb: {
        const double max = std::max({rgb[0], rgb[1], rgb[2]});
        const double min = std::min({rgb[0], rgb[1], rgb[2]});
        return {HueOfSrgb(rgb), min * 100, (1 - max) * 100};
    }
    default: return FromXyzD65(space, XyzD65Of(TCssSpace::Srgb, rgb));
    }
}

bool InSrgbGamut(const TCoords& rgb) {
    return std::all_of(rgb.begin(), rgb.end(), [](double c) { return c >= 0 && c <= 1; });
}

bool AllFinite(const TCoords& coords) {
    return std::all_of(coords.begin(), coords.end(), [](double c) { return std::isfinite(c); });
}

std::optional<TCoords> GamutMapToSrgb(TCssSpace space, const TCoords& coords) {
    constexpr double Jnd = 0.02;
    constexpr double Epsilon = 0.0001;
    // Halving the largest finite chroma down to Epsilon takes fewer than
    // 1040 steps; the bound holds whatever the arithmetic does.
    constexpr int MostSteps = 1100;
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

    TCoords current = originOklch;
    TCoords clipped = Clip(ToSrgb(TCssSpace::Oklch, current));
    if (DeltaEOk(clipped, current) < Jnd)
        return clipped;
    // Search the chroma at which clipping first makes no visible
    // difference; below it the colour is needlessly dull.
    double min = 0;
    double max = originOklch[1];
    bool minInGamut = true;
    for (int step = 0; step < MostSteps && max - min > Epsilon; ++step) {
        const double chroma = (min + max) / 2;
        current[1] = chroma;
        const TCoords rgb = ToSrgb(TCssSpace::Oklch, current);
        // A chroma too large to convert lies far outside the gamut.
        if (!AllFinite(rgb)) {
            max = chroma;
            continue;
        }
        if (minInGamut && InSrgbGamut(rgb)) {
            min = chroma;
            continue;
        }
        clipped = Clip(rgb);
        const double e = DeltaEOk(clipped, current);
        if (e < Jnd) {
            if (Jnd - e < Epsilon)
                break;
            minInGamut = false;
            min = chroma;
        } else {
            max = chroma;
        }
    }
    if (!AllFinite(clipped))
        return std::nullopt;
    return clipped;
}
