#include "model/OklchGamut.h"

#include "model/CssColorSpaces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

TCoords CoordsOf(const TOklch& color) {
    return {color.Lightness, color.Chroma, color.Hue};
}

// A hair of tolerance, so that the colours of the gamut's own edge (a
// channel of exactly 0 or 1 before rounding errors) count as inside.
constexpr double Tolerance = 1e-9;

bool Inside(const TCoords& rgb) {
    return std::all_of(rgb.begin(), rgb.end(),
                       [](double c) { return c >= -Tolerance && c <= 1 + Tolerance; });
}

bool InsideSrgb(const TOklch& color) {
    return Inside(ToSrgb(TCssSpace::Oklch, CoordsOf(color)));
}

bool InsideDisplayP3(const TOklch& color) {
    return Inside(FromSrgb(TCssSpace::DisplayP3, ToSrgb(TCssSpace::Oklch, CoordsOf(color))));
}

std::uint8_t Level(double channel) {
    return std::uint8_t(std::lround(std::clamp(channel, 0.0, 1.0) * 255));
}

// ---- The row's fast route ----
//
// It decides in linear light what the functions above decide on encoded
// channels: both transfer functions rise steadily, so a comparison keeps
// its sense, and a value far enough from the point compared with keeps
// its answer whatever the last bits of either route.

// The tolerant gamut in linear light.
const double LowestLinear = SrgbToLinear(-Tolerance);
const double HighestLinear = SrgbToLinear(1 + Tolerance);
// The two routes differ by some 1e-16; a fast value nearer than this to
// a point it is compared with is left to the exact functions.
constexpr double LinearMargin = 1e-11;
// The same for a chroma compared with a step of the gamut mapping, found
// to 1e-13 by the row.
constexpr double ChromaMargin = 1e-9;
// The gamut mapping's own constants, which the rows replay.
constexpr double Jnd = GamutMapping::Jnd;
constexpr double MappingEpsilon = GamutMapping::Epsilon;
constexpr int MappingMostSteps = GamutMapping::MostSteps;
// The rows search their mapping steps up to this chroma; beyond it a
// point is mapped by the exact functions.
constexpr double MostSearchedChroma = 0.5;

// Linear Display P3 from linear sRGB: the inverse of the matrix whose
// columns are the P3 primaries in linear sRGB, read through the one
// conversion of CssColorSpaces rather than a second copy of its numbers.
const TMatrix& LinearSrgbToLinearP3() {
    static const TMatrix matrix = [] {
        TMatrix m{};
        for (int j = 0; j < 3; ++j) {
            TCoords unit{};
            unit[j] = 1;
            const TCoords column = ToLinearSrgb(TCssSpace::DisplayP3, unit);
            for (int i = 0; i < 3; ++i)
                m[i][j] = column[i];
        }
        const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        TMatrix inverse{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const int a = (j + 1) % 3, b = (j + 2) % 3, c = (i + 1) % 3, d = (i + 2) % 3;
                inverse[i][j] = (m[a][c] * m[b][d] - m[a][d] * m[b][c]) / det;
            }
        return inverse;
    }();
    return matrix;
}

enum class TSide { Inside, Outside, Unsure };

TSide SideOf(const TCoords& linear) {
    bool unsure = false;
    for (const double c : linear) {
        if (c < LowestLinear - LinearMargin || c > HighestLinear + LinearMargin)
            return TSide::Outside;
        if (c < LowestLinear + LinearMargin || c > HighestLinear - LinearMargin)
            unsure = true;
    }
    return unsure ? TSide::Unsure : TSide::Inside;
}

