#pragma once

// Where the screen picker's magnifier stands and which grabbed pixel lies
// under the pointer. Kept apart from the widgets so that the arithmetic of
// scaled screens can be checked on its own.

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

// Grabbed pixels across the magnifier: odd, so that one sits in the middle.
constexpr int MagnifierSpan = 15;
// Logical pixels per grabbed pixel; a scaled screen magnifies further.
constexpr int MagnifierZoom = 10;
// The strip under the magnified pixels that shows the code.
constexpr int MagnifierCodeStripHeight = 20;
// Space between the pointer and the magnifier, so that the pointer's own
// shape never hides the magnified pixels.
constexpr int MagnifierPointerGap = 24;

// Grabbed pixels across the magnifier for a sample square of the given
// side: the usual span, or more where the square would fill it, so that a
// ring of pixels round the square always shows; and the logical pixels each
// takes then, so that the magnified pixels stay within the usual area.
int MagnifiedSpan(int sampleSize);
int MagnifiedZoom(int sampleSize);

// The magnifier's outer size: the magnified pixels, the code strip and a
// one-pixel frame round both.
QSize MagnifierSize();

// The grabbed pixel under a point of a view. The view covers one screen in
// logical pixels; the grab holds that screen's real pixels, so the scale
// comes from the two sizes, not from a ratio the screen may round. Points
// outside the view give the nearest pixel on its edge.
QPoint DevicePixelAt(QPointF logical, QSize logicalSize, QSize grabSize);

// A logical point that lies on the given grabbed pixel, for putting the
// pointer back over it.
QPoint LogicalPointOn(QPoint device, QSize logicalSize, QSize grabSize);

// The magnifier beside the pointer: below and to the right, switched to the
// other side of the pointer on each axis where it would leave the view.
QRect MagnifierRect(QPoint pointer, QSize viewSize);
