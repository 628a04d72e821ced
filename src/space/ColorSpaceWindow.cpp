/*
 * Turns choices on the plane, the hue strip and the scale into a colour for the main window, and
 * shows the colour that window then holds. A choice goes through Send, which keeps the exact point
 * beside the colour it gave. Colours assigned to the main window's label start a timer, and
 * Settled then decides whether the kept point stands or a new one is worked out. Refresh carries
 * the result to the controls. Follow has to run before any choice or copy, because those paths use
 * form_ without a test.
 */
#include "space/ColorSpaceWindow.h"

#include "controls/Announcer.h"
#include "controls/Application.h"
#include "controls/Button.h"
#include "controls/CheckBox.h"
#include "controls/Clipboard.h"
#include "controls/Label.h"
#include "model/CssColorText.h"
#include "model/PairContrast.h"
#include "space/HueStrip.h"
#include "space/OklchPlane.h"
#include "space/ScaleRow.h"
#include "window/MainForm.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

TColorSpaceWindow* ColorSpaceWindow = nullptr;

QString GamutText(TGamut gamut) {
    switch (gamut) {
    case TGamut::Srgb: return u"inside sRGB"_s;
    case TGamut::DisplayP3Only: return u"Display P3 only"_s;
    case TGamut::BeyondDisplayP3: return u"beyond Display P3"_s;
    }
    // With no default in the switch, a compiler can warn of an enumerator added to TGamut and not
    // handled here.
    return {};
}

// The gamut is judged from the point and the contrast from the colour, so a point beyond sRGB is
// still told as such although its colour is an 8-bit one.
QString SpokenPoint(const TOklch& point, TRgb color, TRgb background) {
    return QStringList{PointText(point), CodeOf(color), GamutText(GamutOf(point)),
                       PairContrastText(color, background), ApcaText(color, background)}
        .join(u", "_s);
}

