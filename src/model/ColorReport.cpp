/*
 * Measures an 8-bit sRGB colour and puts the results into words. For names, the colour goes
 * through ColorToLab and is compared by DeltaE2000 with a cached Lab list of the named colours;
 * for contrast, linear light gives luminance, then a ratio, then text with the WCAG levels.
 * ColorNames must be built before the first search for a name, because the cache is filled from it
 * then and never refreshed.
 */
#include "model/ColorReport.h"

#include "model/ColorMaths.h"
#include "model/ColorNameUnit.h"
#include "model/CssColorText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr TRgb White{255, 255, 255};
constexpr TRgb Black{0, 0, 0};

double Degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}
double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// The 8-bit colour is kept beside its Lab value so that an exact match is decided on whole
// numbers.
struct TNamedLab {
    TRgb Color;
    TLab Lab;
};

// The table never changes after start-up, so its colours are converted once.
const std::vector<TNamedLab>& NamedLabs() {
    static const std::vector<TNamedLab> labs = [] {
        std::vector<TNamedLab> result;
        result.reserve(ColorNames->Count());
        for (int i = 0; i < ColorNames->Count(); ++i) {
            // Entries follow the order of ColorNames, which lets a position in this vector serve
            // as TNearestName::Index.
            const TRgb color = RgbOf(HexToColor(CodeOfEntry(ColorNames->Objects(i))));
            result.push_back({color, ColorToLab(color)});
        }
        return result;
    }();
    return labs;
}

} // namespace

TLab ColorToLab(TRgb color) {
    // Each row of the sRGB matrix sums to the D65 white, so white comes out
    // as L 100 with no tint.
    const TCoords xyz =
        Multiply(CssMatrix::SrgbToXyz, TCoords{LinearLevel(color.Red), LinearLevel(color.Green),
                                               LinearLevel(color.Blue)});
    const TCoords lab = XyzToLab(xyz, D65White);
    return {lab[0], lab[1], lab[2]};
}

double DeltaE2000(const TLab& first, const TLab& second) {
    // 25 to the 7th, where chroma starts to count as high.
    constexpr double Pow25To7 = 6103515625.0;
    const auto pow7 = [](double x) {
        const double x2 = x * x;
        return x2 * x2 * x2 * x;
    };
    const double c1 = std::sqrt(first.a * first.a + first.b * first.b);
    const double c2 = std::sqrt(second.a * second.a + second.b * second.b);
    const double cMean7 = pow7((c1 + c2) / 2);
    // Stretches a for colours of low chroma: g is 0.5 at chroma 0, about 0.146 at 25, and nears 0
    // for vivid colours.
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + Pow25To7)));
    const double a1 = (1 + g) * first.a;
    const double a2 = (1 + g) * second.a;
    const double c1p = std::sqrt(a1 * a1 + first.b * first.b);
    const double c2p = std::sqrt(a2 * a2 + second.b * second.b);
    // Hue is undefined for a neutral colour; the formula takes 0 there.
    const auto hue = [](double b, double a) {
        if (a == 0 && b == 0)
            return 0.0;
        // atan2 answers from -180 to 180; -90 becomes 270 here.
        const double h = Degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1p = hue(first.b, a1);
    const double h2p = hue(second.b, a2);

    const double dLp = second.L - first.L;
    const double dCp = c2p - c1p;
    double dhp = 0;
    if (c1p * c2p != 0) {
        dhp = h2p - h1p;
        // Takes the short way round the circle: hues 350 and 20 differ by -330, which becomes 30.
        // Their mean below is (370 - 360) / 2 = 5, not 185.
        if (dhp > 180)
            dhp -= 360;
        else if (dhp < -180)
            dhp += 360;
    }
    const double dHp = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dhp / 2));

    const double lMean = (first.L + second.L) / 2;
    const double cpMean = (c1p + c2p) / 2;
    // If one colour is neutral its hue is 0, so the undivided sum is already the other colour's
    // hue.
    double hpMean = h1p + h2p;
    if (c1p * c2p != 0) {
        if (std::abs(h1p - h2p) <= 180)
            hpMean /= 2;
        else if (h1p + h2p < 360)
            hpMean = (h1p + h2p + 360) / 2;
        else
            hpMean = (h1p + h2p - 360) / 2;
    }
    const double t =
        1 - 0.17 * std::cos(Radians(hpMean - 30)) + 0.24 * std::cos(Radians(2 * hpMean)) +
        0.32 * std::cos(Radians(3 * hpMean + 6)) - 0.20 * std::cos(Radians(4 * hpMean - 63));
    const double hueFromBlue = (hpMean - 275) / 25;
    const double dTheta = 30 * std::exp(-hueFromBlue * hueFromBlue);
    const double cpMean7 = pow7(cpMean);
    const double rc = 2 * std::sqrt(cpMean7 / (cpMean7 + Pow25To7));
    const double lOffset = (lMean - 50) * (lMean - 50);
    // Smallest, 1, at a mean lightness of 50 and about 1.747 at 0 or 100, which is where
    // NearestNamedColor's 1.75 comes from.
    const double sl = 1 + 0.015 * lOffset / std::sqrt(20 + lOffset);
    const double sc = 1 + 0.045 * cpMean;
    const double sh = 1 + 0.015 * cpMean * t;
    const double rt = -std::sin(Radians(2 * dTheta)) * rc;

    const double l = dLp / sl;
    const double c = dCp / sc;
    const double h = dHp / sh;
    // rt lies between -1.74 and 0, so the chroma and hue terms together cannot go below zero and
    // the result is at least |l|.
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

