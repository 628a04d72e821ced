#include "picker/ColorPicking.h"

#include "picker/PicturePicker.h"
#include "platform/DisplayPlatform.h"
#include "platform/ScreenGrab.h"
#ifdef TINTORA_SCREEN_PORTAL
#include "picker/PortalPicker.h"
#endif

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QString PickingUnavailableText() {
    return QStringLiteral("Picking a colour from the screen is not available in this session.");
}

bool PickingByPortal() {
    return IsWaylandSession() || QGuiApplication::platformName().startsWith(u"wayland");
}

QString NoPictureText() {
    return QStringLiteral("this desktop gives no picture of the screen, only the colour of one "
                          "pixel through its own picker");
}

TColorPicking::TColorPicking(QWidget* window) : window_(window ? window->window() : nullptr) {}

TColorPicking* TColorPicking::Start(QWidget* window, const TPictures& pictures) {
    auto* picking = new TColorPicking(window);
    if (PickingByPortal())
        picking->AskPortal();
    else
        picking->ShowPictures(pictures);
    return picking;
}

void TColorPicking::ShowPictures(const TPictures& pictures) {
    // The X server copies the screens while the windows get ready: on the
    // first picking of a run, with buffers as large as the screens to fill
    // in, the two take about as long. The windows are made before the grab
    // is asked for: making their buffers waits for the server, which would
    // wait for the grab.
    const QList<QScreen*> screens = QGuiApplication::screens();
    pictures_ = &pictures();
    pictures_->Prepare(screens);
    TScreenGrab grab(screens);
    pictures_->BackBuffers();
    std::vector<TScreenShot> shots = GrabScreens(&grab);
    if (shots.empty()) {
        End(TEnd::Unavailable);
        return;
    }
    connect(pictures_.data(), &TPicturePicker::Picked, this,
            [this](TRgb color) { End(TEnd::Picked, color); });
    connect(pictures_.data(), &TPicturePicker::PaletteTaken, this,
            [this](const std::vector<TPaletteColor>& palette) { End(TEnd::Palette, {}, palette); });
    connect(pictures_.data(), &TPicturePicker::Cancelled, this, [this] { End(TEnd::Cancelled); });
    pictures_->Start(std::move(shots), QCursor::pos());
}

void TColorPicking::AskPortal() {
#ifdef TINTORA_SCREEN_PORTAL
    // A child, so that it goes with the picking.
    auto* portal = new TPortalPicker(QDBusConnection::sessionBus(), this);
    connect(portal, &TPortalPicker::Picked, this, [this](TRgb color) { End(TEnd::Picked, color); });
    connect(portal, &TPortalPicker::Cancelled, this, [this] { End(TEnd::Cancelled); });
    connect(portal, &TPortalPicker::Unavailable, this, [this] { End(TEnd::Unavailable); });
    // The portal places its picker's dialogs over the asking window, which
    // it knows only by an X11 id (a native Wayland handle needs an exported
    // surface, which Qt's public API does not give).
    QString parent;
    if (window_ && QGuiApplication::platformName() == QLatin1String("xcb"))
        parent = QStringLiteral("x11:%1").arg(window_->winId(), 0, 16);
    portal->Start(parent);
#else
    End(TEnd::Unavailable);
#endif
}

void TColorPicking::End(TEnd end, TRgb color, const std::vector<TPaletteColor>& palette) {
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
    // The end may come while Start runs, before anyone listens; it is told
    // once the caller has returned to the event loop.
    QMetaObject::invokeMethod(
        this,
        [this, end, color, palette] {
            switch (end) {
            case TEnd::Picked: Q_EMIT Picked(color); break;
            case TEnd::Palette: Q_EMIT PaletteTaken(palette); break;
            case TEnd::Cancelled: Q_EMIT Cancelled(); break;
            case TEnd::Unavailable: Q_EMIT Unavailable(); break;
            }
            Q_EMIT Ended();
            deleteLater();
        },
        Qt::QueuedConnection);
}