TColorSpaceWindow::TColorSpaceWindow() {
    setObjectName(u"ColorSpaceWindow"_s);
    SetCaption(u"Colour space"_s);
    // Right of the main window, clear of the help windows.
    SetDesign(262, 7, 340, 520);

    // Qt's Tab order follows the order in which the controls are made, so moving one of these
    // blocks moves its control in that order too.
    Plane = new TOklchPlane(Client());
    Plane->setObjectName(u"Plane"_s);
    Plane->setAccessibleName(u"Lightness and chroma"_s);
    HueStrip = new THueStrip(Client());
    HueStrip->setObjectName(u"HueStrip"_s);
    HueStrip->setAccessibleName(u"Hue"_s);
    OklchButton = new TButton(Client());
    OklchButton->setObjectName(u"OklchButton"_s);
    CodeButton = new TButton(Client());
    CodeButton->setObjectName(u"CodeButton"_s);
    GamutLabel = new QLabel(Client());
    GamutLabel->setObjectName(u"GamutLabel"_s);
    ContrastLabel = new QLabel(Client());
    ContrastLabel->setObjectName(u"ContrastLabel"_s);
    ApcaLabel = new QLabel(Client());
    ApcaLabel->setObjectName(u"ApcaLabel"_s);
    ContrastLinesBox = new TCheckBox(Client());
    ContrastLinesBox->setObjectName(u"ContrastLinesBox"_s);
    ContrastLinesBox->setText(u"Contrast lines"_s);
    ContrastLinesBox->setChecked(true);
    SeenAsBox = new QComboBox(Client());
    SeenAsBox->setObjectName(u"SeenAsBox"_s);
    SeenAsBox->setAccessibleName(u"Seen as"_s);
    // The first item added becomes the current one, so the window opens on normal vision. The
    // enumerator travels as the item's data, which SeenAs reads back, so the list's order carries
    // no meaning.
    SeenAsBox->addItem(VisionName(TVision::Normal), int(TVision::Normal));
    for (const TVision vision : Deficiencies)
        SeenAsBox->addItem(VisionName(vision), int(vision));
    SeverityBox = new QSpinBox(Client());
    SeverityBox->setObjectName(u"SeverityBox"_s);
    SeverityBox->setAccessibleName(u"Severity"_s);
    SeverityBox->setRange(0, 100);
    SeverityBox->setSingleStep(10);
    SeverityBox->setValue(100);
    SeverityBox->setSuffix(u"%"_s);
    // Normal vision has no severity to set; the handler of SeenAsBox turns this on for the others.
    SeverityBox->setEnabled(false);
    Scale = new TScaleRow(Client());

    auto* layout = new QVBoxLayout(Client());
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(Plane, 1);
    layout->addWidget(HueStrip);
    auto* texts = new QHBoxLayout;
    texts->addWidget(OklchButton, 1);
    texts->addWidget(CodeButton);
    layout->addLayout(texts);
    for (QWidget* line :
         {static_cast<QWidget*>(GamutLabel), static_cast<QWidget*>(ContrastLabel),
          static_cast<QWidget*>(ApcaLabel), static_cast<QWidget*>(ContrastLinesBox)})
        layout->addWidget(line);
    auto* seen = new QHBoxLayout;
    auto* seenLabel = new QLabel(u"Seen as:"_s, Client());
    seenLabel->setBuddy(SeenAsBox);
    seen->addWidget(seenLabel);
    seen->addWidget(SeenAsBox, 1);
    seen->addWidget(SeverityBox);
    layout->addLayout(seen);
    // Last, as the Tab order has it: the scale is drawn as "Seen as" says.
    layout->addWidget(Scale);

    // Connected after the starting values are in: adding the first item to SeenAsBox and setting
    // the severity to 100 both emit change signals, which would otherwise run Refresh during
    // construction.
    connect(Plane, &TOklchPlane::PointChosen, this, &TColorSpaceWindow::Choose);
    connect(HueStrip, &THueStrip::HueChosen, this, [this](double hue) {
        TOklch point = point_;
        point.Hue = hue;
        Choose(point);
    });
    OklchButton->OnClick = [this](TObject*) { Copy(OklchButton); };
    CodeButton->OnClick = [this](TObject*) { Copy(CodeButton); };
    ContrastLinesBox->OnClick = [this](TObject*) { Refresh(); };
    connect(SeenAsBox, &QComboBox::currentIndexChanged, this, [this] {
        SeverityBox->setEnabled(SeenAs() != TVision::Normal);
        Refresh();
    });
    connect(SeverityBox, &QSpinBox::valueChanged, this, [this] { Refresh(); });
    // A step comes in at its own 8-bit colour, which the window then holds
    // exactly, on the plane's hue.
    connect(Scale, &TScaleRow::StepChosen, this,
            [this](TRgb color) { Send(OklchOfRgb(color, point_.Hue), color); });
    // Starting a timer already pending restarts it, so three assignments in one chain give a
    // single Settled, run from the event loop once the calls have returned.
    settle_.setSingleShot(true);
    settle_.setInterval(0);
    connect(&settle_, &QTimer::timeout, this, &TColorSpaceWindow::Settled);

    Plane->setFocus();
    CloseOnEscape();
}

// The form and the background count only when the window is made: one already open keeps its own,
// and SetBackground is what changes the background later.
TColorSpaceWindow& TColorSpaceWindow::Open(TForm1& form, TRgb background) {
    if (!ColorSpaceWindow)
        Application->CreateForm(ColorSpaceWindow, [&form, background](TColorSpaceWindow& made) {
            made.Follow(form, background);
        });
    ColorSpaceWindow->Show();
    return *ColorSpaceWindow;
}

