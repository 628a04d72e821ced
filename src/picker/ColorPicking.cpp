#include "picker/ColorPicking.h"

#include "picker/PicturePicker.h"
#include "platform/Application.h"
#include "platform/DisplayPlatform.h"
#ifdef TINTORA_SCREEN_PORTAL
#include "picker/PortalPicker.h"
#endif

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

QString PickingUnavailableText() {
    return QStringLiteral("Picking a colour from the screen is not available in this session.");
}

TColorPicking::TColorPicking(QWidget* window, std::function<void(TRgb)> picked)
    : window_(window ? window->window() : nullptr), picked_(std::move(picked)) {}

TColorPicking* TColorPicking::Start(QWidget* window, const TPictures& pictures,
                                    std::function<void(TRgb)> picked) {
    auto* picking = new TColorPicking(window, std::move(picked));
    if (IsWaylandSession() || QGuiApplication::platformName().startsWith(u"wayland"))
        picking->AskPortal();
    else
        picking->ShowPictures(pictures);
    return picking;
}

void TColorPicking::ShowPictures(const TPictures& pictures) {
    std::vector<TScreenShot> shots = GrabScreens();
    if (shots.empty()) {
        Unavailable();
        return;
    }
    pictures_ = &pictures();
    connect(pictures_.data(), &TPicturePicker::Picked, this, [this](TRgb color) { End(color); });
    connect(pictures_.data(), &TPicturePicker::Cancelled, this, [this] { End(std::nullopt); });
    pictures_->Start(std::move(shots), QCursor::pos());
}

void TColorPicking::AskPortal() {
#ifdef TINTORA_SCREEN_PORTAL
    // A child, so that it goes with the picking.
    auto* portal = new TPortalPicker(QDBusConnection::sessionBus(), this);
    connect(portal, &TPortalPicker::Picked, this, [this](TRgb color) { End(color); });
    connect(portal, &TPortalPicker::Cancelled, this, [this] { End(std::nullopt); });
    connect(portal, &TPortalPicker::Unavailable, this, [this] { Unavailable(); });
    // The portal places its picker's dialogs over the asking window, which
    // it knows only by an X11 id (a native Wayland handle needs an exported
    // surface, which Qt's public API does not give).
    QString parent;
    if (window_ && QGuiApplication::platformName() == QLatin1String("xcb"))
        parent = QStringLiteral("x11:%1").arg(window_->winId(), 0, 16);
    portal->Start(parent);
#else
    Unavailable();
#endif
}

void TColorPicking::Unavailable() {
    End(std::nullopt);
    // The box runs an event loop of its own, which may delete this picking
    // while its caller still holds it: it opens once the picking is over.
    QMetaObject::invokeMethod(
        qApp, [] { ShowMessage(PickingUnavailableText()); }, Qt::QueuedConnection);
}

void TColorPicking::End(std::optional<TRgb> picked) {
    if (ended_)
        return;
    ended_ = true;
    // The picture windows serve the next picking; this one hears no more.
    if (pictures_) {
        disconnect(pictures_.data(), nullptr, this, nullptr);
        // They took the keyboard from the window that asked; it goes back
        // there, ready for the next F7.
        if (window_)
            window_->activateWindow();
    }
    if (picked && picked_)
        picked_(*picked);
    Q_EMIT Ended();
    deleteLater();
}
