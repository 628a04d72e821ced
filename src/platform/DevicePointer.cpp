#include "DevicePointer.h"

#include "QtXcb.h"

#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>
#include <limits>

namespace {

std::uint32_t XWindowOf(QWidget& window) {
    // Makes the native window where it does not exist yet; its place is the
    // widget's, shown or not.
    return std::uint32_t(window.winId());
}

} // namespace

bool DevicePointerAvailable() {
    return QtXcbConnection() && XcbLibrary();
}

std::optional<QPoint> PointerInDevicePixels(QWidget& window) {
    TXcbConnection* connection = QtXcbConnection();
    const TXcbLibrary* xcb = XcbLibrary();
    if (!connection || !xcb)
        return std::nullopt;
    TXcbPointerReply* reply = xcb->QueryPointerReply(
        connection, xcb->QueryPointer(connection, XWindowOf(window)), nullptr);
    if (!reply)
        return std::nullopt;
    std::optional<QPoint> pointer;
    // On another X screen the server gives no position in this window.
    if (reply->sameScreen)
        pointer = QPoint(reply->windowX, reply->windowY);
    std::free(reply);
    return pointer;
}

bool MovePointerToDevicePixel(QWidget& window, QPoint pixel) {
    TXcbConnection* connection = QtXcbConnection();
    const TXcbLibrary* xcb = XcbLibrary();
    constexpr int limit = std::numeric_limits<std::int16_t>::max();
    if (!connection || !xcb || pixel.x() < 0 || pixel.y() < 0 || pixel.x() > limit ||
        pixel.y() > limit)
        return false;
    xcb->WarpPointer(connection, 0, XWindowOf(window), 0, 0, 0, 0, std::int16_t(pixel.x()),
                     std::int16_t(pixel.y()));
    xcb->Flush(connection);
    return true;
}
