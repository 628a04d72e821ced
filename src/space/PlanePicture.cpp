#include "space/PlanePicture.h"

#include <algorithm>

TOklch PointAt(QSize size, QPointF place, double hue) {
    const double x = std::clamp(place.x() / std::max(1, size.width()), 0.0, 1.0);
    const double y = std::clamp(place.y() / std::max(1, size.height()), 0.0, 1.0);
    return {1 - y, x * MostChroma, hue};
}

QPointF PlaceOf(QSize size, const TOklch& point) {
    return {point.Chroma / MostChroma * size.width(), (1 - point.Lightness) * size.height()};
}

QImage PaintPlane(const TPlaneRequest& request) {
    QImage picture(request.Size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < request.Size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < request.Size.width(); ++x) {
            const TOklch point = PointAt(request.Size, QPointF(x + 0.5, y + 0.5), request.Hue);
            if (GamutOf(point) != TGamut::Srgb)
                continue;
            const TRgb rgb = RgbOfOklch(point);
            line[x] = qRgb(rgb.Red, rgb.Green, rgb.Blue);
        }
    }
    return picture;
}
