#pragma once

#include "model/AreaColors.h"
#include "model/ColorVision.h"
#include "model/Rgb.h"
#include "store/AsideWork.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QKeyEvent;
class QScreen;
class TPickerView;

// One picture of one screen: where the screen lies on the desktop, in
// logical pixels, and the screen's real pixels.
struct TScreenShot {
    QScreen* screen = nullptr;
    QRect geometry;
    QImage image;
};

// Where the picture lies on the desktop, in device pixels.
QRect DeviceArea(const TScreenShot& shot);

class TScreenGrab;

// One picture of every screen, taken before anything of the picker shows,
// so that the picker never appears in it. Empty when the platform cannot
// grab the screen. With a grab under way (asked of the X server before the
// picker got ready), its pictures; else the screens are grabbed now.
std::vector<TScreenShot> GrabScreens(TScreenGrab* underWay = nullptr);

// Shows the pictures full-screen above everything, one window per screen,
// with a magnifier beside the pointer. The mouse or the arrow keys (Shift:
// ten pixels) move over the pixels; a click or Enter picks the colour under
// the pointer, Escape or a right click cancels. + and - (and the wheel)
// change the sample square, whose mean is the colour taken. A drag with
// Shift, or Space to mark a start point and the arrows from there, selects
// a region instead; the release, or Enter, takes its dominant colours. C
// shows the whole picture, the magnifier with it, as each colour vision
// deficiency sees it in turn, the code strip giving the colour seen beside
// the real one, which is still the one taken. Either ends the picking: the
// windows are hidden before Picked or Cancelled is emitted, and kept for the
// next one.
class TPicturePicker : public QObject {
    Q_OBJECT
public:
    explicit TPicturePicker(QObject* parent = nullptr);
    ~TPicturePicker() override;
    TPicturePicker(const TPicturePicker&) = delete;
    TPicturePicker& operator=(const TPicturePicker&) = delete;

    // Makes the windows for these screens, unless those of the last picking
    // serve, with their buffers as large as the screens (nothing shows yet);
    // BackBuffers has the system give a new buffer's memory, and loads the
    // magnifier's font, which it can do while the X server takes the
    // screens' picture.
    void Prepare(const QList<QScreen*>& screens);
    void BackBuffers();

    // Shows the pictures with the magnifier at a point of the desktop, given
    // in logical pixels (the mouse pointer's position, as a rule).
    void Start(std::vector<TScreenShot> shots, QPoint globalPointer);

    // The colour under the pointer: the mean of the sample square in linear
    // light.
    TRgb ColorUnderPointer() const;
    // The side of the sample square in device pixels, one of SampleSizes. It
    // starts as the settings file has it; a change by the keys or the wheel
    // holds for the next pickings and is written there when the picking
    // ends.
    int SampleSize() const { return sampleSize_; }
    // This picking and the next ones of this object start at size, and
    // nothing is written to the settings file (tintora --pick --average).
    void UseSampleSize(int size);
    // How many dominant colours a region gives, at most (1 to
    // LargestPaletteSize).
    void SetPaletteSize(int k) { paletteSize_ = std::clamp(k, 1, LargestPaletteSize); }
    // The region selected, in the picture of the screen under the pointer;
    // empty where none is.
    QRect Region() const;
    // The grabbed pixel under the pointer, in its screen's picture.
    QPoint PixelUnderPointer() const { return pixel_; }
    // The magnifier's place in the window of the screen under the pointer.
    QRect MagnifierArea() const { return magnifier_; }
    // The windows, in the order of the pictures.
    std::vector<QWidget*> Views() const;
    // The eyes the picture is shown to (C), normal vision at each start.
    TVision Vision() const { return vision_; }
    // The magnifier's code: "#4682B4", or with a deficiency the colour seen
    // too, "#4682B4 → #6E7FB5".
    QString CodeText() const;

Q_SIGNALS:
    // Every window has been painted once.
    void Shown();
    void Picked(TRgb color);
    // A region's dominant colours, most frequent first.
    void PaletteTaken(const std::vector<TPaletteColor>& palette);
    void Cancelled();

private:
    friend class TPickerView;

