/*
 * Converts colours between encoded sRGB, linear light, XYZ, Lab, OKLab, their polar forms and HSL.
 * Encoded sRGB has to pass through SrgbToLinear before it enters the OKLab functions, which wrap a
 * cube root or a cube between two matrices. The coordinate conversions do not clamp to the sRGB
 * range; LevelOfLinear is what brings a value into 0 to 255. The level tables are built on first
 * use and only read afterwards.
 */
#include "model/ColorMaths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

template <typename F> TCoords Each(const TCoords& v, F f) {
    return {f(v[0]), f(v[1]), f(v[2])};
}

// The two branches of the Lab curve meet at this ratio: its cube root is 6/29, and (LabKappa *
// LabEpsilon + 16) / 116 = 24/116 is the same number.
constexpr double LabEpsilon = 216.0 / 24389;
constexpr double LabKappa = 24389.0 / 27;

} // namespace

const std::array<double, 255>& LevelBounds() {
    // Entry k is the linear value halfway between the encoded levels k and k + 1, so 255 bounds
    // part 256 levels.
    static const std::array<double, 255> bounds = [] {
        std::array<double, 255> table{};
        for (int k = 0; k < 255; ++k)
            table[k] = SrgbToLinear((k + 0.5) / 255);
        return table;
    }();
    return bounds;
}

double SrgbToLinear(double encoded) {
    // The curve works on the magnitude and the sign is put back, because pow of a negative base
    // would give NaN. So 0.5 gives about 0.214 and -0.5 about -0.214.
    const double c = std::abs(encoded);
    return std::copysign(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4), encoded);
}

double LinearToSrgb(double linear) {
    const double c = std::abs(linear);
    return std::copysign(c > 0.0031308 ? 1.055 * std::pow(c, 1 / 2.4) - 0.055 : 12.92 * c, linear);
}

TCoords SrgbToLinear(const TCoords& encoded) {
    return Each(encoded, [](double c) { return SrgbToLinear(c); });
}

TCoords LinearToSrgb(const TCoords& linear) {
    return Each(linear, [](double c) { return LinearToSrgb(c); });
}

double LinearLevel(std::uint8_t level) {
    // WCAG 2.x writes the knee as 0.03928 where sRGB has 0.04045; no 8-bit
    // level lies between the two (10/255 is below both, 11/255 above), so
    // one table serves both.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> levels{};
        for (int i = 0; i < 256; ++i)
            levels[i] = SrgbToLinear(i / 255.0);
        return levels;
    }();
    return table[level];
}

std::uint8_t LevelOfLinear(double linear) {
    const std::array<double, 255>& bounds = LevelBounds();
    // The number of bounds at or below the value is the level. Linear 0.5 passes bounds 0 to 187
    // and gives 188; a negative value gives 0, and one above 1 gives 255.
    return std::uint8_t(std::upper_bound(bounds.begin(), bounds.end(), linear) - bounds.begin());
}

