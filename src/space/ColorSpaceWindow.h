#pragma once

// The colour space window: the OKLCH plane of the main window's colour's
// hue, a strip of every hue, and what the colour is in words, beside the
// main window. A point chosen here enters the main window through its one
// door; a colour that enters there from anywhere else moves the window to
// it. The window keeps the exact lightness, chroma and hue the user set,
// so that steps add up without the 8-bit colour's rounding; a colour from
// elsewhere replaces them with its own. One window at a time, made when
// first opened, freed when closed.

#include "controls/Form.h"
#include "model/ColorVision.h"
#include "model/OklchGamut.h"
#include "model/Rgb.h"

#include <QTimer>

#include <optional>

class QComboBox;
class QLabel;
class QSpinBox;
class TButton;
class TCheckBox;
class TForm1;
class THueStrip;
class TOklchPlane;
class TScaleRow;

class TColorSpaceWindow : public TForm {
    Q_OBJECT
public:
    TColorSpaceWindow();

    // Brings the open window to the front, or opens one that follows form
    // and measures contrast against background.
    static TColorSpaceWindow& Open(TForm1& form, TRgb background);

    // The pair's background changed.
    void SetBackground(TRgb background);

    // The lightness, chroma and hue the window holds.
    const TOklch& Point() const { return point_; }

    TOklchPlane* Plane;
    THueStrip* HueStrip;
    TButton* OklchButton;
    TButton* CodeButton;
    QLabel* GamutLabel;
    QLabel* ContrastLabel;
    QLabel* ApcaLabel;
    TCheckBox* ContrastLinesBox;
    // "Seen as": normal vision or a colour vision deficiency, and its
    // severity in per cent, which redraw the plane and the hue strip as
    // those eyes see them; the colour chosen is always the real one.
    QComboBox* SeenAsBox;
    QSpinBox* SeverityBox;
    // The main window's colour's lightness scale.
    TScaleRow* Scale;

Q_SIGNALS:
    // The oklch() text or the code of this colour went to the clipboard.
    void TextCopied(TRgb color);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Follow(TForm1& form, TRgb background);
    void Choose(const TOklch& point);
    // Sends color, which point gives, through the main window's door.
    void Send(const TOklch& point, TRgb color);
    void Settled();
    // Brings every part of the window to the point and the main window's
    // colour.
    void Refresh();
    void Tell();
    void Copy(TButton* button);
    std::optional<TRgb> ContrastBackground() const;
    TVision SeenAs() const;

    TForm1* form_ = nullptr;
    TRgb background_{255, 255, 255};
    TOklch point_;
    // What the window last sent through the main window's door and the
    // point it came from: that colour coming back is the window's own
    // echo, and the exact point stands.
    std::optional<TRgb> sent_;
    TOklch sentPoint_;
    // The main window writes a colour one channel edit at a time, and shows
    // each step on its way: the window takes the colour it settles on, once
    // the chain is over, so that a grey reached through a yellow keeps the
    // hue it had before. A change made here is told then too.
    QTimer settle_;
    bool tell_ = false;
};

// The window while it is open.
extern TColorSpaceWindow* ColorSpaceWindow;

// "inside sRGB", "Display P3 only", "beyond Display P3".
QString GamutText(TGamut gamut);

// What the window tells a screen reader of a point and the colour it
// brought in, on the background: its lightness, chroma and hue, the code,
// the gamut and the pair's contrast lines.
QString SpokenPoint(const TOklch& point, TRgb color, TRgb background);
