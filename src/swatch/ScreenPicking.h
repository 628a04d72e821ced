#pragma once

// Taking a colour from the screen into the main window: F7 anywhere in the
// window and the report's "Pick a colour from the screen" start a picking;
// the colour taken is told of through ColorPassed (Pick), for the window to
// bring in as any colour from outside, and a screen reader is told what it
// was. A region's palette shows as a menu, from which each colour comes in
// the same way and "Save all" saves them.

#include "model/AreaColors.h"
#include "model/Rgb.h"
#include "swatch/ColorPassage.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <vector>

class QMenu;
class TColorPicking;
class TForm1;
class TPicturePicker;
class TShortcut;
class TSwatchReport;

class TScreenPicking : public QObject {
    Q_OBJECT
public:
    // How long the picture windows outlive a picking. Someone who takes
    // several colours in a row, or misses and tries again, presses F7 within
    // seconds, and finds the windows ready; later F7 is most likely a new
    // errand, where the few hundred milliseconds that making the windows
    // costs on the largest screens go unnoticed. Meanwhile the windows and
    // the memory of the last pictures hold some 24 MiB on 1920x1080 and
    // 127 MiB on 7680x4320 (bench/pickmemory.sh), which a program that sits
    // open all day must not keep.
    static constexpr std::chrono::milliseconds PicturesKept = std::chrono::seconds(30);

    // Becomes a child of form; the report's pick entry leads here.
    TScreenPicking(TForm1& form, TSwatchReport& report,
                   std::chrono::milliseconds picturesKept = PicturesKept);
    ~TScreenPicking() override;
    TScreenPicking(const TScreenPicking&) = delete;
    TScreenPicking& operator=(const TScreenPicking&) = delete;

    // Starts a picking unless one is under way.
    void Pick();
    // The picking under way, or null.
    TColorPicking* Active() const;
    // The menu of the last region's palette while it shows.
    QMenu* PaletteMenu() const;

Q_SIGNALS:
    void ColorPassed(TRgb color, TColorPassage passage);
    // "Save all" in a palette's menu.
    void PaletteSaveAsked(const std::vector<TRgb>& colors);

private:
    TPicturePicker& Pictures();
    void PickingEnded();
    void DropPictures();
    void ShowPalette(const std::vector<TPaletteColor>& palette);

    TForm1& form_;
    QPointer<TShortcut> shortcut_;
    // Made at the first picking over a picture, kept for the next ones until
    // dropPictures_ runs out.
    TPicturePicker* pictures_ = nullptr;
    QTimer dropPictures_;
    QPointer<TColorPicking> active_;
    QPointer<QMenu> paletteMenu_;
};