double RelativeLuminance(TRgb color) {
    // WCAG 2.x's own weights, to four places.
    return 0.2126 * LinearLevel(color.Red) + 0.7152 * LinearLevel(color.Green) +
           0.0722 * LinearLevel(color.Blue);
}

double ContrastRatio(TRgb first, TRgb second) {
    const double l1 = RelativeLuminance(first);
    const double l2 = RelativeLuminance(second);
    // The 0.05 keeps the divisor above zero for black and caps the ratio at 1.05 / 0.05 = 21. The
    // order of the colours does not matter.
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

TNearestName NearestNamedColor(TRgb color) {
    const std::vector<TNamedLab>& named = NamedLabs();
    const TLab lab = ColorToLab(color);
    // Index stays -1 only if there are no names at all.
    TNearestName nearest;
    for (int i = 0; i < static_cast<int>(named.size()); ++i) {
        if (named[i].Color == color)
            return {i, 0, true};
        // CIEDE2000 is never below its lightness term, and that term's
        // weight never below 1 / 1.75: a name too far in lightness alone
        // cannot be nearer.
        if (nearest.Index >= 0 && std::abs(named[i].Lab.L - lab.L) / 1.75 >= nearest.DeltaE)
            continue;
        // Reached only if lightness leaves room: with a best of 2.0, a gap of 4 in L gives at
        // least 4 / 1.75 = 2.29 and is skipped.
        const double deltaE = DeltaE2000(lab, named[i].Lab);
        // Strictly less: of two names with one code, the first stays.
        if (nearest.Index < 0 || deltaE < nearest.DeltaE)
            nearest = {i, deltaE, false};
    }
    return nearest;
}

QString CssHsl(TRgb color) {
    // The decimals are chosen in CssColorText; only the separators change here.
    return CssColorText(color, TCssFormat::Hsl).replace(u' ', u',');
}

QString NearestNameText(TRgb color) {
    const TNearestName nearest = NearestNamedColor(color);
    const QString name = ColorNames->Strings(nearest.Index);
    if (nearest.Exact)
        return u"Nearest name: "_s + name + u" = exact"_s;
    // A difference that rounds to nothing must still not read as a match.
    const QString deltaE =
        nearest.DeltaE < 0.05 ? u"< 0.1"_s : QString::number(nearest.DeltaE, 'f', 1);
    return u"Nearest name: "_s + name + u" (\u0394E "_s + deltaE + u')';
}

QString SpokenColor(TRgb color) {
    const TNearestName nearest = NearestNamedColor(color);
    const QString code = CodeOf(color);
    const QString name = ColorNames->Strings(nearest.Index);
    return nearest.Exact ? code + u' ' + name : code + u" near "_s + name;
}

double ShownBelowLevels(double value, int decimals, std::initializer_list<double> levels) {
    // In whole units of the last decimal, so that no binary fraction can
    // land a hair either side of a level.
    const double scale = std::pow(10.0, decimals);
    const double size = std::abs(value);
    double units = std::round(size * scale);
    for (const double level : levels) {
        // A level finer than the decimals rounds up: 4.507 at two decimals gives 451, so 4.506
        // shows as 4.50, not 4.51. The 1e-9 stops a product a hair above a whole number from going
        // up by one.
        const double levelUnits = std::ceil(level * scale - 1e-9);
        if (size < level && units >= levelUnits)
            units = levelUnits - 1;
    }
    const double shown = units / scale;
    return value < 0 ? -shown : shown;
}

QString WcagLevelsText(double ratio) {
    // Expects the unrounded ratio; 4.497 is still below AA.
    return ratio >= WcagAAA       ? u"AAA"_s
           : ratio >= WcagAA      ? u"AA, AAA large"_s
           : ratio >= WcagLargeAA ? u"AA large, UI"_s
                                  : u"fails all"_s;
}

QString RatioLevelsText(double ratio, double extraLevel) {
    // The default extraLevel of 0 has no effect, as no size is below 0.
    return QString::number(ShownBelowLevels(ratio, 2, {WcagLargeAA, WcagAA, WcagAAA, extraLevel}),
                           'f', 2) +
           u":1 "_s + WcagLevelsText(ratio);
}

QString ContrastText(const QString& background, double ratio) {
    return u"Contrast on "_s + background + u": "_s + RatioLevelsText(ratio);
}

QStringList ColorReportLines(TRgb color) {
    // The number of entries must match ColorReportLineCount.
    return {NearestNameText(color), ContrastText(u"white"_s, ContrastRatio(color, White)),
            ContrastText(u"black"_s, ContrastRatio(color, Black)), CssHsl(color)};
}
