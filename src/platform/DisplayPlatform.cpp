#include "DisplayPlatform.h"

#include <QtGlobal>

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
