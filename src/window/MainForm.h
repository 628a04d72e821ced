#pragma once

// The main window. Data flows one way round:
//
//   slider --> channel edit --> SetCurentColor --> CurrentColor, result swatch,
//                                                   hex code, SavedCode
//                           --> channel swatch, rgb text
//
// The hex edit and the colour list feed a colour back in only by setting the
// sliders or writing the channel edits. Chains of handlers end because the
// controls raise no event for a set or write that changes nothing.

#include "controls/Button.h"
#include "controls/CheckBox.h"
#include "controls/Clipboard.h"
#include "controls/Edit.h"
#include "controls/Form.h"
#include "controls/Label.h"
#include "controls/ListBox.h"
#include "controls/Menu.h"
#include "controls/Panel.h"
#include "controls/TrackBar.h"
#include "model/MainFormColors.h"
#include "model/Rgb.h"
#include "model/ShortString.h"

class QMenuBar;
class TColorMemory;
class TColorsInOut;
class TPairReport;
class TScreenPicking;
class TSwatchReport;

class TForm1 : public TForm {
    Q_OBJECT
public:
    // The outer size of the design, which is also the largest the window gets.
    static constexpr int DesignedWidth = 233;
    static constexpr int DesignedHeight = 346;

    TForm1();

    TPanel* RGBPanel;
    TTrackBar* RedTrackBar;
    TTrackBar* GreenTrackBar;
    TTrackBar* BlueTrackBar;
    TLabel* RedLabel;
    TLabel* GrnLabel;
    TLabel* BlueLabel;
    TEdit* RedEdit;
    TEdit* GrnEdit;
    TEdit* BlueEdit;
    TLabel* RedShowLabel;
    TLabel* GrnShowLabel;
    TLabel* BlueShowLabel;
    TLabel* RGBColorLabel;
    TLabel* ResultColorLabel;
    TEdit* HexColorEdit;
    TLabel* HexHlpLabel;
    TButton* ExitButton;
    TButton* CopyButton;
    TEdit* RGBColorEdit;
    QMenuBar* MainMenu1;
    TMenuItem* Help;
    TCheckBox* CheckBox1;
    TButton* rgbCopyButton;
    TListBox* ColorListBox;
    TButton* ColorNameButton;

    void ExitButtonClick(TObject* Sender);
    void SetCurentColor();
    void RedTrackBarChange(TObject* Sender);
    void GreenTrackBarChange(TObject* Sender);
    void BlueTrackBarChange(TObject* Sender);
    void RedEditChange(TObject* Sender);
    void GrnEditChange(TObject* Sender);
    void BlueEditChange(TObject* Sender);
    void FormCreate(TObject* Sender);
    void CopyButtonClick(TObject* Sender);
    void HexColorEditChange(TObject* Sender);
    void HexColorEditKeyUp(TObject* Sender, WORD& Key, TShiftState Shift);
    void HexColorEditKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void HelpClick(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void FormResize(TObject* Sender);
    void rgbFormat();
    void rgbCopyButtonClick(TObject* Sender);
    void ColorListBoxClick(TObject* Sender);
    void ColorNameButtonClick(TObject* Sender);

    // Beyond the design, made with it and wired by reference: the result
    // swatch's colour report with the contrast on a background, and picking
    // a colour from the screen.
    TSwatchReport* SwatchReport = nullptr;
    TPairReport* PairReport = nullptr;
    TScreenPicking* ScreenPicking = nullptr;
    TColorsInOut* ColorsInOut = nullptr;
    TColorMemory* ColorMemory = nullptr;

    // Brings in a colour from outside the three channels by writing them,
    // red, green, blue, as a choice in the list does.
    void BringColorIn(TRgb color);

private:
    void ApplyHexCode();
    void TrackBarChange(TTrackBar* trackBar, TEdit* edit);
    void EditChange(TEdit* edit, TTrackBar* trackBar, TLabel* swatch, std::uint8_t channel);
};

extern TForm1* Form1;
// The last accepted hex code: what refused input in the hex edit returns to.
extern TShortString<7> SavedCode;
// The hex edit's caret at the latest key-down in it.
extern int SavedCaret;
extern TClipboard* SystemClipboard;

namespace MainForm {
// Takes the clipboard object; runs after the named colour table is built.
void Initialize();
void Finalize();
} // namespace MainForm
