#include "model/CssColorText.h"

#include "model/ColorNameUnit.h"
#include "model/ColorReport.h"
#include "model/CssColorSpaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int MostDecimals = 6;
constexpr double Unbounded = 1e9;
constexpr std::array<double, MostDecimals + 1> Step = {1, 0.1, 0.01, 0.001, 1e-4, 1e-5, 1e-6};

// Fixed-point text without trailing zeros: 44.0 -> "44", 0.50 -> "0.5".
QString Number(double value, int decimals) {
    QString text = QString::number(value, 'f', decimals);
    if (decimals > 0) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    if (text == u"-0")
        text = u"0"_s;
    return text;
}

struct TWriting {
    TCssSpace Space;
    const char16_t* Opening; // up to the first value
    bool Percent[3];
    int HueIndex;        // -1 for none
    int ChromaIndex;     // the value that makes the hue count; -1 for none
    double Ranges[3][2]; // what a reader clamps each value to
};

struct TCandidate {
    TCoords Values;
    std::array<int, 3> Decimals;
    QString Text;
    int Moved;
};

class TFewestDecimals {
public:
    TFewestDecimals(TRgb color, const TWriting& writing) : color_(color), writing_(writing) {
        const TCoords rgb = {color.Red / 255.0, color.Green / 255.0, color.Blue / 255.0};
        exact_ = FromSrgb(writing.Space, rgb);
        // The search compares in linear light, where the conversions end,
        // against the bounds of this colour's levels converted once.
        const int levels[3] = {color.Red, color.Green, color.Blue};
        for (int i = 0; i < 3; ++i) {
            low_[i] = (levels[i] - HalfLevel) / 255;
            high_[i] = (levels[i] + HalfLevel) / 255;
        }
        low_ = SrgbToLinear(low_);
        high_ = SrgbToLinear(high_);
        // White comes out a hair above L 100 in Lab; the text cannot say more
        // than a reader takes.
        for (int i = 0; i < 3; ++i)
            exact_[i] = std::clamp(exact_[i], writing.Ranges[i][0], writing.Ranges[i][1]);
        if (writing.HueIndex >= 0) {
            double& hue = exact_[writing.HueIndex];
            hue = std::fmod(hue, 360);
            if (hue < 0)
                hue += 360;
        }
        Reach();
    }

    QString Text() {
        // The values are rounded together: one that needs more decimals with
        // the others exact may need fewer once they are rounded too, so the
        // search starts from none on every value. By the most decimals on
        // any one value, then by the decimals in all: of the forms that work
        // at the first such rank, the fewest moved, then the shortest.
        const std::vector<std::array<int, 3>>& order = DecimalsByRank();
        std::optional<TCandidate> best;
        for (std::size_t i = 0; i < order.size(); ++i) {
            Try(order[i], best);
            if (best && (i + 1 == order.size() || Rank(order[i + 1]) != Rank(order[i])))
                return best->Text;
        }
        return Write(exact_, {MostDecimals, MostDecimals, MostDecimals});
    }

private:
    TRgb color_;
    const TWriting& writing_;
    TCoords exact_;
    TCoords low_;
    TCoords high_;
    TCoords reach_; // how far each value of a text that fits can lie from exact

    // Near the colour the conversion is as good as linear, so the texts
    // that fit lie in the box of linear levels taken back through the
    // inverse of its derivative; twice that reach leaves room for the
    // curvature. Where the derivative cannot be inverted (a hue that a grey
    // does not show) nothing is ruled out.
    void Reach() {
        reach_ = {Unbounded, Unbounded, Unbounded};
        const TCoords centre = ToLinearSrgb(writing_.Space, exact_);
        double d[3][3]; // d[j][i]: channel j by value i
        for (int i = 0; i < 3; ++i) {
            TCoords moved = exact_;
            const double h = 1e-6 * std::max(1.0, std::abs(exact_[i]));
            moved[i] += h;
            const TCoords linear = ToLinearSrgb(writing_.Space, moved);
            for (int j = 0; j < 3; ++j)
                d[j][i] = (linear[j] - centre[j]) / h;
        }
        const double det = d[0][0] * (d[1][1] * d[2][2] - d[1][2] * d[2][1]) -
                           d[0][1] * (d[1][0] * d[2][2] - d[1][2] * d[2][0]) +
                           d[0][2] * (d[1][0] * d[2][1] - d[1][1] * d[2][0]);
        if (!std::isfinite(det) || std::abs(det) < 1e-12)
            return;
        double inverse[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const int a = (j + 1) % 3, b = (j + 2) % 3, c = (i + 1) % 3, e = (i + 2) % 3;
                inverse[i][j] = (d[a][c] * d[b][e] - d[a][e] * d[b][c]) / det;
            }
        for (int i = 0; i < 3; ++i) {
            double reach = 0;
            for (int j = 0; j < 3; ++j)
                reach +=
                    std::abs(inverse[i][j]) * std::max(high_[j] - centre[j], centre[j] - low_[j]);
            if (std::isfinite(reach))
                reach_[i] = 2 * reach;
        }
    }

