#include "DisplayPlatform.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
#include <dlfcn.h>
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
    // Loaded rather than linked: Qt's X11 platform needs this library in
    // any case, and the program needs no X11 headers to build.
    void* xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (!xcb)
        return true; // Qt will say what is missing.
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    const auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
    bool reachable = true;
    if (connect && hasError && disconnect) {
        void* connection = connect(display.constData(), nullptr);
        reachable = hasError(connection) == 0;
        disconnect(connection);
    }
    dlclose(xcb);
    return reachable;
#else
    return true;
#endif
}

QByteArray UnreachableDisplayMessage() {
    return "Tintora cannot open the X11 display \"" + X11DisplayToOpen() +
           "\" named in DISPLAY: the X server is not running there, or does not let this "
           "user in.\n";
}
