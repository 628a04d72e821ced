#include "picker/PixelGeometry.h"

#include <algorithm>
#include <cmath>

QSize MagnifierSize() {
    return {MagnifierSpan * MagnifierZoom + 2,
            MagnifierSpan * MagnifierZoom + MagnifierCodeStripHeight + 2};
}

int MagnifiedSpan(int sampleSize) {
    // Two pixels each side of the square; sample sizes are odd, and so the
    // span stays.
    return std::max(MagnifierSpan, sampleSize + 4);
}

int MagnifiedZoom(int sampleSize) {
    return MagnifierSpan * MagnifierZoom / MagnifiedSpan(sampleSize);
}

QPoint DevicePixelAt(QPointF logical, QSize logicalSize, QSize grabSize) {
    if (logicalSize.isEmpty() || grabSize.isEmpty())
        return {};
    const auto axis = [](qreal at, int logicalLength, int grabLength) {
        const qreal scale = qreal(grabLength) / logicalLength;
        const int pixel = int(std::floor(at * scale));
        return std::clamp(pixel, 0, grabLength - 1);
    };
    return {axis(logical.x(), logicalSize.width(), grabSize.width()),
            axis(logical.y(), logicalSize.height(), grabSize.height())};
}

QPoint LogicalPointOn(QPoint device, QSize logicalSize, QSize grabSize) {
    if (logicalSize.isEmpty() || grabSize.isEmpty())
        return {};
    // The first logical point whose pixel is this one; with a fractional
    // scale a pixel may have none of its own, and the nearest one is taken.
    const auto axis = [](int pixel, int logicalLength, int grabLength) {
        const qreal scale = qreal(grabLength) / logicalLength;
        const int at = int(std::ceil(pixel / scale));
        return std::clamp(at, 0, logicalLength - 1);
    };
    return {axis(device.x(), logicalSize.width(), grabSize.width()),
            axis(device.y(), logicalSize.height(), grabSize.height())};
}

QRect MagnifierRect(QPoint pointer, QSize viewSize) {
    const QSize size = MagnifierSize();
    const auto axis = [](int at, int length, int viewLength) {
        const int after = at + MagnifierPointerGap;
        if (after + length <= viewLength)
            return after;
        const int before = at - MagnifierPointerGap - length;
        if (before >= 0)
            return before;
        // Neither side has room (a screen smaller than the magnifier):
        // keep as much of it in view as there is.
        return std::max(0, viewLength - length);
    };
    return {QPoint(axis(pointer.x(), size.width(), viewSize.width()),
                   axis(pointer.y(), size.height(), viewSize.height())),
            size};
}
