#include "model/PassingColor.h"

#include "model/ColorMaths.h"
#include "model/ColorReport.h"
#include "model/PairContrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

using namespace CssMatrix;

// OKLab, as CSS has it, of an 8-bit colour.
TCoords OkLabOf(TRgb rgb) {
    return LinearSrgbToOklab({LinearLevel(rgb.Red), LinearLevel(rgb.Green), LinearLevel(rgb.Blue)});
}

// White comes out a hair off 1 through the matrices and back.
constexpr double GamutSlack = 1e-9;

using TCubic = std::array<double, 4>; // coefficients of s^0 to s^3

double Value(const TCubic& c, double s) {
    return ((c[3] * s + c[2]) * s + c[1]) * s + c[0];
}

// The first s in (0, 1] where the cubic c, inside its bounds at 0, reaches
// bound; 2 where it never does. Between the turning points the cubic only
// rises or only falls, so the first piece whose far end lies beyond the
// bound holds the crossing, and only once.
double FirstCrossing(const TCubic& c, double bound) {
    // The turning points in between, in order; 2 stands for none, and a
    // piece that ends past 1 or before it starts is passed over.
    std::array<double, 4> ends = {0, 2, 2, 1};
    // Turning points: the roots of 3 c3 s^2 + 2 c2 s + c1.
    const double qa = 3 * c[3], qb = 2 * c[2], qc = c[1];
    if (qa != 0) {
        const double discriminant = qb * qb - 4 * qa * qc;
        if (discriminant > 0) {
            const double root = std::sqrt(discriminant);
            ends[1] = (-qb - root) / (2 * qa);
            ends[2] = (-qb + root) / (2 * qa);
            if (ends[1] > ends[2])
                std::swap(ends[1], ends[2]);
        }
    } else if (qb != 0) {
        ends[1] = -qc / qb;
    }
    const bool above = c[0] > bound;
    double from = 0;
    for (const double to : ends) {
        if (to <= from || to > 1)
            continue;
        if ((Value(c, to) > bound) != above) {
            // Newton's method, kept inside the bracket by bisection: on a
            // monotone piece it settles in a few steps.
            double inside = from;
            double beyond = to;
            const double atFrom = Value(c, from) - bound;
            double s = from + (to - from) * atFrom / (atFrom - (Value(c, to) - bound));
            for (int i = 0; i < 60; ++i) {
                const double f = Value(c, s) - bound;
                // A channel this near its bound moves no 8-bit level.
                if (std::abs(f) < 1e-12)
                    break;
                ((f > 0) == above ? inside : beyond) = s;
                const double slope = (3 * c[3] * s + 2 * c[2]) * s + c[1];
                double next = slope != 0 ? s - f / slope : inside;
                if (!(next > inside && next < beyond))
                    next = (inside + beyond) / 2;
                const bool settled = std::abs(next - s) < 1e-13;
                s = next;
                if (settled || beyond - inside < 1e-13)
                    break;
            }
            // Within 1e-13 of the edge, either side: no 8-bit level moves.
            return s;
        }
        from = to;
    }
    return 2;
}

// A colour's line. At lightness L and a share s of the colour's chroma,
// each linear channel is a cubic in s, since OKLab's way back cubes three
// sums that are linear in s. The chroma kept is the share up to the first
// s where a channel leaves [0, 1]: the edge of the gamut nearest grey along
// the hue. At some lightnesses a channel dips out and back again further
// on; the share beyond such a dip is not taken, so that each point of the
// line is the one colour that reducing chroma from grey outwards meets.
class TLine {
public:
    TLine(double a, double b)
        : Cone{OklabToLms[0][1] * a + OklabToLms[0][2] * b,
               OklabToLms[1][1] * a + OklabToLms[1][2] * b,
               OklabToLms[2][1] * a + OklabToLms[2][2] * b} {}

    TRgb Point(double lightness) const {
        std::array<TCubic, 3> cubic{};
        for (int k = 0; k < 3; ++k) {
            const double e = Cone[k];
            const TCubic cone = {lightness * lightness * lightness, 3 * lightness * lightness * e,
                                 3 * lightness * e * e, e * e * e};
            for (int j = 0; j < 3; ++j) {
                for (int n = 0; n < 4; ++n)
                    cubic[j][n] += LmsToLinearSrgb[j][k] * cone[n];
            }
        }
        double share = 1;
        for (const TCubic& channel : cubic) {
            // At the ends of the line grey itself lies a hair outside.
            if (channel[0] < -GamutSlack || channel[0] > 1 + GamutSlack) {
                share = 0;
                break;
            }
            share = std::min({share, FirstCrossing(channel, -GamutSlack),
                              FirstCrossing(channel, 1 + GamutSlack)});
        }
        return {LevelOfLinear(Value(cubic[0], share)), LevelOfLinear(Value(cubic[1], share)),
                LevelOfLinear(Value(cubic[2], share))};
    }

private:
    // How much each cone response's cube root moves with the full chroma.
    std::array<double, 3> Cone;
};

