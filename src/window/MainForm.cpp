#include "window/MainForm.h"

#include "controls/Announcer.h"
#include "controls/Application.h"
#include "model/ColorNameUnit.h"
#include "model/IntegerText.h"
#include "window/HelpFormUnit.h"

#include <QMenuBar>

TForm1* Form1 = nullptr;
TShortString<7> SavedCode;
int SavedCaret = 0;
TClipboard* SystemClipboard = nullptr;

namespace MainForm {
void Initialize() {
    SystemClipboard = Clipboard();
}
void Finalize() {
    // Nothing to do here: the clipboard object belongs to the platform layer.
}
} // namespace MainForm

namespace {
// "White" in the fixed order of the named colour table.
constexpr int WhiteIndex = 143;

// What a channel edit says when it did not take the text as typed: the
// edit's new text alone would leave a screen reader's user to guess why.
// number: what the typed text converts to.
QString ChannelCorrection(std::uint8_t channel, const QString& typed,
                          std::optional<std::int32_t> number, int value) {
    using namespace Qt::StringLiterals;
    static const QString names[] = {u"Red"_s, u"Green"_s, u"Blue"_s};
    const QString taken = names[channel - 1] + u' ' + IntegerToText(value) + u": "_s;
    if (typed.isEmpty())
        return taken + u"no number"_s;
    if (!number)
        return taken + typed + u" is not a number from 0 to 255"_s;
    return taken + typed + (*number > 255 ? u" is more than 255"_s : u" is less than 0"_s);
}
} // namespace

// ---- Start-up and window commands ----

void TForm1::FormCreate(TObject*) {
    using namespace Qt::StringLiterals;
    RedEdit->SetText(u"255"_s);
    GrnEdit->SetText(u"255"_s);
    BlueEdit->SetText(u"255"_s);
    ColorListBox->Assign(*ColorNames);
    ColorListBox->SetItemIndex(WhiteIndex);
    HexColorEdit->SetText(CodeOfEntry(ColorListBox->Objects(ColorListBox->ItemIndex())));
}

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

void TForm1::RedTrackBarChange(TObject*) {
    TrackBarChange(RedTrackBar, RedEdit);
}
void TForm1::GreenTrackBarChange(TObject*) {
    TrackBarChange(GreenTrackBar, GrnEdit);
}
void TForm1::BlueTrackBarChange(TObject*) {
    TrackBarChange(BlueTrackBar, BlueEdit);
}

void TForm1::TrackBarChange(TTrackBar* trackBar, TEdit* edit) {
    edit->SetText(IntegerToText(trackBar->Position()));
}

void TForm1::RedEditChange(TObject*) {
    EditChange(RedEdit, RedTrackBar, RedShowLabel, 1);
}
void TForm1::GrnEditChange(TObject*) {
    EditChange(GrnEdit, GreenTrackBar, GrnShowLabel, 2);
}
void TForm1::BlueEditChange(TObject*) {
    EditChange(BlueEdit, BlueTrackBar, BlueShowLabel, 3);
}

void TForm1::EditChange(TEdit* edit, TTrackBar* trackBar, TLabel* swatch, std::uint8_t channel) {
    const QString typed = edit->Text();
    const std::optional<std::int32_t> number = TryTextToInteger(typed);
    // Text that is no number at all sends the channel to 255.
    trackBar->SetPosition(number.value_or(255));
    // Where the slider did not move (it already stood at 255 or at the
    // bound, or the text is another form of its number) the edit would keep
    // text that the colour cannot follow; it always ends in step instead.
    edit->SetText(IntegerToText(trackBar->Position()));
    SetCurentColor();
    swatch->SetColor(RgbOf(BaseColor(channel)));
    rgbFormat();
    // Another form of the same number ("07", "0x10") is no correction.
    if (number != trackBar->Position())
        Announce(edit, ChannelCorrection(channel, typed, number, trackBar->Position()));
}

void TForm1::SetCurentColor() {
    CurrentColor.Byte[3] = 0;
    CurrentColor.Byte[2] = static_cast<std::uint8_t>(TextToInteger(BlueEdit->Text()));
    CurrentColor.Byte[1] = static_cast<std::uint8_t>(TextToInteger(GrnEdit->Text()));
    CurrentColor.Byte[0] = static_cast<std::uint8_t>(TextToInteger(RedEdit->Text()));
    RGBColorLabel->SetColor(RgbOf(CurrentColor.Value()));
    HexColorEdit->SetText(CodeOf(RgbOf(CurrentColor.Value())));
    SavedCode = HexColorEdit->Text();
}

void TForm1::rgbFormat() {
    using namespace Qt::StringLiterals;
    RGBColorEdit->SetText(u"rgb("_s + RedEdit->Text() + u',' + GrnEdit->Text() + u',' +
                          BlueEdit->Text() + u')');
}

// ---- Hex code editing ----

void TForm1::HexColorEditKeyDown(TObject*, WORD&, TShiftState) {
    SavedCaret = HexColorEdit->SelStart();
}

void TForm1::HexColorEditChange(TObject*) {
    HexColorEdit->SetSelStart(SavedCaret);
}

void TForm1::HexColorEditKeyUp(TObject*, WORD& Key, TShiftState) {
    const int p = HexColorEdit->SelStart();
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
    if (s.size() >= p + 2)
        s.remove(p + 1, 1);
    HexColorEdit->SetText(s);
    SavedCode = HexColorEdit->Text();
    ApplyHexCode();
    HexColorEdit->SetSelStart(SavedCaret);
}

void TForm1::ApplyHexCode() {
    using namespace Qt::StringLiterals;
    // Read once: every slider that moves rewrites the edit from the channels.
    const std::optional<TColor> color = ColorOfCode(HexColorEdit->Text());
    if (!color) {
        ShowMessage(u"Incorrect value"_s);
        SetCurentColor();
        return;
    }
    RedTrackBar->SetPosition(RedOf(*color));
    GreenTrackBar->SetPosition(GreenOf(*color));
    BlueTrackBar->SetPosition(BlueOf(*color));
}

// ---- Colour list and clipboard commands ----

void TForm1::ColorListBoxClick(TObject*) {
    HexColorEdit->SetText(CodeOfEntry(ColorListBox->Objects(ColorListBox->ItemIndex())));
    BringColorIn(RgbOf(HexToColor(HexColorEdit->Text())));
}

// The one door for a colour from outside the three channels: the list, a
// pick from the screen, and every other source. Each write that changes an
// edit runs its chain; none of them touches the list's selection (the list,
// which calls this, has made its own).
void TForm1::BringColorIn(TRgb color) {
    RedEdit->SetText(IntegerToText(color.Red));
    GrnEdit->SetText(IntegerToText(color.Green));
    BlueEdit->SetText(IntegerToText(color.Blue));
}

void TForm1::ColorNameButtonClick(TObject*) {
    SystemClipboard->SetAsText(ColorListBox->Strings(ColorListBox->ItemIndex()));
}

void TForm1::CopyButtonClick(TObject*) {
    HexColorEdit->SelectAll();
    HexColorEdit->CopyToClipboard();
}

void TForm1::rgbCopyButtonClick(TObject*) {
    RGBColorEdit->SelectAll();
    RGBColorEdit->CopyToClipboard();
}
