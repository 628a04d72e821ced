#pragma once

// Picking a colour from anywhere on the screen, the way the session allows:
// over a picture of every screen where the screen can be grabbed (X11), or
// through the desktop's screenshot portal in a Wayland session. Nothing of it
// exists before the first picking: the screen is grabbed, and the portal
// asked, only then.

#include "model/Rgb.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QWidget;
class TPicturePicker;

// One picking, from the request to its end. It owns its connections and goes
// when the picking ends, whichever way it ends: a colour taken, a cancel, or
// no way to pick in this session.
class TColorPicking : public QObject {
    Q_OBJECT
public:
    // The picture windows to show on. They are made at the first picking over
    // a picture and kept by the caller: once shown they hold buffers as large
    // as the screens, and the next picking shows sooner when it finds them.
    using TPictures = std::function<TPicturePicker&()>;

    // Starts a picking for window and returns at once. picked runs later,
    // only with a colour the user took; a cancel runs nothing. When the
    // session gives no way to pick, a message box says so.
    static TColorPicking* Start(QWidget* window, const TPictures& pictures,
                                std::function<void(TRgb)> picked);

    // The picture windows of this picking; null for a picking by the portal.
    TPicturePicker* Pictures() const { return pictures_; }
    // Whether the picking has ended; the object goes soon after.
    bool Over() const { return ended_; }

Q_SIGNALS:
    // The picking has ended, whichever way; the picked callback has run.
    void Ended();

private:
    TColorPicking(QWidget* window, std::function<void(TRgb)> picked);

    void ShowPictures(const TPictures& pictures);
    void AskPortal();
    // Every picking ends here, once.
    void End(std::optional<TRgb> picked);
    void Unavailable();

    QPointer<QWidget> window_;
    std::function<void(TRgb)> picked_;
    // Kept by the caller, which may go first.
    QPointer<TPicturePicker> pictures_;
    bool ended_ = false;
};

// The text of the message box.
QString PickingUnavailableText();
