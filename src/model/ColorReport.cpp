#include "model/ColorReport.h"

#include "model/ColorNameUnit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr TRgb White{255, 255, 255};
constexpr TRgb Black{0, 0, 0};

// The sRGB transfer function undone, for each 8-bit level. WCAG 2.x writes
// the knee as 0.03928 where sRGB has 0.04045; no 8-bit level lies between
// the two (10/255 is below both, 11/255 above), so one table serves both.
const std::array<double, 256>& LinearLevels() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> levels{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            levels[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return levels;
    }();
    return table;
}

double LabF(double t) {
    constexpr double delta = 6.0 / 29.0;
    return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29.0;
}

double Degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}
double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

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
            const auto* code = static_cast<const HTMLCode*>(ColorNames->Objects(i));
            const TRgb color = RgbOf(HexToColor(code->CodeRef));
            result.push_back({color, ColorToLab(color)});
        }
        return result;
    }();
    return labs;
}

// CSS's hsl-to-rgb, as the colour module's sample code has it: hue in
// degrees, saturation and lightness from 0 to 1; channels from 0 to 1.
std::array<double, 3> HslToRgb(double hue, double saturation, double lightness) {
    const auto f = [&](double n) {
        const double k = std::fmod(n + hue / 30.0, 12.0);
        const double a = saturation * std::min(lightness, 1 - lightness);
        return lightness - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    return {f(0), f(8), f(4)};
}

// A text that lands within this of a half-way point between two levels
// could round either way, depending on the browser; it does not count.
constexpr double HalfLevel = 0.5 - 1e-6;

bool BringsBack(TRgb color, double hue, double saturation, double lightness) {
    const std::array<double, 3> rgb = HslToRgb(hue, saturation / 100, lightness / 100);
    const int levels[3] = {color.Red, color.Green, color.Blue};
    for (int i = 0; i < 3; ++i) {
        if (std::abs(rgb[i] * 255 - levels[i]) > HalfLevel)
            return false;
    }
    return true;
}

// Fixed-point text without trailing zeros: 44.0 -> "44", 44.50 -> "44.5".
QString Number(double value, int decimals) {
    QString text = QString::number(value, 'f', decimals);
    if (decimals > 0) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

} // namespace

TLab ColorToLab(TRgb color) {
    const std::array<double, 256>& linear = LinearLevels();
    const double r = linear[color.Red];
    const double g = linear[color.Green];
    const double b = linear[color.Blue];
    // sRGB primaries to XYZ; the D65 white point is the sum of each row, so
    // white comes out as L 100 with no tint.
    const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
    const double fx = LabF(x / 0.9504700);
    const double fy = LabF(y / 1.0000001);
    const double fz = LabF(z / 1.0888300);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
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
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + Pow25To7)));
    const double a1 = (1 + g) * first.a;
    const double a2 = (1 + g) * second.a;
    const double c1p = std::sqrt(a1 * a1 + first.b * first.b);
    const double c2p = std::sqrt(a2 * a2 + second.b * second.b);
    // Hue is undefined for a neutral colour; the formula takes 0 there.
    const auto hue = [](double b, double a) {
        if (a == 0 && b == 0)
            return 0.0;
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
        if (dhp > 180)
            dhp -= 360;
        else if (dhp < -180)
            dhp += 360;
    }
    const double dHp = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dhp / 2));

    const double lMean = (first.L + second.L) / 2;
    const double cpMean = (c1p + c2p) / 2;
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
    const double sl = 1 + 0.015 * lOffset / std::sqrt(20 + lOffset);
    const double sc = 1 + 0.045 * cpMean;
    const double sh = 1 + 0.015 * cpMean * t;
    const double rt = -std::sin(Radians(2 * dTheta)) * rc;

    const double l = dLp / sl;
    const double c = dCp / sc;
    const double h = dHp / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

double RelativeLuminance(TRgb color) {
    const std::array<double, 256>& linear = LinearLevels();
    return 0.2126 * linear[color.Red] + 0.7152 * linear[color.Green] + 0.0722 * linear[color.Blue];
}

