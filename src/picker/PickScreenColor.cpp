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

#include <array>
#include <memory>

namespace {

// The picking under way, if any; cleared as soon as it ends, so that the
// next F7 need not wait for the object's deferred deletion.
QPointer<QObject> active;

void Unavailable() {
    ShowMessage(PickingUnavailableText());
}

#ifdef TINTORA_SCREEN_PORTAL
void End(QObject* picker) {
    if (active == picker)
        active = nullptr;
    picker->deleteLater();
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

// Made at the first picking and kept by the asking window: its windows, once
// shown, hold buffers as large as the screens, and the next picking shows
// sooner when it finds them in place.
QPointer<TScreenPicker> screenPicker;

void PickFromPicture(QWidget* window, std::function<void(QRgb)> picked) {
    std::vector<TScreenShot> shots = GrabScreens();
    if (shots.empty()) {
        Unavailable();
        return;
    }
    QWidget* asking = window ? window->window() : nullptr;
    if (!screenPicker)
        screenPicker = new TScreenPicker(asking);
    TScreenPicker* picker = screenPicker;
    active = picker;
    // The picker took the keyboard from the window that asked; when it ends
    // the keyboard goes back there, ready for the next F7.
    auto connections = std::make_shared<std::array<QMetaObject::Connection, 2>>();
    const auto end = [connections, asking = QPointer<QWidget>(asking)] {
        active = nullptr;
        for (QMetaObject::Connection& connection : *connections)
            QObject::disconnect(connection);
        if (asking)
            asking->activateWindow();
    };
    (*connections)[0] =
        QObject::connect(picker, &TScreenPicker::Picked, picker, [end, picked](QRgb rgb) {
            const auto bringIn = picked;
            end();
            bringIn(rgb);
        });
    (*connections)[1] = QObject::connect(picker, &TScreenPicker::Cancelled, picker, end);
    picker->Start(std::move(shots), QCursor::pos());
}

} // namespace

QObject* ActivePicking() {
    return active;
}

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
    PickFromPicture(window, std::move(picked));
}
