#include "DisplayPlatform.h"

#include <QtGlobal>

QByteArray PreferredQtPlatform(const std::function<QByteArray(const char*)>& environment) {
    if (!environment("QT_QPA_PLATFORM").isEmpty())
        return {};
    const bool wayland =
        !environment("WAYLAND_DISPLAY").isEmpty() || environment("XDG_SESSION_TYPE") == "wayland";
    if (wayland && !environment("DISPLAY").isEmpty())
        return "xcb";
    return {};
}

void ChooseQtPlatform() {
    const QByteArray platform = PreferredQtPlatform([](const char* name) { return qgetenv(name); });
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}