// Where the search for a linear value's level starts: the level of each
// 1/1024th of the range, so that a few steps find it.
constexpr int LevelCells = 1024;
const std::array<std::uint8_t, LevelCells>& LevelStarts() {
    static const std::array<std::uint8_t, LevelCells> starts = [] {
        std::array<std::uint8_t, LevelCells> table{};
        const std::array<double, 255>& bounds = LevelBounds();
        for (int i = 0; i < LevelCells; ++i)
            table[i] = std::uint8_t(
                std::upper_bound(bounds.begin(), bounds.end(), double(i) / LevelCells) -
                bounds.begin());
        return table;
    }();
    return starts;
}

int LevelOfValue(double c) {
    const std::array<double, 255>& bounds = LevelBounds();
    int k = c <= 0 ? 0 : c >= 1 ? 255 : LevelStarts()[std::size_t(c * LevelCells)];
    while (k < 255 && bounds[std::size_t(k)] <= c)
        ++k;
    return k;
}

// The 8-bit levels of linear channels, or none where one lies too near a
// half-way point to tell.
std::optional<TRgb> LevelsOf(const TCoords& linear) {
    const std::array<double, 255>& bounds = LevelBounds();
    std::array<std::uint8_t, 3> levels{};
    for (int i = 0; i < 3; ++i) {
        const double c = linear[i];
        const int k = LevelOfValue(c);
        if ((k > 0 && c - bounds[std::size_t(k - 1)] < LinearMargin) ||
            (k < 255 && bounds[std::size_t(k)] - c < LinearMargin))
            return std::nullopt;
        levels[i] = std::uint8_t(k);
    }
    return TRgb{levels[0], levels[1], levels[2]};
}

// Where f, negative at inChroma and not at outChroma, changes sign, to
// 1e-13: halving down to a small span, then false position with the
// Illinois rule on the smooth span left, with a halving every fourth step
// so that a kink cannot stall it.
template <class F> double FindChange(double inChroma, double outChroma, F f) {
    while (outChroma - inChroma > 1e-4) {
        const double middle = (inChroma + outChroma) / 2;
        (f(middle) < 0 ? inChroma : outChroma) = middle;
    }
    double fIn = f(inChroma);
    double fOut = f(outChroma);
    int side = 0;
    for (int step = 0; step < 200 && outChroma - inChroma > 1e-13; ++step) {
        double next = (inChroma + outChroma) / 2;
        if (step % 4 != 3 && fOut != fIn)
            next = std::clamp(inChroma - fIn * (outChroma - inChroma) / (fOut - fIn), inChroma,
                              outChroma);
        if (next <= inChroma || next >= outChroma)
            next = (inChroma + outChroma) / 2;
        const double value = f(next);
        if (value < 0) {
            inChroma = next;
            fIn = value;
            if (side == -1)
                fOut /= 2;
            side = -1;
        } else {
            outChroma = next;
            fOut = value;
            if (side == 1)
                fIn /= 2;
            side = 1;
        }
    }
    return (inChroma + outChroma) / 2;
}

// How far linear channels lie outside [low, high]; negative inside, the
// ends included.
double Excess(const TCoords& linear, double low, double high) {
    double excess = -1;
    for (const double c : linear)
        excess = std::max({excess, low - c, c - high});
    return excess > 0 ? excess : std::min(excess, -1e-300);
}

} // namespace

TGamut GamutOf(const TOklch& color) {
    if (InsideSrgb(color))
        return TGamut::Srgb;
    return InsideDisplayP3(color) ? TGamut::DisplayP3Only : TGamut::BeyondDisplayP3;
}

double MaxChromaInSrgb(double lightness, double hue) {
    return TOklchRow(lightness, hue).MaxChromaInSrgb();
}

double MaxChromaInDisplayP3(double lightness, double hue) {
    return TOklchRow(lightness, hue).MaxChromaInDisplayP3();
}

TRgb RgbOfOklch(const TOklch& color) {
    TCoords rgb = ToSrgb(TCssSpace::Oklch, CoordsOf(color));
    if (!Inside(rgb))
        rgb = GamutMapToSrgb(TCssSpace::Oklch, CoordsOf(color)).value_or(rgb);
    return {Level(rgb[0]), Level(rgb[1]), Level(rgb[2])};
}

