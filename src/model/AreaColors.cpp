#include "model/AreaColors.h"

#include "model/ColorMaths.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

bool IsSampleSize(int size) {
    return std::find(SampleSizes.begin(), SampleSizes.end(), size) != SampleSizes.end();
}

int SteppedSampleSize(int size, int steps) {
    int at = 0;
    while (at + 1 < int(SampleSizes.size()) && SampleSizes[at + 1] <= size)
        ++at;
    at = std::clamp(at + steps, 0, int(SampleSizes.size()) - 1);
    return SampleSizes[at];
}

QString SampleSizeNames() {
    QStringList names;
    for (int size : SampleSizes)
        names << QString::number(size);
    return names.join(QStringLiteral(", "));
}

void TLinearMean::Add(TRgb color, std::int64_t count) {
    sum_[0] += LinearLevel(color.Red) * double(count);
    sum_[1] += LinearLevel(color.Green) * double(count);
    sum_[2] += LinearLevel(color.Blue) * double(count);
    count_ += count;
}

TRgb TLinearMean::Mean() const {
    if (count_ <= 0)
        return {};
    const double n = double(count_);
    return {LevelOfLinear(sum_[0] / n), LevelOfLinear(sum_[1] / n), LevelOfLinear(sum_[2] / n)};
}

namespace {

// Floats: the palette is a handful of 8-bit colours, and the distances of
// tens of thousands of colours to each centre are what its time goes on.
struct TLabPoint {
    float L, A, B;
};

float Distance2(const TLabPoint& p, const TLabPoint& q) {
    const float dl = p.L - q.L, da = p.A - q.A, db = p.B - q.B;
    return dl * dl + da * da + db * db;
}

TLabPoint LabOf(TRgb color) {
    const TCoords lab = LinearSrgbToOklab(
        {LinearLevel(color.Red), LinearLevel(color.Green), LinearLevel(color.Blue)});
    return {float(lab[0]), float(lab[1]), float(lab[2])};
}

TRgb RgbOfLab(const TCoords& lab) {
    const TCoords linear = OklabToLinearSrgb(lab);
    // A mean of colours inside sRGB lies a hair outside it at worst, which
    // the rounding to the nearest level takes back in.
    return {LevelOfLinear(linear[0]), LevelOfLinear(linear[1]), LevelOfLinear(linear[2])};
}

// A number from 0 to 1 (exclusive) out of the generator's 32 bits, the same
// on every standard library, which std::uniform_real_distribution is not.
double Uniform(std::mt19937& random) {
    return double(random()) / 4294967296.0;
}

// The index whose weight's running sum first passes target.
std::size_t Draw(const std::vector<double>& weights, double target) {
    double sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum > target)
            return i;
    }
    // Rounding left the target beyond the sum: the last that weighs.
    for (std::size_t i = weights.size(); i-- > 0;)
        if (weights[i] > 0)
            return i;
    return 0;
}

constexpr int MostRounds = 64;
constexpr std::mt19937::result_type PaletteSeed = 20260101;

} // namespace

std::vector<TPaletteColor> DominantColors(std::vector<TCountedColor> colors, int k) {
    std::erase_if(colors, [](const TCountedColor& c) { return c.Count <= 0; });
    if (colors.empty())
        return {};
    // The same colours in any order give the same palette.
    std::sort(colors.begin(), colors.end(), [](const TCountedColor& a, const TCountedColor& b) {
        return ArgbOf(a.Color) < ArgbOf(b.Color);
    });
    k = std::clamp(k, 1, LargestPaletteSize);
    const std::size_t n = colors.size();
    const std::size_t clusters = std::min<std::size_t>(std::size_t(k), n);

    std::vector<TLabPoint> points(n);
    std::vector<double> weights(n);
    double total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        points[i] = LabOf(colors[i].Color);
        weights[i] = double(colors[i].Count);
        total += weights[i];
    }

    // k-means++: each centre drawn with a chance that grows with the pixels'
    // squared distance to the centres drawn so far, so that a small patch of
    // a colour unlike the rest gets a centre of its own.
    std::mt19937 random(PaletteSeed);
    std::vector<TLabPoint> centres;
    centres.push_back(points[Draw(weights, Uniform(random) * total)]);
    std::vector<float> nearest(n);
    for (std::size_t i = 0; i < n; ++i)
        nearest[i] = Distance2(points[i], centres[0]);
    std::vector<double> chances(n);
    while (centres.size() < clusters) {
        double sum = 0;
        for (std::size_t i = 0; i < n; ++i)
            sum += chances[i] = weights[i] * double(nearest[i]);
        if (sum <= 0)
            break; // every colour is a centre already
        const TLabPoint centre = points[Draw(chances, Uniform(random) * sum)];
        centres.push_back(centre);
        for (std::size_t i = 0; i < n; ++i)
            nearest[i] = std::min(nearest[i], Distance2(points[i], centre));
    }

    // Lloyd's rounds until no colour changes its cluster. The means are
    // summed in double, so that millions of pixels lose nothing.
    std::vector<int> cluster(n, -1);
    std::vector<std::array<double, 3>> sums(centres.size());
    std::vector<double> counts(centres.size());
    for (int round = 0; round < MostRounds; ++round) {
        bool changed = false;
        for (std::size_t i = 0; i < n; ++i) {
            int best = 0;
            float bestDistance = std::numeric_limits<float>::max();
            for (int c = 0; c < int(centres.size()); ++c) {
                const float d = Distance2(points[i], centres[c]);
                if (d < bestDistance) {
                    bestDistance = d;
                    best = c;
                }
            }
            if (cluster[i] != best) {
                cluster[i] = best;
                changed = true;
            }
        }
        std::fill(sums.begin(), sums.end(), std::array<double, 3>{});
        std::fill(counts.begin(), counts.end(), 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            auto& sum = sums[cluster[i]];
            sum[0] += weights[i] * points[i].L;
            sum[1] += weights[i] * points[i].A;
            sum[2] += weights[i] * points[i].B;
            counts[cluster[i]] += weights[i];
        }
        for (std::size_t c = 0; c < centres.size(); ++c)
            if (counts[c] > 0)
                centres[c] = {float(sums[c][0] / counts[c]), float(sums[c][1] / counts[c]),
                              float(sums[c][2] / counts[c])};
        if (!changed)
            break;
    }

    std::vector<TPaletteColor> palette;
    for (std::size_t c = 0; c < centres.size(); ++c) {
        if (counts[c] <= 0)
            continue;
        const std::array<double, 3>& s = sums[c];
        // A cluster of one colour gives that colour exactly, not its round
        // trip through floats.
        const auto single = [&] {
            std::optional<TRgb> only;
            for (std::size_t i = 0; i < n; ++i) {
                if (cluster[i] != int(c))
                    continue;
                if (only && *only != colors[i].Color)
                    return std::optional<TRgb>();
                only = colors[i].Color;
            }
            return only;
        }();
        const TRgb color =
            single ? *single : RgbOfLab({s[0] / counts[c], s[1] / counts[c], s[2] / counts[c]});
        palette.push_back({color, counts[c] / total});
    }
    std::sort(palette.begin(), palette.end(), [](const TPaletteColor& a, const TPaletteColor& b) {
        if (a.Share != b.Share)
            return a.Share > b.Share;
        return ArgbOf(a.Color) < ArgbOf(b.Color);
    });
    return palette;
}
