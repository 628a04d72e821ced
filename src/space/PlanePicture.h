#pragma once

// The picture of the colour space window's plane: OKLCH at one hue, chroma
// from 0 at the left edge to MostChroma at the right edge, lightness from 0
// at the bottom edge to 1 at the top, drawn in device pixels. Each pixel
// inside sRGB shows its own 8-bit colour; one inside Display P3 only shows
// the sRGB colour it maps to, dimmed towards PlainBackground and hatched
// with it; one beyond Display P3 is PlainBackground. The sRGB boundary is a
// solid line, the Display P3 boundary a dashed one, both black or white,
// whichever stands out from the pixel under them. The contrast lines
// against a background run where the 8-bit colour changes between passing
// and missing, on the passing side, across the whole plane: every pixel has
// an 8-bit colour (the one a click there sets), beyond the gamuts too.

#include "model/ColorVision.h"
#include "model/OklchGamut.h"
#include "model/Rgb.h"

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

inline constexpr double MostChroma = 0.4;
// The neutral grey where the plane has no colour to show.
inline constexpr TRgb PlainBackground = {0xF0, 0xF0, 0xF0};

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

// A level the plane draws a contrast line for: a WCAG 2 ratio or an APCA
// Lc, with its label ("4.5:1", "Lc 60").
struct TContrastLevel {
    bool Apca = false;
    double Level = 0;
    QString Label;
};
// WCAG 2 at 3, 4.5 and 7, then APCA at Lc 45, 60, 75 and 90.
const std::vector<TContrastLevel>& ContrastLevels();
// Whether text in this colour on the background meets the level: the WCAG
// ratio at or above it, or APCA's Lc at or above it in size, whichever the
// polarity of the pair.
bool PassesLevel(TRgb text, TRgb background, const TContrastLevel& level);

// What the plane's pixels are, row by row from the top, before anything is
// drawn: each pixel's 8-bit colour (RgbOfOklch of its centre), its gamut
// (GamutOf of its centre) and, with a background, the levels it passes
// (bit i for ContrastLevels()[i]); and each row's largest chroma inside
// sRGB and inside Display P3.
struct TPlanePixels {
    QSize Size;
    double Hue = 0;
    std::optional<TRgb> Background;
    std::vector<TRgb> Colors;
    std::vector<TGamut> Gamuts;
    std::vector<std::uint8_t> Passes;
    std::vector<double> SrgbChroma;
    std::vector<double> DisplayP3Chroma;

    int IndexOf(int x, int y) const { return y * Size.width() + x; }
};
TPlanePixels ClassifyPlane(const TPlaneRequest& request);
QImage PaintPlane(const TPlanePixels& pixels);

// Whether the pixel lies on the line of ContrastLevels()[level]: it passes
// the level and a pixel beside it (left, right, above or below) misses it.
bool OnContrastLine(const TPlanePixels& pixels, int x, int y, int level);

// Where to label each contrast line, in device pixels: for each level, on
// each side of the background's lightness that the line reaches, the
// centre of its pixel nearest the plane's left edge (the greys, where the
// lines lie furthest apart). None without a background.
struct TContrastLine {
    QString Label;
    QPointF Place;
};
std::vector<TContrastLine> ContrastLines(const TPlanePixels& pixels);

// A picture of the window's as a colour vision deficiency sees it, at a
// severity from 0 to 1; normal vision gives the picture back as it is.
QImage SeenPicture(QImage picture, TVision vision, double severity);
