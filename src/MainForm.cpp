/*
 * Builds the main window and keeps its sliders, channel edits, swatches and code boxes in step.
 * The channel edits are the centre: a slider writes its position into its edit, and the edit's
 * change handler moves the slider, recomputes the colour and rewrites both codes. Hex typing
 * enters by way of the sliders, a click in the colour list by way of the edits. The hex box is
 * overwritten digit by digit across three events (key down, change, key up) that share the saved
 * code and caret. The clipboard pointer and the colour table must be ready before the handlers use
 * them.
 */
#include "MainForm.h"

#include "ColorNameUnit.h"
#include "HelpFormUnit.h"
#include "IntegerText.h"
#include "platform/Application.h"

#include <QMenuBar>

TForm1* Form1 = nullptr;
// The last accepted hex code, with room for "#" and six digits. A refused key puts it back into
// the hex edit.
TShortString<7> SavedCode;
// The caret of the hex edit as it stood before the current key acted, counted from 0.
int SavedCaret = 0;
// Null until Initialize has run; ColorNameButtonClick uses it without a check.
TClipboard* SystemClipboard = nullptr;

namespace MainForm {
void Initialize() {
    SystemClipboard = Clipboard();
}
void Finalize() {}
} // namespace MainForm

namespace {

// The designed size is also the largest one: FormResize takes the window back to it.
constexpr int DesignedWidth = 233;
constexpr int DesignedHeight = 346;
// Zero-based row of the colour list selected at start. FormCreate sets every channel to 255 beside
// it, so the number has to follow the table if rows are added before it.
constexpr int WhiteIndex = 143;

// Creates a named child control. Positions count from the parent's corner, so controls in RGBPanel
// move with it; the parent widget owns the control, and the form keeps only a plain pointer.
template <class Control>
Control* Place(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    auto* control = new Control(parent);
    control->setObjectName(name);
    control->setGeometry(left, top, width, height);
    return control;
}

} // namespace

