/*
 * Turns one hue of OKLCH into a picture in two stages: ClassifyPlane works out colour, gamut and
 * passed contrast levels for each pixel, and PaintPlane draws from those arrays. A contrast line
 * is not stored anywhere; LinesOn finds it from the pass bits of neighbouring pixels, for the
 * painting and for the label places alike. The order of ContrastLevels ties the parts together,
 * since one index picks a bit in Passes, a colour in LineColors and a label. SeenPicture works on
 * a finished picture and leaves the classified pixels alone.
 */
#include "space/PlanePicture.h"

#include "model/ColorReport.h"
#include "model/PairContrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The lines' colours, one per level in ContrastLevels' order: warm for
// WCAG, cool for APCA, darker for a stricter level.
constexpr std::array<TRgb, 7> LineColors = {
    TRgb{0xFF, 0x9F, 0x1C}, TRgb{0xE0, 0x4E, 0x16}, TRgb{0x9E, 0x1B, 0x32}, TRgb{0x4D, 0xD0, 0xE1},
    TRgb{0x1E, 0x88, 0xE5}, TRgb{0x3F, 0x3C, 0xC8}, TRgb{0x7B, 0x1F, 0xA2}};

// Seen at a glance: WCAG's lines are solid, APCA's dotted, Display P3's
// boundary dashed and the hatching of the P3-only area a diagonal of its
// own, each by the pixel's place so that the pattern needs no path.
bool InDotGap(int x, int y) {
    // Two pixels drawn, two left out: in row 0 columns 0 and 1 are drawn and 2 and 3 are the gap,
    // and each row down shifts this by one.
    return (x + y) % 4 >= 2;
}
bool InDashGap(int x, int y) {
    return (x + y) % 8 >= 5;
}
bool OnHatch(int x, int y) {
    // Below the diagonal x - y is negative, which a test for zero allows: x 0 and y 6 give -6 % 6
    // == 0.
    return (x - y) % 6 == 0;
}

// Halfway to PlainBackground, with a half rounded up: a channel at 0 becomes 120, one at 255
// becomes (255 + 240 + 1) / 2 = 248.
TRgb Dimmed(TRgb color) {
    const auto half = [](int c, int b) { return std::uint8_t((c + b + 1) / 2); };
    return {half(color.Red, PlainBackground.Red), half(color.Green, PlainBackground.Green),
            half(color.Blue, PlainBackground.Blue)};
}

// Black or white, whichever differs more from what lies under the line.
QRgb BoundaryOver(QRgb under) {
    return ContrastRatio(RgbOfArgb(under), TRgb{0, 0, 0}) >=
                   ContrastRatio(RgbOfArgb(under), TRgb{255, 255, 255})
               ? qRgb(0, 0, 0)
               : qRgb(255, 255, 255);
}

// The levels a colour passes, remembered by colour: along a row the same
// 8-bit colour comes back again and again, and APCA costs powers.
class TPassCache {
public:
    explicit TPassCache(TRgb background) : Background(background), Keys(Slots, 0) {
        Values.resize(Slots);
    }

    std::uint8_t Of(TRgb color) {
        // The bit set here keeps every key from being 0, the mark of an empty slot; otherwise a
        // colour with the value 0 would seem stored before it was computed.
        const std::uint32_t key = 0x1000000u | std::uint32_t(ColorOf(color));
        // The product wraps at 32 bits and the shift leaves its top 14, already 0 to 16383, so the
        // shift has to follow if Slots changes.
        const std::size_t slot = (key * 2654435761u >> 18) % Slots;
        if (Keys[slot] != key) {
            // A collision replaces the older colour. As the whole key is compared, it costs
            // another Compute but cannot return a different colour's levels.
            Keys[slot] = key;
            Values[slot] = Compute(color);
        }
        return Values[slot];
    }

private:
    static constexpr std::size_t Slots = 1 << 14;

    std::uint8_t Compute(TRgb color) const {
        // Both measures are taken once and held against all the levels, by the same rule as
        // PassesLevel. A ratio of 5 with an Lc of 65 sets bits 0, 1, 3 and 4, which makes 27.
        const double ratio = ContrastRatio(color, Background);
        const double lc = std::abs(ApcaContrast(color, Background));
        std::uint8_t passes = 0;
        const std::vector<TContrastLevel>& levels = ContrastLevels();
        for (std::size_t i = 0; i < levels.size(); ++i)
            if ((levels[i].Apca ? lc : ratio) >= levels[i].Level)
                passes |= std::uint8_t(1u << i);
        return passes;
    }

    TRgb Background;
    std::vector<std::uint32_t> Keys;
    std::vector<std::uint8_t> Values;
};

// At a width of 300 a chroma of 0.2 falls in column 150. MostChroma itself gives 300, one past the
// last column, so a caller has to clip.
int ColumnOf(const TPlanePixels& pixels, double chroma) {
    return int(std::floor(chroma / MostChroma * pixels.Size.width()));
}