TCoords XyzToLab(const TCoords& xyz, const TCoords& white) {
    TCoords f;
    for (int i = 0; i < 3; ++i) {
        // No component of white may be 0. A colour equal to white has three ratios of 1 and comes
        // out as 100, 0, 0.
        const double v = xyz[i] / white[i];
        f[i] = v > LabEpsilon ? std::cbrt(v) : (LabKappa * v + 16) / 116;
    }
    return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

TCoords LabToXyz(const TCoords& lab, const TCoords& white) {
    const double f1 = (lab[0] + 16) / 116;
    const double f0 = lab[1] / 500 + f1;
    const double f2 = f1 - lab[2] / 200;
    const auto cubeOrLinear = [](double f) {
        return f > 24.0 / 116 ? f * f * f : (116 * f - 16) / LabKappa;
    };
    // Lightness 8 is the same knee as 24/116 above, since (8 + 16) / 116 = 24/116.
    const double y = lab[0] > 8 ? f1 * f1 * f1 : lab[0] / LabKappa;
    return {cubeOrLinear(f0) * white[0], y * white[1], cubeOrLinear(f2) * white[2]};
}

// cbrt accepts the negative values that colours outside the range can give, where pow would not.
TCoords LinearSrgbToOklab(const TCoords& linear) {
    return Multiply(CssMatrix::LmsToOklab, Each(Multiply(CssMatrix::LinearSrgbToLms, linear),
                                                [](double c) { return std::cbrt(c); }));
}

TCoords OklabToLinearSrgb(const TCoords& oklab) {
    return Multiply(CssMatrix::LmsToLinearSrgb, Each(Multiply(CssMatrix::OklabToLms, oklab),
                                                     [](double c) { return c * c * c; }));
}

// Unlike XyzToLab this takes no white: the matrix fixes the one that xyz has to be relative to.
TCoords XyzToOklab(const TCoords& xyz) {
    return Multiply(CssMatrix::LmsToOklab, Each(Multiply(CssMatrix::XyzToLms, xyz),
                                                [](double c) { return std::cbrt(c); }));
}

TCoords OklabToXyz(const TCoords& oklab) {
    return Multiply(CssMatrix::LmsToXyz, Each(Multiply(CssMatrix::OklabToLms, oklab),
                                              [](double c) { return c * c * c; }));
}

TCoords RectToPolar(const TCoords& lab) {
    // atan2 gives -180 to 180, so the lower half is moved up: -90 becomes 270.
    double hue = std::atan2(lab[2], lab[1]) * 180 / std::numbers::pi;
    if (hue < 0)
        hue += 360;
    return {lab[0], std::hypot(lab[1], lab[2]), hue};
}

TCoords PolarToRect(const TCoords& lch) {
    const double h = lch[2] * std::numbers::pi / 180;
    return {lch[0], lch[1] * std::cos(h), lch[1] * std::sin(h)};
}

TCoords HslToSrgb(const TCoords& hsl) {
    // fmod keeps the sign, so -30 stays -30 and the next step makes it 330.
    double hue = std::fmod(hsl[0], 360);
    if (hue < 0)
        hue += 360;
    const double s = hsl[1] / 100;
    const double l = hsl[2] / 100;
    // The offsets 0, 8 and 4 pick red, green and blue. For hue 120, full saturation and half
    // lightness, k is 4, 0 and 8, which gives 0, 1 and 0: pure green.
    const auto f = [&](double n) {
        const double k = std::fmod(n + hue / 30, 12);
        const double a = s * std::min(l, 1 - l);
        return l - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    return {f(0), f(8), f(4)};
}

double HueOfSrgb(const TCoords& rgb) {
    const double max = std::max({rgb[0], rgb[1], rgb[2]});
    const double min = std::min({rgb[0], rgb[1], rgb[2]});
    const double d = max - min;
    // A grey has no hue; returning 0 here also avoids dividing by zero below.
    if (d == 0)
        return 0;
    // The largest channel sets the sector, and the 6 keeps reds that lean to blue positive: (1, 0,
    // 0.5) gives -0.5 + 6 = 5.5, or 330 degrees.
    double hue;
    if (max == rgb[0])
        hue = (rgb[1] - rgb[2]) / d + (rgb[1] < rgb[2] ? 6 : 0);
    else if (max == rgb[1])
        hue = (rgb[2] - rgb[0]) / d + 2;
    else
        hue = (rgb[0] - rgb[1]) / d + 4;
    return hue * 60;
}

TCoords SrgbToHsl(const TCoords& rgb) {
    const double max = std::max({rgb[0], rgb[1], rgb[2]});
    const double min = std::min({rgb[0], rgb[1], rgb[2]});
    const double l = (max + min) / 2;
    // Black and white would divide by zero. Otherwise (0.2, 0.4, 0.6) has l = 0.4 and s = 0.2 /
    // 0.4 = 0.5.
    const double s = l == 0 || l == 1 ? 0 : (max - l) / std::min(l, 1 - l);
    return {HueOfSrgb(rgb), s * 100, l * 100};
}