TForm1::TForm1() {
    using namespace Qt::StringLiterals;
    setObjectName(u"Form1"_s);
    SetCaption(u"Tintora"_s);
    SetDesign(26, 7, DesignedWidth, DesignedHeight);
    // Set directly to match the box ticked further down, whose OnClick is not yet bound when it is
    // ticked.
    setWindowFlag(Qt::WindowStaysOnTopHint);

    MainMenu1 = Menu();
    MainMenu1->setObjectName(u"MainMenu1"_s);
    Help = new TMenuItem(MainMenu1, u"Help"_s);
    Help->setObjectName(u"Help"_s);

    QWidget* client = Client();
    RGBPanel = Place<TPanel>(client, u"RGBPanel"_s, 0, 0, 225, 203);
    AlignTop(RGBPanel);
    RedLabel = Place<TLabel>(RGBPanel, u"RedLabel"_s, 4, 182, 25, 13);
    GrnLabel = Place<TLabel>(RGBPanel, u"GrnLabel"_s, 44, 182, 25, 17);
    BlueLabel = Place<TLabel>(RGBPanel, u"BlueLabel"_s, 87, 182, 25, 13);
    RedShowLabel = Place<TLabel>(RGBPanel, u"RedShowLabel"_s, 5, 7, 28, 18);
    GrnShowLabel = Place<TLabel>(RGBPanel, u"GrnShowLabel"_s, 45, 8, 28, 18);
    BlueShowLabel = Place<TLabel>(RGBPanel, u"BlueShowLabel"_s, 86, 8, 28, 18);
    RGBColorLabel = Place<TLabel>(RGBPanel, u"RGBColorLabel"_s, 123, 25, 96, 35);
    ResultColorLabel = Place<TLabel>(RGBPanel, u"ResultColorLabel"_s, 123, 6, 105, 13);
    HexHlpLabel = Place<TLabel>(RGBPanel, u"HexHlpLabel"_s, 122, 70, 90, 16);
    RedTrackBar = Place<TTrackBar>(RGBPanel, u"RedTrackBar"_s, 5, 51, 33, 130);
    GreenTrackBar = Place<TTrackBar>(RGBPanel, u"GreenTrackBar"_s, 44, 51, 33, 130);
    BlueTrackBar = Place<TTrackBar>(RGBPanel, u"BlueTrackBar"_s, 85, 51, 33, 130);
    RedEdit = Place<TEdit>(RGBPanel, u"RedEdit"_s, 5, 33, 28, 19);
    GrnEdit = Place<TEdit>(RGBPanel, u"GrnEdit"_s, 44, 33, 28, 19);
    BlueEdit = Place<TEdit>(RGBPanel, u"BlueEdit"_s, 86, 33, 28, 19);
    HexColorEdit = Place<TEdit>(RGBPanel, u"HexColorEdit"_s, 123, 90, 97, 21);
    CopyButton = Place<TButton>(RGBPanel, u"CopyButton"_s, 122, 152, 96, 21);
    RGBColorEdit = Place<TEdit>(RGBPanel, u"RGBColorEdit"_s, 123, 126, 97, 21);
    rgbCopyButton = Place<TButton>(RGBPanel, u"rgbCopyButton"_s, 122, 176, 96, 21);
    ExitButton = Place<TButton>(client, u"ExitButton"_s, 152, 267, 65, 18);
    CheckBox1 = Place<TCheckBox>(client, u"CheckBox1"_s, 152, 208, 73, 22);
    ColorListBox = Place<TListBox>(client, u"ColorListBox"_s, 0, 208, 145, 81);
    ColorNameButton = Place<TButton>(client, u"ColorNameButton"_s, 152, 235, 65, 28);

    RedLabel->setText(u"Red"_s);
    RedLabel->SetFontColor(QColor(255, 0, 0));
    GrnLabel->setText(u"Grn"_s);
    GrnLabel->SetFontColor(QColor(0, 128, 0));
    BlueLabel->setText(u"Blue"_s);
    BlueLabel->SetFontColor(QColor(0, 0, 255));
    ResultColorLabel->setText(u"Resulting Color"_s);
    ResultColorLabel->SetBold();
    HexHlpLabel->setText(u"HTML code"_s);
    HexHlpLabel->SetBold();
    for (TLabel* swatch : {RedShowLabel, GrnShowLabel, BlueShowLabel, RGBColorLabel})
        swatch->SetColor(0xFFFFFF);

    for (TTrackBar* trackBar : {RedTrackBar, GreenTrackBar, BlueTrackBar})
        trackBar->SetPosition(255);
    // A placeholder that differs from the "255" FormCreate writes. An edit's chain runs only when
    // its text changes, so starting with "255" here would leave the colour and codes uncomputed.
    for (TEdit* edit : {RedEdit, GrnEdit, BlueEdit})
        edit->SetText(u"000"_s);
    HexColorEdit->setToolTip(u"hexadecimal format of code"_s);
    RGBColorEdit->setToolTip(u"rgb format of code"_s);
    RGBColorEdit->setReadOnly(true);
    CopyButton->setText(u"Hex to clipboard"_s);
    rgbCopyButton->setText(u"rgb to clipboard"_s);
    ExitButton->setText(u"EXIT"_s);
    {
        QFont bold = ExitButton->font();
        bold.setBold(true);
        ExitButton->setFont(bold);
    }
    CheckBox1->setText(u"Top on all window"_s);
    CheckBox1->setChecked(true);
    ColorListBox->setToolTip(u"names of colors"_s);
    ColorListBox->SetItemHeight(13);
    ColorNameButton->setText(u"Color name to clipboard"_s);

    // What a screen reader says for each control that shows no caption of its
    // own, or whose caption says too little.
    RGBPanel->setAccessibleName(u"Colour channels"_s);
    RedTrackBar->setAccessibleName(u"Red intensity"_s);
    GreenTrackBar->setAccessibleName(u"Green intensity"_s);
    BlueTrackBar->setAccessibleName(u"Blue intensity"_s);
    RedEdit->setAccessibleName(u"Red intensity value"_s);
    GrnEdit->setAccessibleName(u"Green intensity value"_s);
    BlueEdit->setAccessibleName(u"Blue intensity value"_s);
    HexColorEdit->setAccessibleName(u"Hexadecimal colour code"_s);
    RGBColorEdit->setAccessibleName(u"rgb colour code"_s);
    RedShowLabel->SetSwatchName(u"Red channel colour"_s);
    GrnShowLabel->SetSwatchName(u"Green channel colour"_s);
    BlueShowLabel->SetSwatchName(u"Blue channel colour"_s);
    RGBColorLabel->SetSwatchName(u"Resulting colour"_s);
    CopyButton->setAccessibleName(u"Copy hexadecimal code to clipboard"_s);
    rgbCopyButton->setAccessibleName(u"Copy rgb code to clipboard"_s);
    ColorNameButton->setAccessibleName(u"Copy colour name to clipboard"_s);
    ExitButton->setAccessibleName(u"Exit"_s);
    CheckBox1->setAccessibleName(u"Keep window on top of all others"_s);
    ColorListBox->setAccessibleName(u"Colour names"_s);

    // Each call puts the second control right after the first, so the pairs have to be given in
    // chain order.
    setTabOrder(RedTrackBar, GreenTrackBar);
    setTabOrder(GreenTrackBar, BlueTrackBar);
    setTabOrder(BlueTrackBar, RedEdit);
    setTabOrder(RedEdit, GrnEdit);
    setTabOrder(GrnEdit, BlueEdit);
    setTabOrder(BlueEdit, HexColorEdit);
    setTabOrder(HexColorEdit, CopyButton);
    setTabOrder(CopyButton, RGBColorEdit);
    setTabOrder(RGBColorEdit, rgbCopyButton);
    setTabOrder(rgbCopyButton, ExitButton);
    setTabOrder(ExitButton, CheckBox1);
    setTabOrder(CheckBox1, ColorListBox);
    setTabOrder(ColorListBox, ColorNameButton);

    // The handlers are bound once the design stands, so that building it
    // runs none of them.
    OnCreate = Handler(this, &TForm1::FormCreate);
    OnResize = Handler(this, &TForm1::FormResize);
    Help->OnClick = Handler(this, &TForm1::HelpClick);
    RedTrackBar->OnChange = Handler(this, &TForm1::RedTrackBarChange);
    GreenTrackBar->OnChange = Handler(this, &TForm1::GreenTrackBarChange);
    BlueTrackBar->OnChange = Handler(this, &TForm1::BlueTrackBarChange);
    RedEdit->OnChange = Handler(this, &TForm1::RedEditChange);
    GrnEdit->OnChange = Handler(this, &TForm1::GrnEditChange);
    BlueEdit->OnChange = Handler(this, &TForm1::BlueEditChange);
    HexColorEdit->OnChange = Handler(this, &TForm1::HexColorEditChange);
    HexColorEdit->OnKeyDown = Handler(this, &TForm1::HexColorEditKeyDown);
    HexColorEdit->OnKeyUp = Handler(this, &TForm1::HexColorEditKeyUp);
    CopyButton->OnClick = Handler(this, &TForm1::CopyButtonClick);
    rgbCopyButton->OnClick = Handler(this, &TForm1::rgbCopyButtonClick);
    ExitButton->OnClick = Handler(this, &TForm1::ExitButtonClick);
    CheckBox1->OnClick = Handler(this, &TForm1::CheckBox1Click);
    ColorListBox->OnClick = Handler(this, &TForm1::ColorListBoxClick);
    ColorNameButton->OnClick = Handler(this, &TForm1::ColorNameButtonClick);
}