double ContrastRatio(TRgb first, TRgb second) {
    const double l1 = RelativeLuminance(first);
    const double l2 = RelativeLuminance(second);
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

TNearestName NearestNamedColor(TRgb color) {
    const std::vector<TNamedLab>& named = NamedLabs();
    const TLab lab = ColorToLab(color);
    TNearestName nearest;
    for (int i = 0; i < static_cast<int>(named.size()); ++i) {
        if (named[i].Color == color)
            return {i, 0, true};
        // CIEDE2000 is never below its lightness term, and that term's
        // weight never below 1 / 1.75: a name too far in lightness alone
        // cannot be nearer.
        if (nearest.Index >= 0 && std::abs(named[i].Lab.L - lab.L) / 1.75 >= nearest.DeltaE)
            continue;
        const double deltaE = DeltaE2000(lab, named[i].Lab);
        // Strictly less: of two names with one code, the first stays.
        if (nearest.Index < 0 || deltaE < nearest.DeltaE)
            nearest = {i, deltaE, false};
    }
    return nearest;
}

QString CssHsl(TRgb color) {
    const double r = color.Red / 255.0;
    const double g = color.Green / 255.0;
    const double b = color.Blue / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double lightness = (max + min) / 2;
    const double chroma = max - min;
    double hue = 0;
    double saturation = 0;
    if (chroma > 0) {
        saturation = chroma / (1 - std::abs(2 * lightness - 1));
        if (max == r)
            hue = std::fmod((g - b) / chroma + 6, 6);
        else if (max == g)
            hue = (b - r) / chroma + 2;
        else
            hue = (r - g) / chroma + 4;
        hue *= 60;
    }
    const std::array<double, 3> exact = {hue, saturation * 100, lightness * 100};

    // Integers where they bring the colour back, otherwise one decimal where
    // needed, and so on: the forms are tried by their most decimals on any
    // one number, then by their decimals in all. Each number is rounded to
    // its decimals or, where that misses the colour, moved one step either
    // side; any of these is as exact, since it brings back the same colour.
    // Of the forms that work at the first such rank, the one with the fewest
    // numbers moved wins, then the shortest text.
    constexpr int MostDecimals = 3;
    constexpr double Step[MostDecimals + 1] = {1, 0.1, 0.01, 0.001};
    for (int most = 0; most <= MostDecimals; ++most) {
        for (int total = most; total <= 3 * most; ++total) {
            QString best;
            int bestMoved = 0;
            for (int dh = 0; dh <= most; ++dh) {
                for (int ds = 0; ds <= most; ++ds) {
                    const int dl = total - dh - ds;
                    if (dl < 0 || dl > most || std::max({dh, ds, dl}) != most)
                        continue;
                    const std::array<int, 3> decimals = {dh, ds, dl};
                    std::array<double, 3> rounded;
                    for (int i = 0; i < 3; ++i)
                        rounded[i] = std::round(exact[i] / Step[decimals[i]]) * Step[decimals[i]];
                    // 0, +1 or -1 step for each number.
                    for (int offsets = 0; offsets < 27; ++offsets) {
                        std::array<double, 3> value;
                        int moved = 0;
                        for (int i = 0, k = offsets; i < 3; ++i, k /= 3) {
                            const int step = k % 3 == 2 ? -1 : k % 3;
                            moved += step != 0;
                            value[i] = rounded[i] + step * Step[decimals[i]];
                        }
                        if (!best.isEmpty() && moved > bestMoved)
                            continue;
                        if (value[0] >= 360)
                            value[0] -= 360;
                        else if (value[0] < 0)
                            value[0] += 360;
                        if (value[1] < 0 || value[1] > 100 || value[2] < 0 || value[2] > 100)
                            continue;
                        if (!BringsBack(color, value[0], value[1], value[2]))
                            continue;
                        const QString text = u"hsl("_s + Number(value[0], dh) + u',' +
                                             Number(value[1], ds) + u"%,"_s + Number(value[2], dl) +
                                             u"%)"_s;
                        if (best.isEmpty() || moved < bestMoved || text.size() < best.size()) {
                            best = text;
                            bestMoved = moved;
                        }
                    }
                }
            }
            if (!best.isEmpty())
                return best;
        }
    }
    return QString();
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
    const QString code = u'#' + ColorToHex(ColorOf(color));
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
        const double levelUnits = std::ceil(level * scale - 1e-9);
        if (size < level && units >= levelUnits)
            units = levelUnits - 1;
    }
    const double shown = units / scale;
    return value < 0 ? -shown : shown;
}

QString WcagLevelsText(double ratio) {
    return ratio >= 7     ? u"AAA"_s
           : ratio >= 4.5 ? u"AA, AAA large"_s
           : ratio >= 3   ? u"AA large, UI"_s
                          : u"fails all"_s;
}

QString RatioLevelsText(double ratio, double extraLevel) {
    return QString::number(ShownBelowLevels(ratio, 2, {3, 4.5, 7, extraLevel}), 'f', 2) + u":1 "_s +
           WcagLevelsText(ratio);
}

QString ContrastText(const QString& background, double ratio) {
    return u"Contrast on "_s + background + u": "_s + RatioLevelsText(ratio);
}

QStringList ColorReportLines(TRgb color) {
    return {NearestNameText(color), ContrastText(u"white"_s, ContrastRatio(color, White)),
            ContrastText(u"black"_s, ContrastRatio(color, Black)), CssHsl(color)};
}