    // Input from the windows.
    void PointerAt(int view, QPointF logical, QPoint global);
    void KeyPressed(const QKeyEvent& event);
    void KeyReleased(const QKeyEvent& event);
    void ButtonPressed(int view, QPointF logical, Qt::MouseButton button,
                       Qt::KeyboardModifiers modifiers);
    void ButtonReleased(Qt::MouseButton button);
    void Wheeled(int angle);
    void Painted(int view);

    // The window whose picture holds the pointer, and the pixel under it,
    // asked of the platform in device pixels; view is asked first.
    std::optional<std::pair<int, QPoint>> DevicePointer(int view);
    // A logical point of a window that lies on the pixel of its picture.
    QPoint LogicalPointOver(int view, QPoint pixel) const;
    void MoveTo(int view, QPoint pixel, QPoint logical);
    // Moves to where the platform's pointer is now, where it says; the
    // window view is asked first.
    void FollowPointer(int view);
    void MoveBy(int dx, int dy);
    // The window and pixel that a pixel beyond the edge of a window's
    // picture falls on: those of the screen beside it.
    std::optional<std::pair<int, QPoint>> ScreenBeside(int view, QPoint pixel) const;
    // Describes the colour under the pointer to a screen reader, and says it
    // when speak is set.
    void TellColor(bool speak);
    void CycleVision();
    // The picture a window shows: the grabbed one, or the one seen.
    const QImage& ShownImage(int view) const;
    TRgb SeenUnderPointer() const;
    void StepSampleSize(int steps);
    // Starts a region at the pixel under the pointer, or drops the one
    // there is; repaints its outline wherever it changes.
    void MarkRegion(bool on);
    void RegionChanged(const QRect& before);
    // The region's outline in its window, in logical pixels.
    QRect RegionOutline() const;
    void TakeRegion();
    void Finish(std::optional<TRgb> picked, const std::vector<TPaletteColor>& palette = {});

    // The windows of these screens are made and ready.
    bool ViewsServe(const std::vector<TScreenShot>& shots) const;
    void MakeViews(const std::vector<TScreenShot>& shots);

    std::vector<TScreenShot> shots_;
    // The buffers of windows just made, whose memory the system has not
    // given yet.
    std::vector<const QImage*> unbacked_;
    std::vector<std::unique_ptr<TPickerView>> views_;
    std::vector<bool> painted_;
    int view_ = 0;    // the window under the pointer
    QPoint pixel_;    // in shots_[view_].image
    QRect magnifier_; // in views_[view_]
    int pressedKey_ = 0;
    // Whether the platform gives the pointer in device pixels; where it does
    // not, the pointer is read, and moved, in logical ones.
    bool devicePointer_ = false;
    // Where the arrow keys last put the system pointer in logical pixels:
    // the move that the platform reports for it must not round the pixel
    // chosen by key.
    std::optional<QPoint> warpedTo_;
    int sampleSize_ = 1;
    // As the settings file has it, unless keepSampleSize_ is off.
    int keptSampleSize_ = 1;
    bool keepSampleSize_ = true;
    // Writing the settings file may wait seconds for the disk or another
    // instance's lock: never in the way of the colour taken.
    TAsideWork settingsWrites_{TAsideWork::Aside};
    // The wheel's turn not yet taken as a step: a fine-grained wheel sends
    // parts of a notch.
    int wheelAngle_ = 0;
    int paletteSize_ = DefaultPaletteSize;
    // Where the region started, in the picture of regionView_; none while
    // no region is being selected.
    std::optional<QPoint> regionStart_;
    int regionView_ = 0;
    bool keyboardTaken_ = false;
    bool finished_ = false;
    TVision vision_ = TVision::Normal;
    // The pictures as seen, one for each of shots_, while vision_ is not
    // normal.
    std::vector<QImage> seen_;
};