// ---- Start-up and window commands ----

void TForm1::FormCreate(TObject*) {
    using namespace Qt::StringLiterals;
    // Each write runs the whole chain with the other edits as they stand: after the first one the
    // colour is 255, 0, 0, and only after the third is it white.
    RedEdit->SetText(u"255"_s);
    GrnEdit->SetText(u"255"_s);
    BlueEdit->SetText(u"255"_s);
    ColorListBox->Assign(*ColorNames);
    ColorListBox->SetItemIndex(WhiteIndex);
    // The cast is unchecked: it relies on each row of the list carrying an HTMLCode entry as its
    // object.
    const auto* code = static_cast<const HTMLCode*>(ColorListBox->Objects(ColorListBox->ItemIndex()));
    HexColorEdit->SetText(code->CodeRef);
}

// Limits growth only: a width of 300 goes back to 233, while 200 stays.
void TForm1::FormResize(TObject*) {
    if (Width() >= DesignedWidth)
        SetWidth(DesignedWidth);
    if (Height() >= DesignedHeight)
        SetHeight(DesignedHeight);
}

void TForm1::CheckBox1Click(TObject*) {
    SetFormStyle(CheckBox1->Checked() ? TFormStyle::StayOnTop : TFormStyle::Normal);
}

void TForm1::ExitButtonClick(TObject*) {
    Close();
}

