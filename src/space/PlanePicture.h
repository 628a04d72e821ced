#pragma once

// The picture of the colour space window's plane: OKLCH at one hue, chroma
// from 0 at the left edge to MostChroma at the right edge, lightness from 0
// at the bottom edge to 1 at the top, drawn in device pixels. Each pixel
// inside sRGB shows its own 8-bit colour; one inside Display P3 only is
// told apart from those; one beyond Display P3 is plain background. The
// sRGB boundary is a line, the Display P3 boundary a dashed one, and the
// contrast lines against a background run where the 8-bit colour changes
// between passing and missing.

#include "model/OklchGamut.h"
#include "model/Rgb.h"

#include <QImage>
#include <QPointF>
#include <QSize>

#include <optional>

inline constexpr double MostChroma = 0.4;

struct TPlaneRequest {
    QSize Size; // in device pixels
    double Hue = 0;
    // The pair's background, against which the plane's colours are text;
    // none draws no contrast lines.
    std::optional<TRgb> Background;
};

QImage PaintPlane(const TPlaneRequest& request);

// The point of the plane at a place in device pixels from its top left
// (the centre of a pixel is at +0.5), and back. Places outside the plane
// give the nearest point on its edge.
TOklch PointAt(QSize size, QPointF place, double hue);
QPointF PlaceOf(QSize size, const TOklch& point);