TOklch OklchOfRgb(TRgb color, double hueOfGrey) {
    const TCoords lch =
        FromSrgb(TCssSpace::Oklch, {color.Red / 255.0, color.Green / 255.0, color.Blue / 255.0});
    // Below this the hue is rounding noise of the matrices, as a grey's is.
    constexpr double GreyChroma = 2e-4;
    if (lch[1] < GreyChroma)
        return {lch[0], 0, hueOfGrey};
    return {lch[0], lch[1], lch[2]};
}

TOklchRow::TOklchRow(double lightness, double hue) : Lightness(lightness), Hue(hue) {
    const double h = hue * std::numbers::pi / 180;
    HueCos = std::cos(h);
    HueSin = std::sin(h);
    for (int i = 0; i < 3; ++i)
        Slope[i] = CssMatrix::OklabToLms[i][1] * HueCos + CssMatrix::OklabToLms[i][2] * HueSin;
    // Black and white have no chroma to spare; every question about them
    // goes to the exact functions.
    if (lightness <= 0 || lightness >= 1)
        return;
    // Between a chroma inside (0 always is) and one beyond every gamut
    // drawn; the answer is far finer than the 1e-5 asked of it.
    SrgbChroma = FindChange(0, MostSearchedChroma, [this](double c) {
        return Excess(LinearSrgbAt(c), LowestLinear, HighestLinear);
    });
    DisplayP3Chroma = FindChange(0, MostSearchedChroma, [this](double c) {
        return Excess(Multiply(LinearSrgbToLinearP3(), LinearSrgbAt(c)), LowestLinear,
                      HighestLinear);
    });
}

TCoords TOklchRow::LinearSrgbAt(double chroma) const {
    TCoords lms;
    for (int i = 0; i < 3; ++i) {
        const double l = Lightness + chroma * Slope[i];
        lms[i] = l * l * l;
    }
    return Multiply(CssMatrix::LmsToLinearSrgb, lms);
}

TGamut TOklchRow::GamutAt(double chroma) const {
    return At(chroma, false).Gamut;
}

TRgb TOklchRow::RgbAt(double chroma) const {
    return At(chroma, true).Rgb;
}

void TOklchRow::FindMappingSteps() const {
    if (MappingStepsFound)
        return;
    MappingStepsFound = true;
    StrictSrgbChroma = FindChange(0, MostSearchedChroma,
                                  [this](double c) { return Excess(LinearSrgbAt(c), 0, 1); });
    // The mapping's distance between a colour and its clipped colour,
    // with the clipping done in linear light (the same clipped colour).
    const auto clippingDistance = [this](double c) {
        TCoords linear = LinearSrgbAt(c);
        for (double& v : linear)
            v = std::clamp(v, 0.0, 1.0);
        const TCoords clipped = LinearSrgbToOklab(linear);
        const TCoords difference = {clipped[0] - Lightness, clipped[1] - c * HueCos,
                                    clipped[2] - c * HueSin};
        return std::sqrt(difference[0] * difference[0] + difference[1] * difference[1] +
                         difference[2] * difference[2]);
    };
    const auto firstAbove = [&](double level) {
        if (clippingDistance(MostSearchedChroma) < level)
            return MostSearchedChroma * 2;
        return FindChange(StrictSrgbChroma, MostSearchedChroma,
                          [&](double c) { return clippingDistance(c) - level; });
    };
    NearJndChroma = firstAbove(Jnd - MappingEpsilon);
    JndChroma = firstAbove(Jnd);
    if (JndChroma > MostSearchedChroma)
        return;
    // Every search that starts beyond JndChroma ends on a chroma within
    // its last width (MappingEpsilon) of the two steps: its lower end stays
    // below NearJndChroma and its upper end at or above JndChroma. Where
    // the 8-bit colour is the same all along that span, it is every such
    // point's colour: each channel's change over the span is bounded by
    // the largest slope of its cubic there.
    const double from = NearJndChroma - 1.01 * MappingEpsilon;
    const double to = JndChroma + 1.01 * MappingEpsilon;
    const TCoords middle = LinearSrgbAt((from + to) / 2);
    std::array<std::uint8_t, 3> levels{};
    for (int i = 0; i < 3; ++i) {
        double slope = 0;
        for (int j = 0; j < 3; ++j) {
            const double ends = std::max(std::abs(Lightness + from * Slope[j]),
                                         std::abs(Lightness + to * Slope[j]));
            slope += 3 * std::abs(CssMatrix::LmsToLinearSrgb[i][j] * Slope[j]) * ends * ends;
        }
        const double reach = slope * (to - from) / 2 + LinearMargin;
        const int low = LevelOfValue(middle[i] - reach);
        if (low != LevelOfValue(middle[i] + reach))
            return;
        levels[i] = std::uint8_t(low);
    }
    MappedRgb = TRgb{levels[0], levels[1], levels[2]};
}