void TForm1::HelpClick(TObject*) {
    Application->CreateForm(HelpForm);
    HelpForm->Show();
}

// ---- Channel synchronisation ----

void TForm1::RedTrackBarChange(TObject*) { TrackBarChange(RedTrackBar, RedEdit); }
void TForm1::GreenTrackBarChange(TObject*) { TrackBarChange(GreenTrackBar, GrnEdit); }
void TForm1::BlueTrackBarChange(TObject*) { TrackBarChange(BlueTrackBar, BlueEdit); }

// Touches only the edit; the edit's own change handler does the rest. That handler sets the slider
// in turn, but to the position it already has, so the round ends there.
void TForm1::TrackBarChange(TTrackBar* trackBar, TEdit* edit) {
    edit->SetText(IntegerToText(trackBar->Position()));
}

void TForm1::RedEditChange(TObject*) { EditChange(RedEdit, RedTrackBar, RedShowLabel, 1); }
void TForm1::GrnEditChange(TObject*) { EditChange(GrnEdit, GreenTrackBar, GrnShowLabel, 2); }
void TForm1::BlueEditChange(TObject*) { EditChange(BlueEdit, BlueTrackBar, BlueShowLabel, 3); }

// The one path by which a channel value takes effect. The slider serves as the filter: it takes
// the number, holds it within its bounds, and the edit is rewritten from where it ended. "$1F",
// for example, converts to 31, and the edit then reads "31". Text that does not convert counts as
// 255.
void TForm1::EditChange(TEdit* edit, TTrackBar* trackBar, TLabel* swatch, std::uint8_t channel) {
    const QString text = edit->Text();
    try {
        trackBar->SetPosition(TextToInteger(text));
    } catch (const EConvertError&) {
        trackBar->SetPosition(255);
    }
    // Where the slider did not move (it already stood at 255 or at the
    // bound, or the text is another form of its number) the edit would keep
    // text that the colour cannot follow; it always ends in step instead.
    edit->SetText(IntegerToText(trackBar->Position()));
    // Comes after the edit is rewritten, because SetCurentColor converts the edits with no catch
    // of its own.
    SetCurentColor();
    swatch->SetColor(BaseColor(channel));
    rgbFormat();
}

// Rebuilds the colour from the three edits, not the sliders. Byte 0 is red, 1 green and 2 blue, so
// 70, 130, 180 is stored in that order with byte 3 cleared. The new hex code also becomes the one
// a refused key returns to.
void TForm1::SetCurentColor() {
    CurrentColor.Byte[3] = 0;
    CurrentColor.Byte[2] = static_cast<std::uint8_t>(TextToInteger(BlueEdit->Text()));
    CurrentColor.Byte[1] = static_cast<std::uint8_t>(TextToInteger(GrnEdit->Text()));
    CurrentColor.Byte[0] = static_cast<std::uint8_t>(TextToInteger(RedEdit->Text()));
    RGBColorLabel->SetColor(CurrentColor.Value());
    HexColorEdit->SetText(u'#' + ColorToHex(CurrentColor.Value()));
    SavedCode = HexColorEdit->Text();
}

void TForm1::rgbFormat() {
    using namespace Qt::StringLiterals;
    RGBColorEdit->SetText(u"rgb("_s + RedEdit->Text() + u',' + GrnEdit->Text() + u',' +
                          BlueEdit->Text() + u')');
}

// ---- Hex code editing ----

void TForm1::HexColorEditKeyDown(TObject*, WORD&, TShiftState) {
    // Taken before the key acts, so it marks the place where a typed character goes in.
    SavedCaret = HexColorEdit->SelStart();
}

