#include "DisplayPlatform.h"

#include "XcbLibrary.h"
#include "model/TerminalLine.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
#define TINTORA_X11_DESKTOP
#endif

QByteArray PreferredQtPlatform(const std::function<QByteArray(const char*)>& environment) {
    if (!environment("QT_QPA_PLATFORM").isEmpty())
        return {};
    if (IsWaylandSession(environment) && !environment("DISPLAY").isEmpty())
        return "xcb";
    return {};
}

namespace {
QByteArray SystemEnvironment(const char* name) {
    return qgetenv(name);
}
} // namespace

bool IsWaylandSession(const std::function<QByteArray(const char*)>& environment) {
    return !environment("WAYLAND_DISPLAY").isEmpty() ||
           environment("XDG_SESSION_TYPE") == "wayland";
}

bool IsWaylandSession() {
    return IsWaylandSession(SystemEnvironment);
}

void ChooseQtPlatform() {
    const QByteArray platform = PreferredQtPlatform(SystemEnvironment);
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}

const char* const NoDisplayMessage =
    "Tintora needs a graphical session (X11, or Wayland with XWayland), "
    "and neither DISPLAY nor WAYLAND_DISPLAY is set.\n";

bool HasDisplay(const std::function<QByteArray(const char*)>& environment) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    return !environment("QT_QPA_PLATFORM").isEmpty() || !environment("DISPLAY").isEmpty() ||
           !environment("WAYLAND_DISPLAY").isEmpty();
#else
    Q_UNUSED(environment);
    return true;
#endif
}

bool HasDisplay() {
    return HasDisplay(SystemEnvironment);
}

namespace {
// The display Qt will open, when it will use X11: its own platform choice
// falls on X11 wherever DISPLAY is set and no other platform is chosen
// (in a Wayland session, ChooseQtPlatform has made that choice already).
QByteArray X11DisplayToOpen() {
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    if (!chosen.isEmpty() && !chosen.startsWith("xcb"))
        return {};
    return qgetenv("DISPLAY");
}
} // namespace

bool DisplayReachable() {
#ifdef TINTORA_X11_DESKTOP
    const QByteArray display = X11DisplayToOpen();
    if (display.isEmpty())
        return true;
    const TXcbLibrary* xcb = XcbLibrary();
    if (!xcb)
        return true; // Qt will say what is missing.
    TXcbConnection* connection = xcb->Connect(display.constData(), nullptr);
    const bool reachable = xcb->ConnectionHasError(connection) == 0;
    xcb->Disconnect(connection);
    return reachable;
#else
    return true;
#endif
}

QByteArray UnreachableDisplayMessage() {
    const QString display = OneTerminalLine(QString::fromLocal8Bit(X11DisplayToOpen()));
    return (QStringLiteral("Tintora cannot open the X11 display \"") + display +
            QStringLiteral("\" named in DISPLAY: the X server is not running there, or does not "
                           "let this user in."))
               .toLocal8Bit() +
           '\n';
}