    bool Fits(TCoords values) const {
        for (int i = 0; i < 3; ++i) {
            if (values[i] < writing_.Ranges[i][0] || values[i] > writing_.Ranges[i][1])
                return false;
        }
        // The text must name this colour itself: one far outside sRGB that
        // gamut mapping happens to bring back here would be a different
        // colour to any reader that maps otherwise.
        const TCoords linear = ToLinearSrgb(writing_.Space, values);
        for (int i = 0; i < 3; ++i) {
            if (linear[i] < low_[i] || linear[i] > high_[i])
                return false;
        }
        if (InSrgbGamut(linear))
            return true;
        const std::optional<TCoords> mapped = GamutMapToSrgb(writing_.Space, values);
        return mapped && Near(*mapped);
    }

    bool Near(const TCoords& rgb) const {
        const int levels[3] = {color_.Red, color_.Green, color_.Blue};
        for (int i = 0; i < 3; ++i) {
            if (std::abs(rgb[i] * 255 - levels[i]) > HalfLevel)
                return false;
        }
        return true;
    }

    static std::pair<int, int> Rank(const std::array<int, 3>& decimals) {
        return {std::max({decimals[0], decimals[1], decimals[2]}),
                decimals[0] + decimals[1] + decimals[2]};
    }

    static const std::vector<std::array<int, 3>>& DecimalsByRank() {
        static const std::vector<std::array<int, 3>> order = [] {
            std::vector<std::array<int, 3>> all;
            for (int d0 = 0; d0 <= MostDecimals; ++d0)
                for (int d1 = 0; d1 <= MostDecimals; ++d1)
                    for (int d2 = 0; d2 <= MostDecimals; ++d2)
                        all.push_back({d0, d1, d2});
            std::stable_sort(all.begin(), all.end(),
                             [](const auto& x, const auto& y) { return Rank(x) < Rank(y); });
            return all;
        }();
        return order;
    }

    // 0, 1, -1, 2, -2 steps.
    static int StepOf(int choice) { return choice % 2 == 1 ? (choice + 1) / 2 : -choice / 2; }

    // Each value rounded to its decimals or moved a step or two either side.
    void Try(const std::array<int, 3>& decimals, std::optional<TCandidate>& best) const {
        TCoords rounded;
        for (int i = 0; i < 3; ++i)
            rounded[i] = std::round(exact_[i] / Step[decimals[i]]) * Step[decimals[i]];
        // Up to Moves steps either side, unmoved first; a value whose every
        // step lies beyond its reach rules these decimals out before any
        // conversion.
        constexpr int Moves = 2;
        constexpr int Choices = 2 * Moves + 1;
        bool within[3][Choices];
        for (int i = 0; i < 3; ++i) {
            bool any = false;
            for (int k = 0; k < Choices; ++k) {
                within[i][k] =
                    std::abs(rounded[i] + StepOf(k) * Step[decimals[i]] - exact_[i]) <= reach_[i];
                any = any || within[i][k];
            }
            if (!any)
                return;
        }
        for (int offsets = 0; offsets < Choices * Choices * Choices; ++offsets) {
            const int k[3] = {offsets % Choices, offsets / Choices % Choices,
                              offsets / (Choices * Choices)};
            if (!within[0][k[0]] || !within[1][k[1]] || !within[2][k[2]])
                continue;
            TCoords values;
            int moved = 0;
            for (int i = 0; i < 3; ++i) {
                moved += std::abs(StepOf(k[i]));
                values[i] = rounded[i] + StepOf(k[i]) * Step[decimals[i]];
            }
            if (best && moved > best->Moved)
                continue;
            if (writing_.HueIndex >= 0 && values[writing_.HueIndex] < 0)
                values[writing_.HueIndex] += 360;
            if (!Fits(values))
                continue;
            QString text = Write(values, decimals);
            if (!best || moved < best->Moved || text.size() < best->Text.size())
                best = TCandidate{values, decimals, std::move(text), moved};
        }
    }

