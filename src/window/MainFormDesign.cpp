// The main window's design: its controls with their places, captions,
// colours, tab order and accessible names, and the handlers bound to them.

#include "window/KeyTable.h"
#include "window/MainForm.h"

#include "controls/Shortcut.h"
#include "model/ColorNameUnit.h"

#include <QMenuBar>

namespace {

// Builds a child control and gives it its place. The parent goes to the constructor, so the Qt
// parent owns the control and the pointers kept in TForm1 are not for deleting. The position
// counts from the parent's own corner, so a control moved between the panel and the client area
// needs new coordinates. The object name is also a key: the tests find controls by it with
// findChild.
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
    // The size given is the outer one, so the controls fill less of it: the list box, the lowest
    // of them, ends at 208 + 81 = 289 of the 346.
    SetDesign(26, 7, DesignedWidth, DesignedHeight);
    // Must agree with CheckBox1, which starts checked below. Setting a window flag hides a window
    // already on screen; here the window is not yet shown.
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
    // The sliders end at 51 + 130 = 181, and the channel captions begin at 182.
    RedTrackBar = Place<TTrackBar>(RGBPanel, u"RedTrackBar"_s, 5, 51, 33, 130);
    GreenTrackBar = Place<TTrackBar>(RGBPanel, u"GreenTrackBar"_s, 44, 51, 33, 130);
    BlueTrackBar = Place<TTrackBar>(RGBPanel, u"BlueTrackBar"_s, 85, 51, 33, 130);
    // An edit ends at 33 + 19 = 52 while its slider begins at 51, so they share one row of pixels.
    // Qt stacks later siblings higher, so creating the edits after the sliders keeps them on top
    // there.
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
        swatch->SetColor({255, 255, 255});

    // Three full channels make white, the colour the swatches above were just given.
    for (TTrackBar* trackBar : {RedTrackBar, GreenTrackBar, BlueTrackBar})
        trackBar->SetPosition(255);
    // These texts do not match the sliders at 255, and with OnChange still unbound they do not
    // move them either. The tests read 255 in RedEdit once the window is up.
    for (TEdit* edit : {RedEdit, GrnEdit, BlueEdit})
        edit->SetText(u"000"_s);
    // The tests expect this tool tip as the edit's accessible description too, and no other
    // description is set for it below.
    HexColorEdit->setToolTip(u"hexadecimal format of code"_s);
    RGBColorEdit->setToolTip(u"rgb format of code"_s);
    // The text can still be focused, selected and copied, and the edit keeps its place in the tab
    // order.
    RGBColorEdit->setReadOnly(true);
    CopyButton->setText(u"Hex to clipboard"_s);
    rgbCopyButton->setText(u"rgb to clipboard"_s);
    ExitButton->setText(u"EXIT"_s);
    {
        // The weight is changed on a copy of the button's font and set back, which keeps its
        // family and size.
        QFont bold = ExitButton->font();
        bold.setBold(true);
        ExitButton->setFont(bold);
    }
    CheckBox1->setText(u"Top on all window"_s);
    // Matches the stay-on-top flag set at the start. OnClick is not bound yet, so the handler does
    // not run.
    CheckBox1->setChecked(true);
    ColorListBox->setToolTip(u"names of colors"_s);
    // The box is 81 high, so at most six whole rows of 13 fit (6 x 13 = 78).
    ColorListBox->SetItemHeight(13);
    ColorNameButton->setText(u"Color name to clipboard"_s);

    // What a screen reader says for each control that shows no caption of its
    // own, or whose caption says too little.
    RGBPanel->setAccessibleName(u"Colour channels"_s);
    // The slider and the edit of one channel need different names, or a listener could not tell
    // them apart: the edits below add "value".
    RedTrackBar->setAccessibleName(u"Red intensity"_s);
    GreenTrackBar->setAccessibleName(u"Green intensity"_s);
    BlueTrackBar->setAccessibleName(u"Blue intensity"_s);
    RedEdit->setAccessibleName(u"Red intensity value"_s);
    GrnEdit->setAccessibleName(u"Green intensity value"_s);
    BlueEdit->setAccessibleName(u"Blue intensity value"_s);
    HexColorEdit->setAccessibleName(u"Hexadecimal colour code"_s);
    RGBColorEdit->setAccessibleName(u"rgb colour code"_s);
    // Only the fixed part of the name is given here. The tests expect the swatch to add its
    // present colour, as in "Red channel colour #FF0000".
    RedShowLabel->SetSwatchName(u"Red channel colour"_s);
    GrnShowLabel->SetSwatchName(u"Green channel colour"_s);
    BlueShowLabel->SetSwatchName(u"Blue channel colour"_s);
    RGBColorLabel->SetSwatchName(u"Resulting colour"_s);
    // The buttons are called by their captions, so that what is said matches
    // what is shown and voice control finds them; the description says more.
    CopyButton->setAccessibleDescription(u"Copy hexadecimal code to clipboard"_s);
    rgbCopyButton->setAccessibleDescription(u"Copy rgb code to clipboard"_s);
    ColorNameButton->setAccessibleDescription(u"Copy colour name to clipboard"_s);
    // Differs from the caption EXIT in letter case only, which the test that compares names with
    // captions ignores.
    ExitButton->setAccessibleName(u"Exit"_s);
    // Named by its caption, as voice control users say it; the description
    // tells what it does.
    CheckBox1->setAccessibleName(u"Top on all window"_s);
    CheckBox1->setAccessibleDescription(u"Keep window on top of all others"_s);
    ColorListBox->setAccessibleName(u"Colour names"_s);
    ColorListBox->SetEntryDescription([](const TObject* code) { return CodeOfEntry(code); });

    // Each call puts its second control right after its first, so the pairs must run from front to
    // back, each starting where the last one ended. Thirteen pairs chain fourteen controls. To
    // insert a control, split the pair around it and update the count of stops in the
    // accessibility test.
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
    // A key-down arrives before the edit changes its text, so the caret noted then is the one from
    // before the change. The key-up arrives after it.
    HexColorEdit->OnKeyDown = Handler(this, &TForm1::HexColorEditKeyDown);
    HexColorEdit->OnKeyUp = Handler(this, &TForm1::HexColorEditKeyUp);
    CopyButton->OnClick = Handler(this, &TForm1::CopyButtonClick);
    rgbCopyButton->OnClick = Handler(this, &TForm1::rgbCopyButtonClick);
    ExitButton->OnClick = Handler(this, &TForm1::ExitButtonClick);
    CheckBox1->OnClick = Handler(this, &TForm1::CheckBox1Click);
    ColorListBox->OnClick = Handler(this, &TForm1::ColorListBoxClick);
    ColorNameButton->OnClick = Handler(this, &TForm1::ColorNameButtonClick);

    // The Help item's caption has no mnemonic; F1 is help on every desktop.
    auto* helpKey = new TShortcut(KeyTable::Help(), this);
    // The shortcut is a child of the form, which deletes it, so no field keeps it. It shares the
    // menu item's handler, so both ways to the help do the same.
    helpKey->OnExecute = Handler(this, &TForm1::HelpClick);
}