// A boundary as one pixel per row at its chroma, joined to the next row's
// by a run along the row, so that it stays unbroken where it runs flat.
template <class Draw>
void DrawBoundary(const TPlanePixels& pixels, const std::vector<double>& chroma, Draw draw) {
    const int width = pixels.Size.width();
    const int height = pixels.Size.height();
    for (int y = 0; y < height; ++y) {
        const int column = ColumnOf(pixels, chroma[y]);
        const int next = y + 1 < height ? ColumnOf(pixels, chroma[y + 1]) : column;
        // The run stops one short of the next row's column, which that row draws itself. From
        // column 10 to a next one of 14 this row draws 10 to 13; to a next one of 6 it draws 7 to
        // 10.
        const int from = std::min(column, next < column ? next + 1 : column);
        const int to = std::max(column, next > column ? next - 1 : column);
        for (int x = std::max(from, 0); x <= std::min(to, width - 1); ++x)
            draw(x, y);
    }
}

// The levels whose lines run through the pixel: those it passes and a
// pixel beside it misses.
std::uint8_t LinesOn(const TPlanePixels& pixels, int x, int y) {
    if (!pixels.Background)
        return 0;
    // With passes 0b011 here and 0b001 beside, the complement has bit 1 set and the result is
    // 0b010: only the 4.5:1 line runs through this pixel.
    const std::uint8_t passes = pixels.Passes[pixels.IndexOf(x, y)];
    std::uint8_t missedBeside = 0;
    const auto beside = [&](int nx, int ny) {
        // A neighbour outside the plane counts as neither passing nor missing, so the picture's
        // edge does not become a line.
        if (nx >= 0 && ny >= 0 && nx < pixels.Size.width() && ny < pixels.Size.height())
            missedBeside |= std::uint8_t(~pixels.Passes[pixels.IndexOf(nx, ny)]);
    };
    beside(x - 1, y);
    beside(x + 1, y);
    beside(x, y - 1);
    beside(x, y + 1);
    return passes & missedBeside;
}

} // namespace

// In a plane of 300 by 300 the place (150, 75) gives lightness 0.75 and chroma 0.2. An empty size
// is divided by as 1 rather than 0.
TOklch PointAt(QSize size, QPointF place, double hue) {
    const double x = std::clamp(place.x() / std::max(1, size.width()), 0.0, 1.0);
    const double y = std::clamp(place.y() / std::max(1, size.height()), 0.0, 1.0);
    return {1 - y, x * MostChroma, hue};
}

// Unlike PointAt this does not clamp: at a width of 300 a chroma of 0.5 lands at x 375, off the
// plane. The hue plays no part.
QPointF PlaceOf(QSize size, const TOklch& point) {
    return {point.Chroma / MostChroma * size.width(), (1 - point.Lightness) * size.height()};
}

// A new level needs a colour at the same index in LineColors, and the pass bits, a std::uint8_t,
// have room for eight levels in all.
const std::vector<TContrastLevel>& ContrastLevels() {
    static const std::vector<TContrastLevel> levels = {
        {false, WcagLargeAA, u"3:1"_s}, {false, WcagAA, u"4.5:1"_s}, {false, WcagAAA, u"7:1"_s},
        {true, 45, u"Lc 45"_s},         {true, 60, u"Lc 60"_s},      {true, 75, u"Lc 75"_s},
        {true, 90, u"Lc 90"_s}};
    return levels;
}

bool PassesLevel(TRgb text, TRgb background, const TContrastLevel& level) {
    // APCA's Lc is negative for light text on a dark background, hence the absolute value.
    if (level.Apca)
        return std::abs(ApcaContrast(text, background)) >= level.Level;
    return ContrastRatio(text, background) >= level.Level;
}

TPlanePixels ClassifyPlane(const TPlaneRequest& request) {
    TPlanePixels pixels;
    // An invalid QSize is -1 by -1, whose product would be a count of 1; raised to 0 by 0 it gives
    // empty arrays and no loops.
    pixels.Size = request.Size.expandedTo(QSize(0, 0));
    pixels.Hue = request.Hue;
    pixels.Background = request.Background;
    const int width = pixels.Size.width();
    const int height = pixels.Size.height();
    const std::size_t count = std::size_t(width) * std::size_t(height);
    pixels.Colors.resize(count);
    pixels.Gamuts.resize(count);
    pixels.Passes.assign(count, 0);
    pixels.SrgbChroma.resize(std::size_t(height));
    pixels.DisplayP3Chroma.resize(std::size_t(height));
    std::optional<TPassCache> passes;
    // The cache is tied to one background, so it lives for this call only and is not built at all
    // when there are no contrast lines.
    if (request.Background)
        passes.emplace(*request.Background);
    for (int y = 0; y < height; ++y) {
        const TOklch start = PointAt(pixels.Size, QPointF(0.5, y + 0.5), request.Hue);
        // Lightness and hue are the same along a row, so the row is set up once and the pixels in
        // it differ by chroma alone.
        const TOklchRow row(start.Lightness, request.Hue);
        pixels.SrgbChroma[y] = row.MaxChromaInSrgb();
        pixels.DisplayP3Chroma[y] = row.MaxChromaInDisplayP3();
        for (int x = 0; x < width; ++x) {
            const int i = pixels.IndexOf(x, y);
            const TOklchRow::TPoint point =
                row.At(PointAt(pixels.Size, QPointF(x + 0.5, y + 0.5), request.Hue).Chroma);
            pixels.Colors[i] = point.Rgb;
            pixels.Gamuts[i] = point.Gamut;
            if (passes)
                pixels.Passes[i] = passes->Of(point.Rgb);
        }
    }
    return pixels;
}

