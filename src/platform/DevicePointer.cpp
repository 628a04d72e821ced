/*
 * Asks the X server for the pointer's place, and moves the pointer, over Qt's own connection;
 * without that connection or the xcb library both calls report failure.
 */
#include "platform/DevicePointer.h"

#include "platform/QtXcb.h"

#include <QGuiApplication>

#include <cstdlib>
#include <limits>

bool DevicePointerAvailable() {
    return QtXcbConnection() && XcbLibrary();
}

std::optional<QPoint> PointerInDevicePixels(WId window) {
    TXcbConnection* connection = QtXcbConnection();
    const TXcbLibrary* xcb = XcbLibrary();
    if (!connection || !xcb)
        return std::nullopt;
    TXcbPointerReply* reply = xcb->QueryPointerReply(
        connection, xcb->QueryPointer(connection, std::uint32_t(window)), nullptr);
    if (!reply)
        return std::nullopt;
    std::optional<QPoint> pointer;
    // On another X screen the server gives no position in this window.
    if (reply->sameScreen)
        pointer = QPoint(reply->windowX, reply->windowY);
    // The reply is the caller's to free; the position has been copied out by now.
    std::free(reply);
    return pointer;
}

bool MovePointerToDevicePixel(WId window, QPoint pixel) {
    TXcbConnection* connection = QtXcbConnection();
    const TXcbLibrary* xcb = XcbLibrary();
    // Coordinates travel as signed 16-bit numbers: 40000 would wrap to -25536, so such a pixel is
    // refused.
    constexpr int limit = std::numeric_limits<std::int16_t>::max();
    if (!connection || !xcb || pixel.x() < 0 || pixel.y() < 0 || pixel.x() > limit ||
        pixel.y() > limit)
        return false;
    xcb->WarpPointer(connection, 0, std::uint32_t(window), 0, 0, 0, 0, std::int16_t(pixel.x()),
                     std::int16_t(pixel.y()));
    // Sends the buffered request now, as no reply is awaited that would push it out.
    xcb->Flush(connection);
    return true;
}
