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

// The picking under way, if any; cleared as soon as it ends, so that the
// next F7 need not wait for the object's deferred deletion.
QPointer<QObject> active;

void End(QObject* picker) {
    if (active == picker)
        active = nullptr;
    picker->deleteLater();
}

void Unavailable() {
    ShowMessage(PickingUnavailableText());
}

// The object goes once the signal that ended the picking is done.
template <class Picker> void Adopt(Picker* picker, std::function<void(QRgb)> picked) {
    active = picker;
    QObject::connect(picker, &Picker::Picked, picker, [picker, picked](QRgb rgb) {
        End(picker);
        picked(rgb);
    });
    QObject::connect(picker, &Picker::Cancelled, picker, [picker] { End(picker); });
}

#ifdef TINTORA_SCREEN_PORTAL
void AskPortal(QWidget* window, std::function<void(QRgb)> picked) {
    auto* portal = new TPortalColorPick(QDBusConnection::sessionBus());
    Adopt(portal, std::move(picked));
    QObject::connect(portal, &TPortalColorPick::Unavailable, portal, [portal] {
        End(portal);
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
    // The picker took the keyboard from the window that asked; when it is
    // gone the keyboard goes back there, ready for the next F7.
    QPointer<QWidget> asking = window ? window->window() : nullptr;
    const auto giveBack = [asking] {
        if (asking)
            asking->activateWindow();
    };
    QObject::connect(picker, &TScreenPicker::Picked, picker, giveBack);
    QObject::connect(picker, &TScreenPicker::Cancelled, picker, giveBack);
    Adopt(picker, std::move(picked));
    picker->Start(QCursor::pos());
}
