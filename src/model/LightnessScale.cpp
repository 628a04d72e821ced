#include "model/LightnessScale.h"

#include "model/ColorReport.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace {
constexpr TRgb White{255, 255, 255};
constexpr TRgb Black{0, 0, 0};

// Rounding a step to 8 bits turns its hue by up to some 3 degrees where its
// chroma is low and its lightness dark, which a scale's neighbours show as
// a drift towards another hue. From this chroma on, a step whose rounded
// colour turns more than KeptHue looks among the 8-bit colours up to two
// levels off on each channel for the nearest (in OKLab) that keeps the hue;
// where none does, the one that turns least.
constexpr double HueKeptFrom = 0.025;
constexpr double KeptHue = 0.9;
constexpr int Search = 2;

double HueDistance(double first, double second) {
    const double d = std::fmod(std::abs(first - second), 360.0);
    return std::min(d, 360 - d);
}

TCoords OklabOf(const TOklch& point) {
    const double h = point.Hue * std::numbers::pi / 180;
    return {point.Lightness, point.Chroma * std::cos(h), point.Chroma * std::sin(h)};
}

double Distance(const TCoords& a, const TCoords& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// Along some dark blues sRGB's edge dips inward and out again below the
// largest chroma, so a share of the largest can land outside; it takes the
// edge below it, where the gamut mapping would otherwise have moved it.
double ChromaInside(double lightness, double chroma, double hue) {
    if (GamutOf({lightness, chroma, hue}) == TGamut::Srgb)
        return chroma;
    double inside = 0;
    double outside = chroma;
    for (int step = 0; step < 200 && outside - inside > 1e-13; ++step) {
        const double middle = (inside + outside) / 2;
        (GamutOf({lightness, middle, hue}) == TGamut::Srgb ? inside : outside) = middle;
    }
    return inside;
}

TRgb StepColor(const TOklch& point) {
    const TRgb rounded = RgbOfOklch(point);
    const auto turn = [&point](TRgb color) {
        return HueDistance(OklchOfRgb(color, point.Hue).Hue, point.Hue);
    };
    if (point.Chroma < HueKeptFrom || turn(rounded) <= KeptHue)
        return rounded;
    const TCoords target = OklabOf(point);
    TRgb best = rounded;
    // Keeping the hue first, then the nearest; among those that turn it,
    // the least turned.
    double bestTurn = turn(rounded);
    double bestDistance = Distance(OklabOf(OklchOfRgb(rounded, point.Hue)), target);
    for (int dr = -Search; dr <= Search; ++dr)
        for (int dg = -Search; dg <= Search; ++dg)
            for (int db = -Search; db <= Search; ++db) {
                const int red = rounded.Red + dr;
                const int green = rounded.Green + dg;
                const int blue = rounded.Blue + db;
                if (std::min({red, green, blue}) < 0 || std::max({red, green, blue}) > 255)
                    continue;
                const TRgb candidate{std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue)};
                const TOklch oklch = OklchOfRgb(candidate, point.Hue);
                const double candidateTurn = HueDistance(oklch.Hue, point.Hue);
                const double score = candidateTurn <= KeptHue ? 0 : candidateTurn;
                const double bestScore = bestTurn <= KeptHue ? 0 : bestTurn;
                const double distance = Distance(OklabOf(oklch), target);
                if (score < bestScore || (score == bestScore && distance < bestDistance)) {
                    best = candidate;
                    bestTurn = candidateTurn;
                    bestDistance = distance;
                }
            }
    return best;
}

} // namespace

bool TScaleStep::PassesAA() const {
    return OnWhite >= WcagAA || OnBlack >= WcagAA;
}

int NearestScaleStep(double lightness) {
    int nearest = 0;
    for (int i = 1; i < ScaleSteps; ++i)
        if (std::abs(ScaleLightness[i] - lightness) < std::abs(ScaleLightness[nearest] - lightness))
            nearest = i;
    return nearest;
}

TScale LightnessScale(TRgb color) {
    const TOklch own = OklchOfRgb(color, 0);
    // Black and white have no chroma to share; a colour a hair past the
    // boundary's search is as vivid as sRGB allows.
    const double most = MaxChromaInSrgb(own.Lightness, own.Hue);
    const double share = most > 0 ? std::min(1.0, own.Chroma / most) : 0;
    const int nearest = NearestScaleStep(own.Lightness);
    TScale scale;
    for (int i = 0; i < ScaleSteps; ++i) {
        TScaleStep& step = scale[i];
        step.Name = ScaleStepNames[i];
        step.IsColor = i == nearest;
        if (step.IsColor) {
            step.Oklch = own;
            step.Color = color;
        } else {
            const double lightness = ScaleLightness[i];
            const double chroma = share * MaxChromaInSrgb(lightness, own.Hue);
            step.Oklch = {lightness, ChromaInside(lightness, chroma, own.Hue), own.Hue};
            step.Color = StepColor(step.Oklch);
        }
        step.OnWhite = ContrastRatio(step.Color, White);
        step.OnBlack = ContrastRatio(step.Color, Black);
    }
    return scale;
}

QString ScaleRatioText(double ratio, int decimals) {
    return QString::number(ShownBelowLevels(ratio, decimals, {WcagLargeAA, WcagAA, WcagAAA}), 'f',
                           decimals) +
           u":1"_s;
}

QString ScaleStepLine(const TScaleStep& step) {
    return u"%1 %2 %3 %4"_s.arg(QString::number(step.Name), CodeOf(step.Color).toLower(),
                                ScaleRatioText(step.OnWhite), ScaleRatioText(step.OnBlack));
}

QString SpokenScaleStep(const TScaleStep& step) {
    QString text = u"Step %1, %2, %3 on white, %4 on black"_s.arg(
        QString::number(step.Name), CodeOf(step.Color), ScaleRatioText(step.OnWhite, 1),
        ScaleRatioText(step.OnBlack, 1));
    if (step.PassesAA())
        text += u", passes AA"_s;
    return text;
}
