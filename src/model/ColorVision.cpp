#include "model/ColorVision.h"

#include "model/ColorReport.h"
#include "model/PairContrast.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

using TRows = std::array<TMatrix, 11>;
constexpr TMatrix Identity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// Machado, Oliveira and Fernandes, "A Physiologically-based Model for
// Simulation of Color Vision Deficiency", IEEE Transactions on
// Visualization and Computer Graphics 15(6), 2009: the table of matrices for
// linear RGB at severities 0, 0.1, ..., 1, as the paper publishes them to six
// places (row 0, normal vision, is the identity).
constexpr TRows ProtanRows = {{
    Identity,
    {{{0.856167, 0.182038, -0.038205},
      {0.029342, 0.955115, 0.015544},
      {-0.002880, -0.001563, 1.004443}}},
    {{{0.734766, 0.334872, -0.069637},
      {0.051840, 0.919198, 0.028963},
      {-0.004928, -0.004209, 1.009137}}},
    {{{0.630323, 0.465641, -0.095964},
      {0.069181, 0.890046, 0.040773},
      {-0.006308, -0.007724, 1.014032}}},
    {{{0.539009, 0.579343, -0.118352},
      {0.082546, 0.866121, 0.051332},
      {-0.007136, -0.011959, 1.019095}}},
    {{{0.458064, 0.679578, -0.137642},
      {0.092785, 0.846313, 0.060902},
      {-0.007494, -0.016807, 1.024301}}},
    {{{0.385450, 0.769005, -0.154455},
      {0.100526, 0.829802, 0.069673},
      {-0.007442, -0.022190, 1.029632}}},
    {{{0.319627, 0.849633, -0.169261},
      {0.106241, 0.815969, 0.077790},
      {-0.007025, -0.028051, 1.035076}}},
    {{{0.259411, 0.923008, -0.182420},
      {0.110296, 0.804340, 0.085364},
      {-0.006276, -0.034346, 1.040622}}},
    {{{0.203876, 0.990338, -0.194214},
      {0.112975, 0.794542, 0.092483},
      {-0.005222, -0.041043, 1.046265}}},
    {{{0.152286, 1.052583, -0.204868},
      {0.114503, 0.786281, 0.099216},
      {-0.003882, -0.048116, 1.051998}}},
}};
constexpr TRows DeutanRows = {{
    Identity,
    {{{0.866435, 0.177704, -0.044139},
      {0.049567, 0.939063, 0.011370},
      {-0.003453, 0.007233, 0.996220}}},
    {{{0.760729, 0.319078, -0.079807},
      {0.090568, 0.889315, 0.020117},
      {-0.006027, 0.013325, 0.992702}}},
    {{{0.675425, 0.433850, -0.109275},
      {0.125303, 0.847755, 0.026942},
      {-0.007950, 0.018572, 0.989378}}},
    {{{0.605511, 0.528560, -0.134071},
      {0.155318, 0.812366, 0.032316},
      {-0.009376, 0.023176, 0.986200}}},
    {{{0.547494, 0.607765, -0.155259},
      {0.181692, 0.781742, 0.036566},
      {-0.010410, 0.027275, 0.983136}}},
    {{{0.498864, 0.674741, -0.173604},
      {0.205199, 0.754872, 0.039929},
      {-0.011131, 0.030969, 0.980162}}},
    {{{0.457771, 0.731899, -0.189670},
      {0.226409, 0.731012, 0.042579},
      {-0.011595, 0.034333, 0.977261}}},
    {{{0.422823, 0.781057, -0.203881},
      {0.245752, 0.709602, 0.044646},
      {-0.011843, 0.037423, 0.974421}}},
    {{{0.392952, 0.823610, -0.216562},
      {0.263559, 0.690210, 0.046232},
      {-0.011910, 0.040281, 0.971630}}},
    {{{0.367322, 0.860646, -0.227968},
      {0.280085, 0.672501, 0.047413},
      {-0.011820, 0.042940, 0.968881}}},
}};
constexpr TRows TritanRows = {{
    Identity,
    {{{0.926670, 0.092514, -0.019184},
      {0.021191, 0.964503, 0.014306},
      {0.008437, 0.054813, 0.936750}}},
    {{{0.895720, 0.133330, -0.029050},
      {0.029997, 0.945400, 0.024603},
      {0.013027, 0.104707, 0.882266}}},
    {{{0.905871, 0.127791, -0.033662},
      {0.026856, 0.941251, 0.031893},
      {0.013410, 0.148296, 0.838294}}},
    {{{0.948035, 0.089490, -0.037526},
      {0.014364, 0.946792, 0.038844},
      {0.010853, 0.193991, 0.795156}}},
    {{{1.017277, 0.027029, -0.044306},
      {-0.006113, 0.958479, 0.047634},
      {0.006379, 0.248708, 0.744913}}},
    {{{1.104996, -0.046633, -0.058363},
      {-0.032137, 0.971635, 0.060503},
      {0.001336, 0.317922, 0.680742}}},
    {{{1.193214, -0.109812, -0.083402},
      {-0.058496, 0.979410, 0.079086},
      {-0.002346, 0.403492, 0.598854}}},
    {{{1.257728, -0.139648, -0.118081},
      {-0.078003, 0.975409, 0.102594},
      {-0.003316, 0.501214, 0.502102}}},
    {{{1.278864, -0.125333, -0.153531},
      {-0.084748, 0.957674, 0.127074},
      {-0.000989, 0.601151, 0.399838}}},
    {{{1.255528, -0.076749, -0.178779},
      {-0.078411, 0.930809, 0.147602},
      {0.004733, 0.691367, 0.303900}}},
}};