    QString Write(TCoords values, std::array<int, 3> decimals) const {
        std::array<QString, 3> texts;
        for (int i = 0; i < 3; ++i)
            texts[i] = Number(values[i], decimals[i]);
        if (writing_.HueIndex >= 0) {
            QString& hue = texts[writing_.HueIndex];
            if (hue == u"360")
                hue = u"0"_s;
            // Without chroma any hue is the same colour; 0 says so plainly.
            if (writing_.ChromaIndex >= 0 && texts[writing_.ChromaIndex] == u"0")
                hue = u"0"_s;
        }
        QString text = QString::fromUtf16(writing_.Opening);
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                text += u' ';
            text += texts[i];
            if (writing_.Percent[i])
                text += u'%';
        }
        return text + u')';
    }
};

const TWriting& WritingOf(TCssFormat format) {
    static const TWriting hsl = {
        TCssSpace::Hsl, u"hsl(", {false, true, true}, 0, 1, {{0, 360}, {0, 100}, {0, 100}}};
    static const TWriting hwb = {
        TCssSpace::Hwb, u"hwb(", {false, true, true}, 0, -1, {{0, 360}, {0, 100}, {0, 100}}};
    static const TWriting lab = {TCssSpace::Lab,
                                 u"lab(",
                                 {false, false, false},
                                 -1,
                                 -1,
                                 {{0, 100}, {-Unbounded, Unbounded}, {-Unbounded, Unbounded}}};
    static const TWriting lch = {
        TCssSpace::Lch, u"lch(", {false, false, false}, 2, 1, {{0, 100}, {0, Unbounded}, {0, 360}}};
    static const TWriting oklab = {TCssSpace::Oklab,
                                   u"oklab(",
                                   {false, false, false},
                                   -1,
                                   -1,
                                   {{0, 1}, {-Unbounded, Unbounded}, {-Unbounded, Unbounded}}};
    static const TWriting oklch = {TCssSpace::Oklch,
                                   u"oklch(",
                                   {false, false, false},
                                   2,
                                   1,
                                   {{0, 1}, {0, Unbounded}, {0, 360}}};
    static const TWriting p3 = {
        TCssSpace::DisplayP3,    u"color(display-p3 ", {false, false, false}, -1, -1,
        {{0, 1}, {0, 1}, {0, 1}}};
    switch (format) {
    case TCssFormat::Hsl: return hsl;
    case TCssFormat::Hwb: return hwb;
    case TCssFormat::Lab: return lab;
    case TCssFormat::Lch: return lch;
    case TCssFormat::Oklab: return oklab;
    case TCssFormat::Oklch: return oklch;
    default: return p3;
    }
}

} // namespace

QStringList CssFormatNames() {
    return {u"hex"_s, u"rgb"_s,   u"hsl"_s,   u"hwb"_s, u"lab"_s,
            u"lch"_s, u"oklab"_s, u"oklch"_s, u"p3"_s,  u"name"_s};
}

std::optional<TCssFormat> CssFormatNamed(QStringView name) {
    const qsizetype index = CssFormatNames().indexOf(name.toString().toLower());
    if (index < 0)
        return std::nullopt;
    return static_cast<TCssFormat>(index);
}

QString CssColorText(TRgb color, TCssFormat format) {
    switch (format) {
    case TCssFormat::Hex: {
        const auto digits = [](int level) { return QString::number(level, 16); };
        if (color.Red % 17 == 0 && color.Green % 17 == 0 && color.Blue % 17 == 0)
            return u'#' + digits(color.Red / 17) + digits(color.Green / 17) +
                   digits(color.Blue / 17);
        return CodeOf(color).toLower();
    }
    case TCssFormat::Rgb:
        return u"rgb("_s + QString::number(color.Red) + u' ' + QString::number(color.Green) + u' ' +
               QString::number(color.Blue) + u')';
    case TCssFormat::Name: return ColorNames->Strings(NearestNamedColor(color).Index).toLower();
    default: return TFewestDecimals(color, WritingOf(format)).Text();
    }
}