int Steps(TRgb first, TRgb second) {
    return std::abs(first.Red - second.Red) + std::abs(first.Green - second.Green) +
           std::abs(first.Blue - second.Blue);
}

double Lightness(TRgb rgb) {
    return ColorToLab(rgb).L;
}

} // namespace

bool MeetsGoal(TRgb text, TRgb background, TContrastGoal goal) {
    switch (goal) {
    case TContrastGoal::WcagAA: return ContrastRatio(text, background) >= WcagAA;
    case TContrastGoal::WcagAAA: return ContrastRatio(text, background) >= WcagAAA;
    case TContrastGoal::ApcaLc75: return std::abs(ApcaContrast(text, background)) >= 75;
    }
    return false;
}

QString GoalName(TContrastGoal goal) {
    switch (goal) {
    case TContrastGoal::WcagAA: return u"AA"_s;
    case TContrastGoal::WcagAAA: return u"AAA"_s;
    case TContrastGoal::ApcaLc75: return u"Lc 75"_s;
    }
    return QString();
}

std::vector<TRgb> LightnessLine(TRgb color) {
    std::vector<TRgb> line;
    // A grey's line is the greys, whatever hair of chroma the rounded
    // matrices give it; otherwise it would graze the non-greys beside each.
    if (color.Red == color.Green && color.Green == color.Blue) {
        for (int level = 0; level < 256; ++level)
            line.push_back({std::uint8_t(level), std::uint8_t(level), std::uint8_t(level)});
        return line;
    }
    const TCoords lab = OkLabOf(color);
    const TLine chroma(lab[1], lab[2]);
    // Halves each stretch whose ends are more than one step apart, so that
    // no 8-bit colour between them is skipped; the width limit stops at a
    // corner, where the line goes from one colour to a diagonal neighbour.
    const std::function<void(double, TRgb, double, TRgb)> refine = [&](double from, TRgb first,
                                                                       double to, TRgb last) {
        if (Steps(first, last) <= 1 || to - from < 1e-9)
            return;
        const double middle = (from + to) / 2;
        const TRgb between = chroma.Point(middle);
        refine(from, first, middle, between);
        if (between != line.back())
            line.push_back(between);
        refine(middle, between, to, last);
    };
    constexpr int Stretches = 32;
    line.push_back(chroma.Point(0));
    for (int i = 0; i < Stretches; ++i) {
        const double from = double(i) / Stretches;
        const double to = double(i + 1) / Stretches;
        const TRgb last = chroma.Point(to);
        refine(from, line.back(), to, last);
        if (last != line.back())
            line.push_back(last);
    }
    return line;
}

std::vector<TPassingColor> NearestPassingColors(TRgb text, TRgb background) {
    std::vector<TPassingColor> result;
    for (const TContrastGoal goal :
         {TContrastGoal::WcagAA, TContrastGoal::WcagAAA, TContrastGoal::ApcaLc75}) {
        if (!MeetsGoal(text, background, goal))
            result.push_back({goal, std::nullopt, 0});
    }
    if (result.empty())
        return result;

    const std::vector<TRgb> line = LightnessLine(text);
    const TLab origin = ColorToLab(text);
    // Each candidate's lightness and difference, worked out at most once
    // for all the goals: NaN until needed.
    std::vector<double> lightness(line.size(), std::nan(""));
    std::vector<double> deltaE(line.size(), std::nan(""));
    for (TPassingColor& passing : result) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (!MeetsGoal(line[i], background, passing.Goal))
                continue;
            if (std::isnan(lightness[i]))
                lightness[i] = Lightness(line[i]);
            // CIEDE2000 is never below its lightness term, nor that term
            // below the CIELAB lightness difference over 1.75.
            if (passing.Color && std::abs(lightness[i] - origin.L) / 1.75 >= passing.DeltaE)
                continue;
            if (std::isnan(deltaE[i]))
                deltaE[i] = DeltaE2000(origin, ColorToLab(line[i]));
            if (!passing.Color || deltaE[i] < passing.DeltaE) {
                passing.Color = line[i];
                passing.DeltaE = deltaE[i];
            }
        }
    }
    return result;
}

QString PassingColorText(const TPassingColor& passing) {
    if (!passing.Color)
        return GoalName(passing.Goal) + u": no colour passes"_s;
    // A difference that rounds to nothing must still not read as none.
    const QString deltaE =
        passing.DeltaE < 0.05 ? u"< 0.1"_s : QString::number(passing.DeltaE, 'f', 1);
    return u"Passes "_s + GoalName(passing.Goal) + u": "_s + CodeOf(*passing.Color) +
           u" (\u0394E "_s + deltaE + u')';
}