TMatrix Blend(const TMatrix& a, const TMatrix& b, double t) {
    TMatrix m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = (1 - t) * a[i][j] + t * b[i][j];
    return m;
}

// Luminance is linear in linear light, so a pure primary's luminance is its
// weight: the weights stay where WCAG's luminance has them.
TMatrix GreyMatrix() {
    const TCoords weights = {RelativeLuminance({255, 0, 0}), RelativeLuminance({0, 255, 0}),
                             RelativeLuminance({0, 0, 255})};
    return {weights, weights, weights};
}

double Clamped(double severity) {
    return severity > 0 ? std::min(severity, 1.0) : 0;
}

TCoords ClampedToGamut(const TCoords& c) {
    return {std::clamp(c[0], 0.0, 1.0), std::clamp(c[1], 0.0, 1.0), std::clamp(c[2], 0.0, 1.0)};
}

// Linear light in fixed point: 1 is 2^20, far finer than a level needs. The
// three outputs of a pixel are lanes of 21 bits in one 64-bit integer, each
// lifted by a half (TableBias) so that it stays between 0 and 2 (the
// matrices keep a channel between -0.25 and 1.3), and one addition of three
// such integers sums all nine products: the lanes' sums are exact wherever
// each ends inside its lane, whatever the signs on the way.
constexpr int FixedBits = 20;
constexpr int LaneBits = 21;
constexpr std::uint64_t LaneMask = (std::uint64_t(1) << LaneBits) - 1;
constexpr std::int32_t FixedOne = std::int32_t(1) << FixedBits;
constexpr int BucketBits = 12;
constexpr int BucketShift = FixedBits - BucketBits;
constexpr std::int32_t InBucket = (std::int32_t(1) << BucketShift) - 1;

// For each bucket of linear light, the level at its start and, above it,
// where in the bucket the next half-way point lies (past the end where none
// does). A bucket (1/4096) is narrower than the narrowest level (1/3295, by
// black), so at most one half-way point lies inside it. The table runs from
// -0.5 to 1.5, beyond what any of the matrices reaches, so that the buckets
// below 0 and above 1 do the clamping; a pixel costs one lookup per channel
// in a table that stays in the first-level cache.
using TLevelTable = std::array<std::uint32_t, 2 << BucketBits>;
constexpr std::int32_t TableBias = FixedOne / 2;
static_assert(1.0 / (1 << BucketBits) < 1.0 / (255 * 12.92));
static_assert((std::tuple_size_v<TLevelTable> & (std::tuple_size_v<TLevelTable> - 1)) == 0);

const TLevelTable& LevelTable() {
    static const TLevelTable table = [] {
        TLevelTable t{};
        const std::array<double, 255>& bounds = LevelBounds();
        for (int i = 0; i < (2 << BucketBits); ++i) {
            const std::int32_t start = (std::int32_t(i) << BucketShift) - TableBias;
            const std::uint8_t level = start < 0 ? 0
                                       : start >= FixedOne
                                           ? 255
                                           : LevelOfLinear(double(start) / FixedOne);
            std::int32_t next = InBucket + 1;
            if (start >= 0 && level < 255)
                next = std::min(next, std::int32_t(std::ceil(bounds[level] * FixedOne)) - start);
            t[i] = std::uint32_t(next) << 8 | level;
        }
        return t;
    }();
    return table;
}

