/*
 * Checks at build time that Qt has xcb and at run time that it is in use, then lends Qt's
 * connection.
 */
#include "platform/QtXcb.h"

#include <QGuiApplication>

TXcbConnection* QtXcbConnection() {
#if defined(QT_FEATURE_xcb) && QT_CONFIG(xcb)
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? reinterpret_cast<TXcbConnection*>(x11->connection()) : nullptr;
#else
    return nullptr;
#endif
}
