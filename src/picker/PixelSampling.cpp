#include "picker/PixelSampling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

QRect SampleSquare(QPoint centre, int size, QSize bounds) {
    const int half = std::max(size, 1) / 2;
    const QRect square(centre - QPoint(half, half), QSize(2 * half + 1, 2 * half + 1));
    return square & QRect(QPoint(0, 0), bounds);
}

TRgb SquareMean(const QImage& image, QPoint centre, int size) {
    if (image.isNull())
        return {};
    const QRect square = SampleSquare(centre, size, image.size());
    if (square.isEmpty()) {
        // The pointer is kept on the picture; this is for a caller that
        // did not.
        const QPoint nearest(std::clamp(centre.x(), 0, image.width() - 1),
                             std::clamp(centre.y(), 0, image.height() - 1));
        return RgbOfArgb(image.pixel(nearest));
    }
    if (square.width() == 1 && square.height() == 1)
        return RgbOfArgb(image.pixel(square.topLeft()));
    TLinearMean mean;
    for (int y = square.top(); y <= square.bottom(); ++y)
        for (int x = square.left(); x <= square.right(); ++x)
            mean.Add(RgbOfArgb(image.pixel(x, y)));
    return mean.Mean();
}

std::vector<TCountedColor> RegionColors(const QImage& image, QRect region, int budget) {
    region &= image.rect();
    if (region.isEmpty())
        return {};
    // The grid's step, the same both ways, so that the samples lie evenly
    // over the region whatever its shape.
    const double area = double(region.width()) * region.height();
    const int step = area <= budget ? 1 : int(std::ceil(std::sqrt(area / std::max(budget, 1))));
    const int start = step / 2;
    std::vector<std::uint32_t> samples;
    samples.reserve(std::size_t((region.width() / step + 1) * (region.height() / step + 1)));
    // 32-bit pictures, as every grab is, are read a line at a time; others
    // through QImage's conversion of each pixel.
    const bool direct =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    for (int y = region.top() + std::min(start, region.height() - 1); y <= region.bottom();
         y += step) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = region.left() + std::min(start, region.width() - 1); x <= region.right();
             x += step)
            samples.push_back((direct ? line[x] : image.pixel(x, y)) & 0xFFFFFFu);
    }
    std::sort(samples.begin(), samples.end());
    std::vector<TCountedColor> counted;
    for (std::size_t i = 0; i < samples.size();) {
        std::size_t j = i;
        while (j < samples.size() && samples[j] == samples[i])
            ++j;
        counted.push_back({RgbOfArgb(samples[i]), std::int64_t(j - i)});
        i = j;
    }
    return counted;
}

std::vector<TPaletteColor> RegionPalette(const QImage& image, QRect region, int k) {
    return DominantColors(RegionColors(image, region), k);
}
