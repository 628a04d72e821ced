#include "CssColorText.h"

#include "ColorNameUnit.h"
#include "ColorReport.h"
#include "CssColorSpaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int MostDecimals = 6;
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
    }

    QString Text() {
        // The decimals each value needs with the others exact: the search of
        // the forms starts there.
        std::array<int, 3> least{};
        for (int i = 0; i < 3; ++i) {
            while (least[i] < MostDecimals && !RoundedFits(i, least[i]))
                ++least[i];
        }
        // By the most decimals on any one value, then by the decimals in all;
        // each value rounded or moved one step either side. Of the forms that
        // work at the first such rank, the fewest moved, then the shortest.
        const int from = *std::max_element(least.begin(), least.end());
        for (int most = from; most <= MostDecimals; ++most) {
            for (int total = least[0] + least[1] + least[2]; total <= 3 * most; ++total) {
                std::optional<TCandidate> best;
                for (int d0 = least[0]; d0 <= most; ++d0) {
                    for (int d1 = least[1]; d1 <= most; ++d1) {
                        const int d2 = total - d0 - d1;
                        if (d2 < least[2] || d2 > most || std::max({d0, d1, d2}) != most)
                            continue;
                        Try({d0, d1, d2}, best);
                    }
                }
                if (best)
                    return Shortened(*best);
            }
        }
        return Write(exact_, {MostDecimals, MostDecimals, MostDecimals});
    }

private:
    TRgb color_;
    const TWriting& writing_;
    TCoords exact_;
    TCoords low_;
    TCoords high_;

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

    // Moving a value a step further than rounding does only helps where
    // another value's rounding makes up for it: with the others exact, the
    // rounded value is the best there is.
    bool RoundedFits(int index, int decimals) const {
        TCoords values = exact_;
        values[index] = std::round(values[index] / Step[decimals]) * Step[decimals];
        return Fits(values);
    }

    // Whether value `index` of `values` can be written with `decimals`, the
    // others as they are; if so, it is set to the value that fits.
    bool OneFits(TCoords& values, int index, int decimals) const {
        const double original = values[index];
        const double rounded = std::round(original / Step[decimals]) * Step[decimals];
        for (const int move : {0, 1, -1}) {
            values[index] = rounded + move * Step[decimals];
            if (Fits(values))
                return true;
        }
        values[index] = original;
        return false;
    }

    // The others rounded may leave room that they left none for when exact:
    // a value drops each decimal that it can still do without.
    QString Shortened(TCandidate candidate) const {
        for (bool shorter = true; shorter;) {
            shorter = false;
            for (int i = 0; i < 3; ++i) {
                if (candidate.Decimals[i] > 0 &&
                    OneFits(candidate.Values, i, candidate.Decimals[i] - 1)) {
                    --candidate.Decimals[i];
                    shorter = true;
                }
            }
        }
        return Write(candidate.Values, candidate.Decimals);
    }

    void Try(const std::array<int, 3>& decimals, std::optional<TCandidate>& best) const {
        TCoords rounded;
        for (int i = 0; i < 3; ++i)
            rounded[i] = std::round(exact_[i] / Step[decimals[i]]) * Step[decimals[i]];
        // 0, +1 or -1 step for each value, unmoved first.
        for (int offsets = 0; offsets < 27; ++offsets) {
            TCoords values;
            int moved = 0;
            for (int i = 0, k = offsets; i < 3; ++i, k /= 3) {
                const int step = k % 3 == 2 ? -1 : k % 3;
                moved += step != 0;
                values[i] = rounded[i] + step * Step[decimals[i]];
            }
            if (best && moved > best->Moved)
                continue;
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

constexpr double Unbounded = 1e9;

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