void TForm1::HexColorEditChange(TObject*) {
    // Typing and SetText both move the caret; putting it back here lets key up find it in front of
    // the typed character.
    HexColorEdit->SetSelStart(SavedCaret);
}

void TForm1::HexColorEditKeyUp(TObject*, WORD& Key, TShiftState) {
    const int p = HexColorEdit->SelStart();
    // Carets 1 to 6 stand before the six digits. At 0 a character would push the "#" aside, and at
    // 7 there is no digit left to overwrite.
    if (p == 0 || p > 6) {
        HexColorEdit->SetText(SavedCode);
        return;
    }
    // Only a key that typed a hexadecimal digit overwrites. Its key code
    // would let keypad 1 to 6 pass as a to f, refuse keypad 0, 7, 8 and 9,
    // and take Ctrl+C or Shift+3 for digits.
    if (!HexDigits.Contains(HexColorEdit->CharacterTypedBy(Key))) {
        HexColorEdit->SetText(SavedCode);
        return;
    }
    // The typed character stands at p + 1; the one it replaces follows it.
    QString s = HexColorEdit->Text();
    // With "#4682b4" and the caret at 1, typing "a" gives "#a4682b4"; removing index 2 drops the
    // old "4" and leaves "#a682b4", seven characters again.
    if (s.size() >= p + 2)
        s.remove(p + 1, 1);
    HexColorEdit->SetText(s);
    SavedCode = HexColorEdit->Text();
    ApplyHexCode();
    HexColorEdit->SetSelStart(SavedCaret);
}

void TForm1::ApplyHexCode() {
    using namespace Qt::StringLiterals;
    // A copy, because each slider that moves runs the chain that rewrites the hex edit from the
    // channel edits. Reading the edit again for green would find the old green there.
    const QString code = HexColorEdit->Text().left(7);
    // n counts characters from 1 and skips the first, where the "#" stands. A code that is too
    // short fails on the size test before its missing character is read.
    for (int n = 2; n <= 7; ++n) {
        if (n > code.size() || !HexDigits.Contains(code[n - 1])) {
            ShowMessage(u"Incorrect value"_s);
            // Replaces the bad code with the one for the colour still held by the channel edits.
            SetCurentColor();
            return;
        }
    }
    // The "$" makes TextToInteger read hexadecimal: "#4682b4" gives 46, 82 and b4, that is 70, 130
    // and 180.
    RedTrackBar->SetPosition(TextToInteger(u'$' + code.mid(1, 2)));
    GreenTrackBar->SetPosition(TextToInteger(u'$' + code.mid(3, 2)));
    BlueTrackBar->SetPosition(TextToInteger(u'$' + code.mid(5, 2)));
}

// ---- Colour list and clipboard commands ----

void TForm1::ColorListBoxClick(TObject*) {
    const auto* code = static_cast<const HTMLCode*>(ColorListBox->Objects(ColorListBox->ItemIndex()));
    // Needed even though the chains rewrite this edit: when the chosen colour equals the current
    // one, no channel changes and no chain runs.
    HexColorEdit->SetText(code->CodeRef);
    // Worked out before the channel edits are written, since the first write that changes one
    // replaces the hex text.
    const TColor color = HexToColor(HexColorEdit->Text());
    RedEdit->SetText(IntegerToText(RedOf(color)));
    GrnEdit->SetText(IntegerToText(GreenOf(color)));
    BlueEdit->SetText(IntegerToText(BlueOf(color)));
}

void TForm1::ColorNameButtonClick(TObject*) {
    // Copies the name of the selected row. The sliders and edits do not move the selection, so the
    // name need not match the colour shown.
    SystemClipboard->SetAsText(ColorListBox->Strings(ColorListBox->ItemIndex()));
}

void TForm1::CopyButtonClick(TObject*) {
    // The copy takes the selected text, so everything is selected first, and it stays selected
    // afterwards.
    HexColorEdit->SelectAll();
    HexColorEdit->CopyToClipboard();
}

void TForm1::rgbCopyButtonClick(TObject*) {
    RGBColorEdit->SelectAll();
    RGBColorEdit->CopyToClipboard();
}
