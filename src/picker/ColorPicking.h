#pragma once

// Picking a colour from anywhere on the screen, the way the session allows:
// over a picture of every screen where the screen can be grabbed (X11), or
// through the desktop's screenshot portal in a Wayland session. Nothing of it
// exists before the first picking: the screen is grabbed, and the portal
// asked, only then.

#include "model/AreaColors.h"
#include "model/Rgb.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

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

    // Starts a picking for window (none: a picking of its own) and returns
    // at once; its end comes later, as a signal, even where the session
    // gives no way to pick.
    static TColorPicking* Start(QWidget* window, const TPictures& pictures);

    // The picture windows of this picking; null for a picking by the portal.
    TPicturePicker* Pictures() const { return pictures_; }
    // Whether the picking has ended; the object goes soon after.
    bool Over() const { return ended_; }

Q_SIGNALS:
    // One of these ends the picking, then Ended follows.
    void Picked(TRgb color);
    // A region's dominant colours, most frequent first.
    void PaletteTaken(const std::vector<TPaletteColor>& palette);
    void Cancelled();
    // The session gives no way to pick (PickingUnavailableText says so).
    void Unavailable();
    void Ended();

private:
    explicit TColorPicking(QWidget* window);

    void ShowPictures(const TPictures& pictures);
    void AskPortal();
    enum class TEnd { Picked, Palette, Cancelled, Unavailable };
    // Every picking ends here, once.
    void End(TEnd end, TRgb color = {}, const std::vector<TPaletteColor>& palette = {});

    QPointer<QWidget> window_;
    // Kept by the caller, which may go first.
    QPointer<TPicturePicker> pictures_;
    bool ended_ = false;
};

// The text of the message box.
QString PickingUnavailableText();

// Whether a picking goes through the desktop's portal, which gives one
// pixel's colour and no picture of the screen.
bool PickingByPortal();
// What a command that needs the picture says where there is none.
QString NoPictureText();