// The level of a lane: linear light in fixed point, lifted by TableBias.
inline std::uint32_t LevelOfFixed(std::uint64_t lane, const TLevelTable& t) {
    const std::uint32_t v = std::uint32_t(lane & LaneMask);
    // The mask costs nothing and keeps the lookup inside the table whatever
    // the sum; the matrices' sums never leave it.
    const std::uint32_t entry = t[(v >> BucketShift) & (t.size() - 1)];
    return (entry & 0xFF) + std::uint32_t((v & InBucket) >= (entry >> 8));
}

} // namespace

QString VisionKeyword(TVision vision) {
    switch (vision) {
    case TVision::Normal: return QStringLiteral("normal");
    case TVision::Protan: return QStringLiteral("protan");
    case TVision::Deutan: return QStringLiteral("deutan");
    case TVision::Tritan: return QStringLiteral("tritan");
    case TVision::Achroma: return QStringLiteral("achroma");
    }
    return {};
}

std::optional<TVision> VisionOfKeyword(QStringView word) {
    for (const TVision vision :
         {TVision::Normal, TVision::Protan, TVision::Deutan, TVision::Tritan, TVision::Achroma})
        if (word == VisionKeyword(vision))
            return vision;
    return std::nullopt;
}

QString VisionName(TVision vision) {
    switch (vision) {
    case TVision::Normal: return QStringLiteral("normal vision");
    case TVision::Achroma: return QStringLiteral("achromatopsia");
    default: return VisionKeyword(vision);
    }
}

TMatrix VisionMatrix(TVision vision, double severity) {
    const double s = Clamped(severity);
    if (vision == TVision::Normal || s == 0)
        return Identity;
    if (vision == TVision::Achroma)
        return s == 1 ? GreyMatrix() : Blend(Identity, GreyMatrix(), s);
    const TRows& rows = vision == TVision::Protan   ? ProtanRows
                        : vision == TVision::Deutan ? DeutanRows
                                                    : TritanRows;
    const double x = s * 10;
    const int k = std::min(int(x), 9);
    return Blend(rows[k], rows[k + 1], x - k);
}

TCoords SeenSrgb(const TCoords& encoded, TVision vision, double severity) {
    const TCoords linear = Multiply(VisionMatrix(vision, severity), SrgbToLinear(encoded));
    return LinearToSrgb(ClampedToGamut(linear));
}

TRgb SeenAs(TRgb color, TVision vision, double severity) {
    const TCoords levels = {LinearLevel(color.Red), LinearLevel(color.Green),
                            LinearLevel(color.Blue)};
    const TCoords linear = ClampedToGamut(Multiply(VisionMatrix(vision, severity), levels));
    return {LevelOfLinear(linear[0]), LevelOfLinear(linear[1]), LevelOfLinear(linear[2])};
}

TVisionFilter::TVisionFilter(TVision vision, double severity)
    : grey_(vision == TVision::Achroma && Clamped(severity) == 1) {
    const TMatrix m = VisionMatrix(vision, severity);
    for (int c = 0; c < 3; ++c)
        for (int level = 0; level < 256; ++level) {
            std::int64_t lanes = 0;
            for (int out = 0; out < 3; ++out) {
                const std::int64_t share =
                    std::llround(m[out][c] * LinearLevel(std::uint8_t(level)) * FixedOne) +
                    (c == 0 ? TableBias : 0);
                lanes += share * (std::int64_t(1) << (LaneBits * (2 - out)));
            }
            shares_[c][level] = lanes;
        }
    // Every row of the paper's table, and so every blend of two, keeps a
    // channel between -0.25 and 1.3: well inside the level table's reach.
    for (int out = 0; out < 3; ++out) {
        double least = 0;
        double most = 0;
        for (int c = 0; c < 3; ++c)
            (m[out][c] < 0 ? least : most) += m[out][c];
        Q_ASSERT(least > -0.5 && most < 1.5);
    }
}

TRgb TVisionFilter::Seen(TRgb color) const {
    const std::uint32_t argb = ArgbOf(color);
    std::uint32_t seen = 0;
    Filter(&argb, &seen, 1);
    return RgbOfArgb(seen);
}

