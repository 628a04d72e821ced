#pragma once

// The pointer in a window's device pixels. Qt gives the pointer in logical
// pixels, and its positions arrive rounded to whole ones: on a screen
// scaled by 2 every other device pixel has no logical position at all.
// Where the platform can say where its pointer is, it is asked directly.

#include <QPoint>
#include <qwindowdefs.h>

#include <optional>

// Whether the platform says where its pointer is in device pixels (X11).
bool DevicePointerAvailable();

// Where the pointer's hot spot is, in device pixels from the top left of
// window, which need not be shown (a widget's winId() makes its native
// window where there is none yet). Empty where the platform does not say,
// or where the pointer is on another X screen than window.
std::optional<QPoint> PointerInDevicePixels(WId window);

// Puts the pointer's hot spot on a device pixel of window. False where the
// platform has no such move; the caller then moves it in logical pixels.
bool MovePointerToDevicePixel(WId window, QPoint pixel);