TOklchRow::TPoint TOklchRow::At(double chroma, bool withRgb) const {
    const TOklch point{Lightness, chroma, Hue};
    const auto exact = [&point, withRgb](TGamut gamut) {
        return TPoint{withRgb ? RgbOfOklch(point) : TRgb{}, gamut};
    };
    if (Lightness <= 0 || Lightness >= 1 || chroma < 0 || chroma > MostSearchedChroma)
        return exact(GamutOf(point));
    const TCoords linear = LinearSrgbAt(chroma);
    const TSide side = SideOf(linear);
    if (side == TSide::Unsure)
        return exact(GamutOf(point));
    if (side == TSide::Inside) {
        if (!withRgb)
            return {{}, TGamut::Srgb};
        if (const std::optional<TRgb> rgb = LevelsOf(linear))
            return {*rgb, TGamut::Srgb};
        return exact(TGamut::Srgb);
    }
    TGamut gamut = TGamut::DisplayP3Only;
    switch (SideOf(Multiply(LinearSrgbToLinearP3(), linear))) {
    case TSide::Inside: break;
    case TSide::Outside: gamut = TGamut::BeyondDisplayP3; break;
    case TSide::Unsure: gamut = GamutOf(point); break;
    }
    if (!withRgb)
        return {{}, gamut};

    // CSS's gamut mapping replayed step for step, each step's decision
    // read from where it changes along the row (the clipping distance
    // grows with chroma beyond the gamut), so that only the colour it
    // ends on is converted. A step too near a change is left to the
    // exact search.
    FindMappingSteps();
    const auto near = [](double c, double step) { return std::abs(c - step) <= ChromaMargin; };
    if (near(chroma, StrictSrgbChroma) || near(chroma, JndChroma))
        return exact(gamut);
    if (MappedRgb && chroma > JndChroma)
        return {*MappedRgb, gamut};
    double last = chroma;
    if (chroma > JndChroma) {
        double min = 0;
        double max = chroma;
        bool minInGamut = true;
        for (int step = 0; step < MappingMostSteps && max - min > MappingEpsilon; ++step) {
            const double middle = (min + max) / 2;
            if (near(middle, StrictSrgbChroma) || near(middle, NearJndChroma) ||
                near(middle, JndChroma))
                return exact(gamut);
            if (minInGamut && middle < StrictSrgbChroma) {
                min = middle;
                continue;
            }
            last = middle;
            if (middle < NearJndChroma) {
                minInGamut = false;
                min = middle;
            } else if (middle < JndChroma) {
                break;
            } else {
                max = middle;
            }
        }
    }
    if (const std::optional<TRgb> rgb = LevelsOf(LinearSrgbAt(last)))
        return {*rgb, gamut};
    return exact(gamut);
}