bool OnContrastLine(const TPlanePixels& pixels, int x, int y, int level) {
    // The shift binds tighter than the &, so this tests the one bit of the level.
    return LinesOn(pixels, x, y) & 1u << level;
}

QImage PaintPlane(const TPlanePixels& pixels) {
    const int width = pixels.Size.width();
    const int height = pixels.Size.height();
    QImage picture(pixels.Size, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int i = pixels.IndexOf(x, y);
            switch (pixels.Gamuts[i]) {
            case TGamut::Srgb: line[x] = ArgbOf(pixels.Colors[i]); break;
            case TGamut::DisplayP3Only:
                line[x] = ArgbOf(OnHatch(x, y) ? PlainBackground : Dimmed(pixels.Colors[i]));
                break;
            case TGamut::BeyondDisplayP3: line[x] = ArgbOf(PlainBackground); break;
            }
        }
    }
    const auto pixelAt = [&picture](int x, int y) -> QRgb& {
        return reinterpret_cast<QRgb*>(picture.scanLine(y))[x];
    };
    // The boundaries come after the fill because BoundaryOver reads the pixel it is about to
    // replace; the contrast lines come last and cover both.
    DrawBoundary(pixels, pixels.DisplayP3Chroma, [&](int x, int y) {
        if (!InDashGap(x, y))
            pixelAt(x, y) = BoundaryOver(pixelAt(x, y));
    });
    DrawBoundary(pixels, pixels.SrgbChroma,
                 [&](int x, int y) { pixelAt(x, y) = BoundaryOver(pixelAt(x, y)); });
    if (!pixels.Background)
        return picture;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t on = LinesOn(pixels, x, y);
            // A later, stricter level is drawn over an earlier one.
            for (int level = int(ContrastLevels().size()) - 1; level >= 0; --level)
                if (on & 1u << level) {
                    // In a dot's gap the loop goes on to the milder levels instead of stopping.
                    // Where Lc 60 and 4.5:1 share a pixel, the solid WCAG line shows between the
                    // dots.
                    if (!(ContrastLevels()[level].Apca && InDotGap(x, y))) {
                        pixelAt(x, y) = ArgbOf(LineColors[level]);
                        break;
                    }
                }
        }
    return picture;
}

QImage PaintPlane(const TPlaneRequest& request) {
    return PaintPlane(ClassifyPlane(request));
}

std::vector<TContrastLine> ContrastLines(const TPlanePixels& pixels) {
    std::vector<TContrastLine> lines;
    if (!pixels.Background)
        return lines;
    const double backgroundLightness = OklchOfRgb(*pixels.Background, pixels.Hue).Lightness;
    const std::vector<TContrastLevel>& levels = ContrastLevels();
    for (int level = 0; level < int(levels.size()); ++level) {
        // The leftmost pixel of the line above the background's lightness
        // and the leftmost below it.
        std::array<std::optional<QPoint>, 2> found;
        // Columns are the outer loop, so the first hit on a side is the leftmost one, and the
        // topmost within its column.
        for (int x = 0; x < pixels.Size.width(); ++x)
            for (int y = 0; y < pixels.Size.height(); ++y) {
                const double lightness = 1 - (y + 0.5) / pixels.Size.height();
                // A row exactly at the background's lightness counts as above it.
                auto& side = found[lightness < backgroundLightness ? 1 : 0];
                if (!side && OnContrastLine(pixels, x, y, level))
                    side = QPoint(x, y);
            }
        for (const std::optional<QPoint>& place : found)
            if (place)
                lines.push_back({levels[level].Label, QPointF(place->x() + 0.5, place->y() + 0.5)});
    }
    return lines;
}

QImage SeenPicture(QImage picture, TVision vision, double severity) {
    if (vision == TVision::Normal || picture.isNull())
        return picture;
    // The rows are handled as 32-bit pixels below, so any other format has to be converted first.
    picture = std::move(picture).convertToFormat(QImage::Format_RGB32);
    const TVisionFilter filter(vision, severity);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(picture.scanLine(y));
        // Source and target are the same row, so the filter has to work in place.
        filter.Filter(line, line, std::size_t(picture.width()));
    }
    return picture;
}
