#include "picker/PickScreenColor.h"

#include "picker/ScreenPicker.h"
#include "platform/Application.h"
#include "platform/DisplayPlatform.h"
#ifdef TINTORA_SCREEN_PORTAL
#include "picker/PortalColorPick.h"
#endif

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// The picking under way, if any.
QPointer<QObject> active;

void Unavailable() {
    ShowMessage(PickingUnavailableText());
}

// Ends a picking: the object goes once the signal that ended it is done.
template <class Picker> void Adopt(Picker* picker, std::function<void(QRgb)> picked) {
    active = picker;
    QObject::connect(picker, &Picker::Picked, picker, [picker, picked](QRgb rgb) {
        picker->deleteLater();
        picked(rgb);
    });
    QObject::connect(picker, &Picker::Cancelled, picker, [picker] { picker->deleteLater(); });
}

#ifdef TINTORA_SCREEN_PORTAL
void AskPortal(QWidget* window, std::function<void(QRgb)> picked) {
    auto* portal = new TPortalColorPick(QDBusConnection::sessionBus());
    Adopt(portal, std::move(picked));
    QObject::connect(portal, &TPortalColorPick::Unavailable, portal, [portal] {
        portal->deleteLater();
        Unavailable();
    });
    // The portal places its picker's dialogs over the asking window, which
    // it knows only by an X11 id (a native Wayland handle needs an exported
    // surface, which Qt's public API does not give).
    QString parent;
    if (window && QGuiApplication::platformName() == QLatin1String("xcb"))
        parent = QStringLiteral("x11:%1").arg(window->window()->winId(), 0, 16);
    portal->Start(parent);
}
#endif

} // namespace

QString PickingUnavailableText() {
    return QStringLiteral("Picking a colour from the screen is not available in this session.");
}

void PickScreenColor(QWidget* window, std::function<void(QRgb)> picked) {
    if (active)
        return;
    if (IsWaylandSession() || QGuiApplication::platformName().startsWith(u"wayland")) {
#ifdef TINTORA_SCREEN_PORTAL
        AskPortal(window, std::move(picked));
#else
        Q_UNUSED(window);
        Unavailable();
#endif
        return;
    }
    std::vector<TScreenShot> shots = GrabScreens();
    if (shots.empty()) {
        Unavailable();
        return;
    }
    auto* picker = new TScreenPicker(std::move(shots));
    Adopt(picker, std::move(picked));
    picker->Start(QCursor::pos());
}