void TColorSpaceWindow::Follow(TForm1& form, TRgb background) {
    form_ = &form;
    background_ = background;
    // A grey has no hue; the plane opens on the hue of sky blue, where
    // every lightness has room for chroma.
    point_ = OklchOfRgb(form.RGBColorLabel->Color(), 250);
    // The overload without arguments keeps the interval of 0 set in the constructor.
    connect(form.RGBColorLabel, &TLabel::ColorAssigned, &settle_, qOverload<>(&QTimer::start));
}

void TColorSpaceWindow::SetBackground(TRgb background) {
    background_ = background;
    Refresh();
}

// Unticking the box empties only what the plane is given; the contrast texts go on measuring
// against background_.
std::optional<TRgb> TColorSpaceWindow::ContrastBackground() const {
    if (!ContrastLinesBox->Checked())
        return std::nullopt;
    return background_;
}

TVision TColorSpaceWindow::SeenAs() const {
    return TVision(SeenAsBox->currentData().toInt());
}

void TColorSpaceWindow::Choose(const TOklch& point) {
    Send(point, RgbOfOklch(point));
}

// The colour and its point are noted before BringColorIn, so that whenever Settled runs it can
// tell this colour from a foreign one.
void TColorSpaceWindow::Send(const TOklch& point, TRgb color) {
    sent_ = color;
    sentPoint_ = point;
    point_ = point;
    form_->BringColorIn(color);
    Refresh();
    // Told even when the main window had the colour already and so said
    // nothing.
    tell_ = true;
    settle_.start();
}

void TColorSpaceWindow::Settled() {
    const TRgb color = form_->RGBColorLabel->Color();
    // The window's own colour back: the point it came from stands.
    if (color == sent_)
        point_ = sentPoint_;
    else
        point_ = OklchOfRgb(color, point_.Hue);
    Refresh();
    // The flag is cleared as it is read, so a colour that later comes from elsewhere is shown but
    // not announced.
    if (std::exchange(tell_, false))
        Tell();
}

// Qt marks a widget visible before it sends this event, so the visibility test in Refresh passes
// here.
void TColorSpaceWindow::showEvent(QShowEvent* event) {
    TForm::showEvent(event);
    Refresh();
}

void TColorSpaceWindow::Refresh() {
    // Nothing is worked out for a window no one sees; showing it catches up.
    if (!form_ || !isVisible())
        return;
    const TRgb color = form_->RGBColorLabel->Color();
    // The plane needs both: the point as held, and the 8-bit colour for the place where it landed.
    Plane->SetPoint(point_, color);
    Plane->SetBackground(ContrastBackground());
    // The strip stores the point before it moves its slider, so no HueChosen comes back into
    // Choose from here.
    HueStrip->SetPoint(point_);
    // The box counts in per cent and SetSeen from 0 to 1: 70 becomes 0.7.
    Plane->SetSeen(SeenAs(), SeverityBox->value() / 100.0);
    HueStrip->SetSeen(SeenAs(), SeverityBox->value() / 100.0);
    Scale->SetSeen(SeenAs(), SeverityBox->value() / 100.0);
    OklchButton->setText(CssColorText(color, TCssFormat::Oklch));
    CodeButton->setText(CodeOf(color));
    GamutLabel->setText(GamutText(GamutOf(point_)));
    ContrastLabel->setText(PairContrastText(color, background_));
    ApcaLabel->setText(ApcaText(color, background_));
    Scale->SetColor(color);
}

// Silent during a drag, which would otherwise announce every step. The plane ends the drag before
// it sends the point of the release, so that last choice is the one told.
void TColorSpaceWindow::Tell() {
    if (form_ && !Plane->Dragging())
        Announce(this, SpokenPoint(point_, form_->RGBColorLabel->Color(), background_));
}

// Takes the text as the button shows it, so the clipboard gets the format Refresh last wrote
// there.
void TColorSpaceWindow::Copy(TButton* button) {
    SystemClipboard->SetAsText(button->text());
    Q_EMIT TextCopied(form_->RGBColorLabel->Color());
}