void TVisionFilter::Filter(const std::uint32_t* in, std::uint32_t* out, std::size_t count) const {
    const TLevelTable& t = LevelTable();
    // A screen is mostly runs of one colour (a page's background, a chart's
    // bars): a pixel like the one before it takes its result.
    std::uint32_t lastIn = 0;
    std::uint32_t lastOut = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = in[i];
        if (i > 0 && ((p ^ lastIn) & 0xFFFFFFu) == 0) {
            out[i] = (p & 0xFF000000u) | lastOut;
            continue;
        }
        const std::uint64_t sum = std::uint64_t(shares_[0][p >> 16 & 0xFF]) +
                                  std::uint64_t(shares_[1][p >> 8 & 0xFF]) +
                                  std::uint64_t(shares_[2][p & 0xFF]);
        lastIn = p;
        if (grey_) {
            lastOut = LevelOfFixed(sum, t) * 0x010101u;
        } else {
            lastOut = LevelOfFixed(sum >> 2 * LaneBits, t) << 16 |
                      LevelOfFixed(sum >> LaneBits, t) << 8 | LevelOfFixed(sum, t);
        }
        out[i] = (p & 0xFF000000u) | lastOut;
    }
}

namespace {

struct TLevel {
    double Least;
    const char16_t* Name;
};

// The most demanding level that value meets; none below the lowest.
const TLevel* TopLevel(double value, std::initializer_list<TLevel> levels) {
    for (const TLevel& level : levels)
        if (value >= level.Least)
            return &level;
    return nullptr;
}

} // namespace

TSeenPair SeenPair(TRgb text, TRgb background, TVision vision, double severity) {
    TSeenPair seen;
    seen.Vision = vision;
    seen.Text = SeenAs(text, vision, severity);
    seen.Background = SeenAs(background, vision, severity);
    seen.Ratio = ContrastRatio(seen.Text, seen.Background);
    seen.Lc = ApcaContrast(seen.Text, seen.Background);
    QString name = VisionName(vision);
    name[0] = name[0].toUpper();
    seen.Line = name + u": "_s + CodeOf(seen.Text) + u" on "_s + CodeOf(seen.Background) + u": "_s +
                RatioLevelsText(seen.Ratio);
    seen.ApcaLine = name + u": "_s + ApcaLcText(seen.Lc);

    QStringList missed;
    const std::initializer_list<TLevel> wcag = {
        {WcagAAA, u"AAA"}, {WcagAA, u"AA"}, {WcagLargeAA, u"AA large"}};
    if (const TLevel* met = TopLevel(ContrastRatio(text, background), wcag);
        met && seen.Ratio < met->Least)
        missed << QString::fromUtf16(met->Name);
    const std::initializer_list<TLevel> apca = {{90, u"Lc 90"}, {75, u"Lc 75"}, {60, u"Lc 60"},
                                                {45, u"Lc 45"}, {30, u"Lc 30"}, {15, u"Lc 15"}};
    if (const TLevel* met = TopLevel(std::abs(ApcaContrast(text, background)), apca);
        met && std::abs(seen.Lc) < met->Least)
        missed << QString::fromUtf16(met->Name);
    if (!missed.isEmpty())
        seen.Warning = u"Warning: "_s + VisionName(vision) + u" misses "_s +
                       missed.join(u" and "_s) + u", which normal vision passes"_s;
    return seen;
}

std::vector<TLookAlike> LookAlikes(const std::vector<TRgb>& colors) {
    constexpr std::array<TVision, 5> visions = {TVision::Normal, TVision::Protan, TVision::Deutan,
                                                TVision::Tritan, TVision::Achroma};
    const std::size_t n = colors.size();
    // Each colour's OKLab as each vision sees it, once.
    std::vector<std::array<TCoords, visions.size()>> seen(n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t v = 0; v < visions.size(); ++v) {
            const TRgb rgb = SeenAs(colors[i], visions[v], 1);
            seen[i][v] = LinearSrgbToOklab(
                {LinearLevel(rgb.Red), LinearLevel(rgb.Green), LinearLevel(rgb.Blue)});
        }
    std::vector<TLookAlike> found;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            TLookAlike pair{int(i), int(j), {}};
            for (std::size_t v = 0; v < visions.size(); ++v) {
                const TCoords& a = seen[i][v];
                const TCoords& b = seen[j][v];
                const double d = std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
                if (d < LookAlikeDeltaE)
                    pair.Seen.emplace_back(visions[v], d);
            }
            if (!pair.Seen.empty())
                found.push_back(std::move(pair));
        }
    return found;
}
