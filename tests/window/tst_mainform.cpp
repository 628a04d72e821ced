// The main window as the user meets it: its start state and design, the
// chains that keep sliders, channel edits, swatches and codes in step, and
// the window commands.

#include "MainWindowFixture.h"
#include "UserInput.h"
#include "model/IntegerText.h"

#include <QApplication>
#include <QFontDatabase>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Each channel is written in base 16, padded with zeros to two digits, and the upper-casing comes
// last because arg() writes small letters. CodeOf(100, 255, 255) goes through "#64ffff" to
// "#64FFFF", and a channel of 7 gives "07", so the code keeps its seven characters for channels
// from 0 to 255.
QString CodeOf(int r, int g, int b) {
    return (u"#%1%2%3"_s.arg(r, 2, 16, QChar(u'0'))
                .arg(g, 2, 16, QChar(u'0'))
                .arg(b, 2, 16, QChar(u'0')))
        .toUpper();
}

// Every display of the colour agrees with the three channels, and every
// channel edit holds the plain decimal text of its slider.
void ExpectChannels(int r, int g, int b) {
    // A failing QCOMPARE returns from this helper only, not from the test that called it. Tests
    // therefore go through EXPECT_CHANNELS, which asks afterwards whether the test has failed and
    // leaves it.
    QCOMPARE(Form1->RedEdit->Text(), QString::number(r));
    QCOMPARE(Form1->GrnEdit->Text(), QString::number(g));
    QCOMPARE(Form1->BlueEdit->Text(), QString::number(b));
    QCOMPARE(Form1->RedTrackBar->Position(), r);
    QCOMPARE(Form1->GreenTrackBar->Position(), g);
    QCOMPARE(Form1->BlueTrackBar->Position(), b);
    QCOMPARE(Form1->HexColorEdit->Text(), CodeOf(r, g, b));
    QCOMPARE(SavedCode.Text(), CodeOf(r, g, b));
    QCOMPARE(Form1->RGBColorEdit->Text(), u"rgb(%1,%2,%3)"_s.arg(r).arg(g).arg(b));
    QCOMPARE(Form1->RGBColorLabel->ShownColor(), QColor(r, g, b));
    // A channel's own swatch shows that channel with the other two at 0, unlike RGBColorLabel,
    // which shows the mixed colour. White thus gives pure red, green and blue here.
    QCOMPARE(Form1->RedShowLabel->ShownColor(), QColor(r, 0, 0));
    QCOMPARE(Form1->GrnShowLabel->ShownColor(), QColor(0, g, 0));
    QCOMPARE(Form1->BlueShowLabel->ShownColor(), QColor(0, 0, b));
    // Red sits in the lowest byte and blue in the third, the reverse of the order in the HTML
    // code. For 10, 20, 30 the value is 10 + 20 * 256 + 30 * 65536 = 0x1E140A, while the code
    // reads #0A141E.
    QCOMPARE(CurrentColor.Value(), TColor(r | g << 8 | b << 16));
}

// What the user can see of the window's content.
struct Content {
    // Read() fills these fields by position, so their order here and the order of its initialisers
    // must change together.
    QStringList texts;
    QList<int> positions;
    QList<QColor> swatches;
    int listIndex;
    int listCount;
    // Kept apart from the index, because a list can be scrolled to another place while the same
    // row stays selected.
    int listScroll;
    TColor color;
    QString savedCode;

    // Takes the values at the moment of the call and keeps no link to the controls, so a snapshot
    // taken before an action can be compared with one taken after it.
    static Content Read() {
        return {{Form1->RedEdit->Text(), Form1->GrnEdit->Text(), Form1->BlueEdit->Text(),
                 Form1->HexColorEdit->Text(), Form1->RGBColorEdit->Text()},
                fixture::SliderPositions(),
                {Form1->RGBColorLabel->ShownColor(), Form1->RedShowLabel->ShownColor(),
                 Form1->GrnShowLabel->ShownColor(), Form1->BlueShowLabel->ShownColor()},
                Form1->ColorListBox->ItemIndex(),
                Form1->ColorListBox->Count(),
                Form1->ColorListBox->verticalScrollBar()->value(),
                CurrentColor.Value(),
                SavedCode.Text()};
    }
    // The defaulted comparison covers every field, so a field added to the struct joins the
    // comparison without a change here.
    bool operator==(const Content&) const = default;
};

// Stops the test at the first display that disagrees.
#define EXPECT_CHANNELS(r, g, b)                                                                   \
    do {                                                                                           \
        ExpectChannels(r, g, b);                                                                   \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

using Reader = std::function<QVariant()>;
using Action = std::function<void()>;

} // namespace

// The tables of the data functions hold their cells as metatypes, and this makes the two function
// types known as such. The macro specialises a Qt template, so it has to stand at global scope,
// outside the unnamed namespace that holds the aliases.
Q_DECLARE_METATYPE(Reader)
Q_DECLARE_METATYPE(Action)

class TestMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Start-up and design.
    void startState_data();
    // Qt Test pairs a test with its table by name: it runs the slot with the suffix _data first
    // and then the test once for each row. Renaming one of the two without the other breaks the
    // pair.
    void startState();
    void windowDesign();
    void controlDesign_data();
    void controlDesign();
    void tabOrder();
    void startFocusShows();

    // Channel synchronisation.
    void sliderInput_data();
    void sliderInput();
    void sliderKeys_data();
    void sliderKeys();
    void typedTextMovesTheSlider_data();
    void typedTextMovesTheSlider();
    void codeSettingASlider_data();
    void codeSettingASlider();
    void codeWritingTheEdits_data();
    void codeWritingTheEdits();
    void channelEditEndsWithThePlainTextOfItsSlider_data();
    void channelEditEndsWithThePlainTextOfItsSlider();

    // Window commands.
    void sizeCap_data();
    void sizeCap();
    void stayOnTopSwitchKeepsTheContent();
    void closingTheMainWindowEndsTheProgram_data();
    void closingTheMainWindowEndsTheProgram();
};

// ---- Start-up and design ----

void TestMainWindow::startState_data() {
    // The table holds functions that read a value and not the values themselves, since it is
    // filled before the test puts up its window. startState() calls the reader once the window is
    // there.
    QTest::addColumn<Reader>("read");
    QTest::addColumn<QVariant>("expected");

    // The reader last: clang-format lays a trailing lambda out the same way
    // in every version, a lambda between other arguments not.
    auto row = [](const char* name, QVariant expected, Reader read) {
        // The columns are declared as reader and then expected value, the reverse of this helper's
        // parameters, so the two must be streamed in this order.
        QTest::newRow(name) << std::move(read) << std::move(expected);
    };
    row("RedEdit", u"255"_s, [] { return QVariant(Form1->RedEdit->Text()); });
    row("GrnEdit", u"255"_s, [] { return QVariant(Form1->GrnEdit->Text()); });
    row("BlueEdit", u"255"_s, [] { return QVariant(Form1->BlueEdit->Text()); });
    row("RedTrackBar", 255, [] { return QVariant(Form1->RedTrackBar->Position()); });
    row("GreenTrackBar", 255, [] { return QVariant(Form1->GreenTrackBar->Position()); });
    row("BlueTrackBar", 255, [] { return QVariant(Form1->BlueTrackBar->Position()); });
    row("HexColorEdit text", u"#FFFFFF"_s, [] { return QVariant(Form1->HexColorEdit->Text()); });
    row("HexColorEdit caret", 0, [] { return QVariant(Form1->HexColorEdit->cursorPosition()); });
    row("HexColorEdit selection", false,
        [] { return QVariant(Form1->HexColorEdit->hasSelectedText()); });
    row("RGBColorEdit", u"rgb(255,255,255)"_s,
        [] { return QVariant(Form1->RGBColorEdit->Text()); });
    row("RGBColorLabel", QColor(255, 255, 255),
        [] { return QVariant(Form1->RGBColorLabel->ShownColor()); });
    row("RedShowLabel", QColor(255, 0, 0),
        [] { return QVariant(Form1->RedShowLabel->ShownColor()); });
    row("GrnShowLabel", QColor(0, 255, 0),
        [] { return QVariant(Form1->GrnShowLabel->ShownColor()); });
    row("BlueShowLabel", QColor(0, 0, 255),
        [] { return QVariant(Form1->BlueShowLabel->ShownColor()); });
    row("ColorListBox count", 147, [] { return QVariant(Form1->ColorListBox->Count()); });
    // The index counts from 0, so 143 is the 144th of the 147 names. The next row checks that this
    // is also the one that is selected, by its text.
    row("ColorListBox selected index", 143,
        [] { return QVariant(Form1->ColorListBox->ItemIndex()); });
    // An empty string stands for no selection as well as for several, so the row fails with a
    // readable value, and front() is never called on an empty list.
    row("ColorListBox selected name", u"White"_s, [] {
        const QList<QListWidgetItem*> selected = Form1->ColorListBox->selectedItems();
        return QVariant(selected.size() == 1 ? selected.front()->text() : QString());
    });
    // Both rectangles are in the viewport's coordinates. contains() asks for the whole item, so a
    // row that is cut off at the edge of the list counts as out of view.
    row("ColorListBox selection in view", true, [] {
        TListBox* list = Form1->ColorListBox;
        return QVariant(
            list->viewport()->rect().contains(list->visualItemRect(list->currentItem())));
    });
    row("CheckBox1", true, [] { return QVariant(Form1->CheckBox1->Checked()); });
    row("window on top", true,
        [] { return QVariant(Form1->windowFlags().testFlag(Qt::WindowStaysOnTopHint)); });
    // White has the same value whichever end red is at, so this row says nothing about the byte
    // order. The tests with unequal channels settle that through ExpectChannels().
    row("CurrentColor", QVariant(TColor(0xFFFFFF)), [] { return QVariant(CurrentColor.Value()); });
    row("SavedCode", u"#FFFFFF"_s, [] { return QVariant(SavedCode.Text()); });
    row("SavedCaret", 0, [] { return QVariant(SavedCaret); });
    // This asks the window for its own focus child, which it keeps even while it is not the active
    // window. Without one the reader gives an empty string instead of following a null pointer.
    row("focus", u"RedTrackBar"_s, [] {
        return QVariant(Form1->focusWidget() ? Form1->focusWidget()->objectName() : QString());
    });
}

// Each row gets a window of its own, so no reader sees what an earlier row has left behind. The
// window must come before the call of read(), because the readers go through Form1.
void TestMainWindow::startState() {
    QFETCH(Reader, read);
    QFETCH(QVariant, expected);
    fixture::MainWindow window;
    QCOMPARE(read(), expected);
}

void TestMainWindow::windowDesign() {
    fixture::MainWindow window;
    // QCOMPARE wants the same type on both sides, hence the cast to the base class that MainForm()
    // is compared as. The same holds for the cast of the Help item below.
    QCOMPARE(Application->MainForm(), static_cast<TForm*>(Form1));
    QCOMPARE(Form1->windowTitle(), u"Tintora"_s);
    QCOMPARE(Form1->pos(), QPoint(26, 7));
    // Width() and Height() are outer sizes with the frame included, which is why sizeCap() takes
    // the frame off before it calls resize(). The client area is 8 pixels narrower, 225 against
    // 233.
    QCOMPARE(Form1->Width(), 233);
    QCOMPARE(Form1->Height(), 346);
    QCOMPARE(Form1->Client()->width(), 225);
    QCOMPARE(Form1->MainMenu1->actions().size(), 1);
    QAction* help = Form1->MainMenu1->actions().front();
    QCOMPARE(help, static_cast<QAction*>(Form1->Help));
    QCOMPARE(help->text(), u"Help"_s);
    // With a menu attached, a click would open that menu. Without one the item acts as a command
    // in the menu bar itself, and it can be triggered directly, as the closing test does.
    QVERIFY(help->menu() == nullptr);
    QVERIFY(Form1->RGBColorEdit->isReadOnly());
}

void TestMainWindow::controlDesign_data() {
    // The row names are object names: controlDesign() looks its control up by the name of the
    // current row, so a row must be called exactly as the control is.
    QTest::addColumn<QString>("parent"); // "Form1": the window's client area
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QColor>("textColor"); // invalid: none given
    QTest::addColumn<bool>("bold");

    const QString panel = u"RGBPanel"_s;
    const QString form = u"Form1"_s;
    // A default QColor is invalid, and controlDesign() then leaves the text colour unchecked. It
    // does not stand for black.
    const QColor plain;
    // The typed parameters let the rows write a rectangle as {x, y, width, height} and an absent
    // text as {}, which the stream operator of a test row could not work out on its own.
    auto row = [](const char* name, const QString& parent, QRect geometry, const QString& caption,
                  const QString& toolTip, QColor color, bool bold) {
        QTest::newRow(name) << parent << geometry << caption << toolTip << color << bold;
    };
    row("RGBPanel", form, {0, 0, 225, 203}, {}, {}, plain, false);
    row("RedLabel", panel, {4, 182, 25, 13}, u"Red"_s, {}, QColor(255, 0, 0), false);
    row("GrnLabel", panel, {44, 182, 25, 17}, u"Grn"_s, {}, QColor(0, 128, 0), false);
    row("BlueLabel", panel, {87, 182, 25, 13}, u"Blue"_s, {}, QColor(0, 0, 255), false);
    row("RedShowLabel", panel, {5, 7, 28, 18}, {}, {}, plain, false);
    row("GrnShowLabel", panel, {45, 8, 28, 18}, {}, {}, plain, false);
    row("BlueShowLabel", panel, {86, 8, 28, 18}, {}, {}, plain, false);
    row("RGBColorLabel", panel, {123, 25, 96, 35}, {}, {}, plain, false);
    row("ResultColorLabel", panel, {123, 6, 105, 13}, u"Resulting Color"_s, {}, plain, true);
    row("HexHlpLabel", panel, {122, 70, 90, 16}, u"HTML code"_s, {}, plain, true);
    row("RedTrackBar", panel, {5, 51, 33, 130}, {}, {}, plain, false);
    row("GreenTrackBar", panel, {44, 51, 33, 130}, {}, {}, plain, false);
    row("BlueTrackBar", panel, {85, 51, 33, 130}, {}, {}, plain, false);
    row("RedEdit", panel, {5, 33, 28, 19}, {}, {}, plain, false);
    row("GrnEdit", panel, {44, 33, 28, 19}, {}, {}, plain, false);
    row("BlueEdit", panel, {86, 33, 28, 19}, {}, {}, plain, false);
    row("HexColorEdit", panel, {123, 90, 97, 21}, {}, u"hexadecimal format of code"_s, plain,
        false);
    row("CopyButton", panel, {122, 152, 96, 21}, u"Hex to clipboard"_s, {}, plain, false);
    row("RGBColorEdit", panel, {123, 126, 97, 21}, {}, u"rgb format of code"_s, plain, false);
    row("rgbCopyButton", panel, {122, 176, 96, 21}, u"rgb to clipboard"_s, {}, plain, false);
    row("ExitButton", form, {152, 267, 65, 18}, u"EXIT"_s, {}, plain, true);
    row("CheckBox1", form, {152, 208, 73, 22}, u"Top on all window"_s, {}, plain, false);
    row("ColorListBox", form, {0, 208, 145, 81}, {}, u"names of colors"_s, plain, false);
    row("ColorNameButton", form, {152, 235, 65, 28}, u"Color name to clipboard"_s, {}, plain,
        false);
}

void TestMainWindow::controlDesign() {
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(QString, toolTip);
    QFETCH(QColor, textColor);
    QFETCH(bool, bold);

    fixture::MainWindow window;
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    auto* control = Form1->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    // Controls placed directly on the form are children of its client widget and not of Form1, so
    // the parent has to be taken from Client().
    QWidget* expectedParent = parent == u"Form1"_s ? Form1->Client() : Form1->RGBPanel;
    QCOMPARE(control->parentWidget(), expectedParent);
    QCOMPARE(control->geometry(), geometry);

    // Only labels and buttons have a caption here. For sliders, edits, the list and the panel the
    // string stays empty, which matches the {} in their rows; the text of an edit is thus not
    // compared by this test.
    QString shownCaption;
    if (auto* label = qobject_cast<QLabel*>(control))
        shownCaption = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        shownCaption = button->text();
    QCOMPARE(shownCaption, caption);
    QCOMPARE(control->toolTip(), toolTip);
    // An invalid colour means that the row makes no demand, so a control without a colour of its
    // own may follow the system's palette.
    if (textColor.isValid())
        QCOMPARE(control->palette().color(QPalette::WindowText), textColor);
    QCOMPARE(control->font().bold(), bold);
    // Where the system has the design's face, no text is shrunk to fit.
    if (QFontDatabase::hasFamily(u"Liberation Sans"_s))
        QCOMPARE(control->font().pixelSize(), 11);
}

void TestMainWindow::tabOrder() {
    fixture::MainWindow window;
    QStringList order;
    // The focus chain is a ring that also holds widgets Tab does not stop at. Starting at the red
    // slider fixes where the list begins, and coming back to it ends the walk.
    QWidget* w = Form1->RedTrackBar;
    do {
        // These are the conditions under which Tab stops at a widget. isVisibleTo() asks whether
        // the widget would show if Form1 did, and the test of the policy drops labels, panels and
        // whatever takes the focus by click only.
        if (w->isVisibleTo(Form1) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            order << w->objectName();
        w = w->nextInFocusChain();
    } while (w != Form1->RedTrackBar && order.size() < 100);

    const QStringList expected{u"RedTrackBar"_s,   u"GreenTrackBar"_s,  u"BlueTrackBar"_s,
                               u"RedEdit"_s,       u"GrnEdit"_s,        u"BlueEdit"_s,
                               u"HexColorEdit"_s,  u"CopyButton"_s,     u"RGBColorEdit"_s,
                               u"rgbCopyButton"_s, u"ExitButton"_s,     u"CheckBox1"_s,
                               u"ColorListBox"_s,  u"ColorNameButton"_s};
    QCOMPARE(order, expected);
}

// The red slider starts with the focus and shows it as it does once the
// keyboard has brought the focus there: Qt 6.8's style draws focus marks
// only after the keyboard was used in the window.
void TestMainWindow::startFocusShows() {
    // Three pictures of the same slider at the same position are compared, so that the focus mark
    // is the difference looked for: at start, after Tab has moved on, and after the keyboard has
    // come back.
    fixture::MainWindow window;
    TTrackBar* red = Form1->RedTrackBar;
    QVERIFY(red->hasFocus());
    const QImage atStart = red->grab().toImage();

    QTest::keyClick(red, Qt::Key_Tab);
    QVERIFY(Form1->GreenTrackBar->hasFocus());
    const QImage withoutFocus = red->grab().toImage();
    // Shift+Tab reaches a widget as Key_Backtab with Shift held, so it is sent in that form.
    QTest::keyClick(Form1->GreenTrackBar, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(red->hasFocus());
    const QImage tabbedTo = red->grab().toImage();

    // This check has to come first. With a style that draws no focus mark at all, the three
    // pictures would be equal and the comparison after it would pass without proving anything.
    QVERIFY2(tabbedTo != withoutFocus, "the style draws no focus mark on a slider");
    QVERIFY2(atStart == tabbedTo, "the focus mark is missing at start");
}

// ---- Channel synchronisation ----

void TestMainWindow::sliderInput_data() {
    QTest::addColumn<int>("slider"); // 0 red, 1 green, 2 blue
    QTest::addColumn<Action>("arrange");
    QTest::addColumn<Action>("act");
    QTest::addColumn<QList<int>>("channels");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("recomputations");

    // The rows name their fields, and C++ wants named fields in the order of declaration. arrange
    // may be left out and then does nothing; act has no such default, and calling an empty
    // std::function throws, so each row must give one.
    struct Row {
        const char* name;
        int slider;
        Action arrange = [] {};
        Action act;
        QList<int> channels; // red, green, blue after act
        QString code;
        int recomputations; // during act
    };
    // A failed QVERIFY leaves only the lambda it stands in. sliderInput() therefore asks for a
    // failure after arrange and again after act.
    const auto dragGreenToTheTop = [] { QVERIFY(fixture::DragThumbTo(Form1->GreenTrackBar, 0)); };
    const Row rows[] = {
        {.name = "Up pressed 155 times on Red from 255",
         .slider = 0,
         .act =
             [] {
                 // Up goes toward 0, so 155 presses lead from 255 to 100, which is 64 in
                 // hexadecimal. Each click is a press and a release, but only the press moves the
                 // thumb, hence 155 recomputations and not 310.
                 for (int i = 0; i < 155; ++i)
                     QTest::keyClick(Form1->RedTrackBar, Qt::Key_Up);
             },
         .channels = {100, 255, 255},
         .code = u"#64FFFF"_s,
         .recomputations = 155},
        {.name = "Green's thumb dragged to the top",
         .slider = 1,
         .act = dragGreenToTheTop,
         .channels = {255, 0, 255},
         .code = u"#FF00FF"_s,
         .recomputations = 1},
        // The release notifies at the same position: nothing more.
        {.name = "Green's thumb released at the top",
         .slider = 1,
         .arrange = dragGreenToTheTop,
         .act = [] { QVERIFY(fixture::ReleaseThumb(Form1->GreenTrackBar)); },
         .channels = {255, 0, 255},
         .code = u"#FF00FF"_s,
         .recomputations = 0},
        {.name = "Green's thumb dragged from the top to the bottom",
         .slider = 1,
         .arrange =
             [dragGreenToTheTop] {
                 // The helper is captured by value because this lambda is called after the data
                 // function has returned; a reference to the local would dangle by then. Releasing
                 // the thumb here leaves the slider at rest before the drag that is measured.
                 dragGreenToTheTop();
                 QVERIFY(fixture::ReleaseThumb(Form1->GreenTrackBar));
             },
         .act =
             [] {
                 TTrackBar* slider = Form1->GreenTrackBar;
                 // The last pixel row of the slider is height() - 1. The drag takes the position
                 // from 0 to 255 in one change, and the release adds none, so the row expects a
                 // single recomputation for the whole way.
                 QVERIFY(fixture::DragThumbTo(slider, slider->height() - 1));
                 QVERIFY(fixture::ReleaseThumb(slider));
             },
         .channels = {255, 255, 255},
         .code = u"#FFFFFF"_s,
         .recomputations = 1},
        {.name = "a click on Blue's track above the thumb moves by two",
         .slider = 2,
         .act =
             [] {
                 TTrackBar* slider = Form1->BlueTrackBar;
                 // At 255 the thumb is at the bottom, so the track above it is free. A point 10
                 // pixels over its upper edge hits the track, and the page step of 2 gives 253, or
                 // FD in the code.
                 const QRect thumb = fixture::SliderGeometry::ThumbRect(slider);
                 QTest::mouseClick(slider, Qt::LeftButton, {},
                                   QPoint(thumb.center().x(), thumb.top() - 10));
             },
         .channels = {255, 255, 253},
         .code = u"#FFFFFD"_s,
         .recomputations = 1},

        // A scroll at an unchanged position costs nothing.
        {.name = "Down at the bottom",
         .slider = 0,
         .act = [] { QTest::keyClick(Form1->RedTrackBar, Qt::Key_Down); },
         .channels = {255, 255, 255},
         .code = u"#FFFFFF"_s,
         .recomputations = 0},
        {.name = "End at the bottom",
         .slider = 0,
         .act = [] { QTest::keyClick(Form1->RedTrackBar, Qt::Key_End); },
         .channels = {255, 255, 255},
         .code = u"#FFFFFF"_s,
         .recomputations = 0},
        {.name = "Page Down at the bottom",
         .slider = 0,
         .act = [] { QTest::keyClick(Form1->RedTrackBar, Qt::Key_PageDown); },
         .channels = {255, 255, 255},
         .code = u"#FFFFFF"_s,
         .recomputations = 0},
        {.name = "a click on the thumb",
         .slider = 0,
         .act =
             [] {
                 // Press and release without a move between them leave the position at 255, so
                 // grabbing the thumb must not cost a recomputation.
                 QVERIFY(fixture::PressThumb(Form1->RedTrackBar));
                 QVERIFY(fixture::ReleaseThumb(Form1->RedTrackBar));
             },
         .channels = {255, 255, 255},
         .code = u"#FFFFFF"_s,
         .recomputations = 0},
    };
    for (const Row& row : rows)
        QTest::newRow(row.name) << row.slider << row.arrange << row.act << row.channels << row.code
                                << row.recomputations;
}

// The mouse or the keys on a slider: every display follows its channel, and
// each change of position recomputes once and paints that channel's swatch
// alone; no change costs nothing.
void TestMainWindow::sliderInput() {
    QFETCH(int, slider);
    QFETCH(Action, arrange);
    QFETCH(Action, act);
    QFETCH(QList<int>, channels);
    QFETCH(QString, code);
    QFETCH(int, recomputations);

    fixture::MainWindow window;
    arrange();
    if (QTest::currentTestFailed())
        return;
    // The counter and the spies start only now, so what arrange has done is not counted. In the
    // drag to the bottom, the earlier drag to the top would otherwise add one to the expected 1.
    fixture::RecomputationCounter counter;
    // The spies stand in the order red, green, blue, the same numbering as the slider column, so
    // the loop below can compare the index with it.
    QSignalSpy paints[] = {{Form1->RedShowLabel, &TLabel::ColorAssigned},
                           {Form1->GrnShowLabel, &TLabel::ColorAssigned},
                           {Form1->BlueShowLabel, &TLabel::ColorAssigned}};
    QSignalSpy rgbWrites(Form1->RGBColorEdit, &QLineEdit::textChanged);

    act();
    if (QTest::currentTestFailed())
        return;

    EXPECT_CHANNELS(channels[0], channels[1], channels[2]);
    // EXPECT_CHANNELS builds its code with CodeOf(). The code written out in the table checks the
    // result independently of that helper.
    QCOMPARE(Form1->HexColorEdit->Text(), code);
    QCOMPARE(counter.Count(), recomputations);
    QCOMPARE(rgbWrites.count(), recomputations);
    for (int channel = 0; channel < 3; ++channel)
        QCOMPARE(paints[channel].count(), channel == slider ? recomputations : 0);
    // The moved channel's swatch shows that channel alone.
    const std::uint32_t shown = std::uint32_t(channels[slider]) << (8 * slider);
    // Without a recomputation the spy has recorded nothing, and last() must not be called on an
    // empty list. Otherwise the last painted colour is compared with the channel moved to its own
    // byte: blue at 253 is 253 << 16 = 0xFD0000.
    if (recomputations > 0)
        QCOMPARE(ColorOf(paints[slider].last().at(0).value<TRgb>()), shown);
}

void TestMainWindow::sliderKeys_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("position");

    // Left goes the way of Up, toward 0 at the top; Right the way of Down.
    QTest::newRow("Up") << 100 << int(Qt::Key_Up) << 99;
    QTest::newRow("Left") << 100 << int(Qt::Key_Left) << 99;
    QTest::newRow("Down") << 100 << int(Qt::Key_Down) << 101;
    QTest::newRow("Right") << 100 << int(Qt::Key_Right) << 101;
    // The page keys go by 2, the same step as a click on the track, and the arrow keys by 1.
    QTest::newRow("Page Up") << 100 << int(Qt::Key_PageUp) << 98;
    QTest::newRow("Page Down") << 100 << int(Qt::Key_PageDown) << 102;
    QTest::newRow("Home") << 100 << int(Qt::Key_Home) << 0;
    QTest::newRow("End") << 100 << int(Qt::Key_End) << 255;
    // The last two rows start at an end of the range, where the key cannot move the thumb. They
    // are there for the notifications, which must still come twice.
    QTest::newRow("Left at the top") << 0 << int(Qt::Key_Left) << 0;
    QTest::newRow("Right at the bottom") << 255 << int(Qt::Key_Right) << 255;
}

// Each key moves the thumb and notifies twice, on its press and on its
// release, even where the thumb cannot move.
void TestMainWindow::sliderKeys() {
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, position);

    fixture::MainWindow window;
    TTrackBar* slider = Form1->GreenTrackBar;
    // The start position is set before the counter and the connection exist, so this change by
    // code is not taken for one made by the key.
    slider->SetPosition(start);
    fixture::HandlerCounter notifications(slider->OnChange);
    QList<int> positionsSeen;
    // The context is declared after the list it protects and is therefore destroyed first, which
    // ends the connection. The window outlives both, so without it a late signal of the slider
    // could write to a list that is gone.
    QObject context;
    QObject::connect(slider, &QSlider::valueChanged, &context,
                     [&positionsSeen](int value) { positionsSeen << value; });

    // Press and release are sent separately, so the test can tell one notification for each from
    // two on the press.
    QTest::keyPress(slider, Qt::Key(key));
    QCOMPARE(notifications.Count(), 1);
    QTest::keyRelease(slider, Qt::Key(key));
    QCOMPARE(notifications.Count(), 2);

    // valueChanged comes only with a real change, unlike the notifications. At an end of the range
    // the list stays empty, and elsewhere it holds the target alone, with no stop on the way.
    QCOMPARE(positionsSeen, start == position ? QList<int>() : QList<int>{position});
    EXPECT_CHANNELS(255, position, 255);
}

// The user changes a channel edit with the keyboard; the slider moves.
void TestMainWindow::typedTextMovesTheSlider_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<Action>("type");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("recomputations");

    // The edit reads "07" after the key, which is the value 7 but not its plain text. Such a text,
    // which has to be rewritten as "7", is expected to cost two recomputations; one that is
    // already plain costs one.
    QTest::newRow("7 typed behind 0") << 0 << Action([] {
        QTest::keyClick(Form1->RedEdit, Qt::Key_End);
        QTest::keyClicks(Form1->RedEdit, u"7"_s);
    }) << 7 << 2;
    QTest::newRow("emptied at 100") << 100 << Action([] {
        QTest::keyClick(Form1->RedEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Form1->RedEdit, Qt::Key_Backspace);
    }) << 255 << 2;
    // The text becomes "300", which is above the range and ends at 255. In the row after it "-30"
    // is below the range and ends at 0.
    QTest::newRow("0 appended to 30") << 30 << Action([] {
        QTest::keyClick(Form1->RedEdit, Qt::Key_End);
        QTest::keyClicks(Form1->RedEdit, u"0"_s);
    }) << 255 << 2;
    QTest::newRow("minus typed in front of 30") << 30 << Action([] {
        QTest::keyClick(Form1->RedEdit, Qt::Key_Home);
        QTest::keyClicks(Form1->RedEdit, u"-"_s);
    }) << 0 << 2;
    QTest::newRow("letter typed over 100") << 100 << Action([] {
        QTest::keyClick(Form1->RedEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Form1->RedEdit, u"q"_s);
    }) << 255 << 2;
    // The first digit replaces the selection, so the edit goes through "1", "17" and "171". Each
    // of them is plain and within the range, which makes one recomputation a digit, 3 in all.
    QTest::newRow("digits typed one by one over 255") << 255 << Action([] {
        QTest::keyClick(Form1->RedEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Form1->RedEdit, u"171"_s);
    }) << 171 << 3;
    // "128" becomes "12", which needs no rewriting, so a single recomputation is enough.
    QTest::newRow("last digit deleted from 128") << 128 << Action([] {
        QTest::keyClick(Form1->RedEdit, Qt::Key_End);
        QTest::keyClick(Form1->RedEdit, Qt::Key_Backspace);
    }) << 12 << 1;
}

void TestMainWindow::typedTextMovesTheSlider() {
    QFETCH(int, start);
    QFETCH(Action, type);
    QFETCH(int, channel);
    QFETCH(int, recomputations);

    fixture::MainWindow window;
    // The slider sets the edit's text for the row, and the check after it makes sure of this start
    // before anything is typed. Counter and spies follow later and see only the typing.
    Form1->RedTrackBar->SetPosition(start);
    EXPECT_CHANNELS(start, 255, 255);
    Form1->RedEdit->setFocus();

    fixture::BoxWatcher boxes;
    fixture::RecomputationCounter counter;
    // A change of red must leave the other swatches alone; green's is watched as the witness for
    // that.
    QSignalSpy greenPaints(Form1->GrnShowLabel, &TLabel::ColorAssigned);
    type();

    EXPECT_CHANNELS(channel, 255, 255);
    QCOMPARE(counter.Count(), recomputations);
    QCOMPARE(greenPaints.count(), 0);
    QCOMPARE(boxes.Seen().size(), 0);
}

void TestMainWindow::codeSettingASlider_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("recomputations");

    QTest::newRow("300 from 100 clamps to 255") << 100 << 300 << 255 << 1;
    // The value is clamped before it is compared with the position: 300 becomes 255, which the
    // slider already has, so nothing runs. From 100 the same request is a real move and runs once.
    QTest::newRow("300 at 255 runs nothing") << 255 << 300 << 255 << 0;
    QTest::newRow("-5 from 100 clamps to 0") << 100 << -5 << 0 << 1;
    QTest::newRow("its own position runs nothing") << 100 << 100 << 100 << 0;
    QTest::newRow("a new position") << 255 << 100 << 100 << 1;
}

void TestMainWindow::codeSettingASlider() {
    QFETCH(int, start);
    QFETCH(int, value);
    QFETCH(int, channel);
    QFETCH(int, recomputations);

    fixture::MainWindow window;
    Form1->GreenTrackBar->SetPosition(start);
    fixture::RecomputationCounter counter;
    Form1->GreenTrackBar->SetPosition(value);
    EXPECT_CHANNELS(255, channel, 255);
    QCOMPARE(counter.Count(), recomputations);
}

// Code writes the three channel edits, as the colour list does.
void TestMainWindow::codeWritingTheEdits_data() {
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("rgb");
    QTest::addColumn<int>("recomputations");

    // Only red and green differ from the 255 at start, so writing blue changes nothing and two
    // recomputations remain. In the next row all three differ, which makes three.
    QTest::newRow("0 128 255") << 0 << 128 << 255 << u"#0080FF"_s << u"rgb(0,128,255)"_s << 2;
    QTest::newRow("171 205 239") << 171 << 205 << 239 << u"#ABCDEF"_s << u"rgb(171,205,239)"_s << 3;
    QTest::newRow("255 255 255 again")
        << 255 << 255 << 255 << u"#FFFFFF"_s << u"rgb(255,255,255)"_s << 0;
}

void TestMainWindow::codeWritingTheEdits() {
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(QString, code);
    QFETCH(QString, rgb);
    QFETCH(int, recomputations);

    fixture::MainWindow window;
    fixture::RecomputationCounter counter;
    // The edits are written one after the other and each takes effect at once, so the window
    // passes through mixed colours. For 0, 128, 255 it shows 0, 255, 255 before the second write.
    Form1->RedEdit->SetText(IntegerToText(red));
    Form1->GrnEdit->SetText(IntegerToText(green));
    Form1->BlueEdit->SetText(IntegerToText(blue));

    EXPECT_CHANNELS(red, green, blue);
    QCOMPARE(Form1->HexColorEdit->Text(), code);
    QCOMPARE(Form1->RGBColorEdit->Text(), rgb);
    QCOMPARE(counter.Count(), recomputations);
}

// Whatever replaces a channel edit's text, the edit ends with the plain
// decimal text of its slider's position and every display follows it; no
// box is ever shown.
void TestMainWindow::channelEditEndsWithThePlainTextOfItsSlider_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("channel");

    // In many rows the slider already stands where the new text leads, so it does not move. The
    // edit must be brought back to the plain text all the same, and a rewrite that hangs on a
    // moving slider would leave "a" or "0255" standing.
    QTest::newRow("a letter at 255") << 255 << u"a"_s << 255;
    QTest::newRow("empty at 255") << 255 << QString() << 255;
    QTest::newRow("256 at 255") << 255 << u"256"_s << 255;
    QTest::newRow("2550 at 255") << 255 << u"2550"_s << 255;
    QTest::newRow("-1 at 0") << 0 << u"-1"_s << 0;
    QTest::newRow("0255 at 255") << 255 << u"0255"_s << 255;
    QTest::newRow("blank 7 at 7") << 7 << u" 7"_s << 7;
    QTest::newRow("+7 at 7") << 7 << u"+7"_s << 7;
    QTest::newRow("$FF at 255") << 255 << u"$FF"_s << 255;
    // A leading x marks hexadecimal digits, as $ does in the row above: 1F is 1 * 16 + 15 = 31.
    // Starting at 31 keeps the slider still, so only the text has to change.
    QTest::newRow("x1F at 31") << 31 << u"x1F"_s << 31;
    // A blank is accepted in front of the number but not behind it, so this text counts as no
    // number and gives 255, where " 7" gives 7.
    QTest::newRow("a trailing blank at 7") << 7 << u"7 "_s << 255;
    // 1 << 20 is 1048576 digits, far more than an integer type holds. Such a text must end at 255
    // like other numbers that are too large, without wrapping round to some value within the
    // range.
    QTest::newRow("1 MB of digits at 255") << 255 << QString(1 << 20, u'9') << 255;
    QTest::newRow("1 MB of digits at 100") << 100 << QString(1 << 20, u'1') << 255;
    // The slider starts at 12 so that the outcome tells: if these digits were read as a number it
    // would stay at 12, but only ASCII digits count and it goes to 255.
    QTest::newRow("Arabic-Indic 12 at 12") << 12 << u"\u0661\u0662"_s << 255;
    QTest::newRow("x and Arabic-Indic 12 at 171") << 171 << u"x\u0661\u0662"_s << 255;
    QTest::newRow("dotted capital I at 0") << 0 << u"\u0130"_s << 255;
    QTest::newRow("fullwidth 255 at 255") << 255 << u"\uFF12\uFF15\uFF15"_s << 255;
    QTest::newRow("tab before 7 at 7") << 7 << u"\t7"_s << 255;
}

void TestMainWindow::channelEditEndsWithThePlainTextOfItsSlider() {
    QFETCH(int, start);
    QFETCH(QString, text);
    QFETCH(int, channel);

    fixture::MainWindow window;
    Form1->BlueTrackBar->SetPosition(start);
    EXPECT_CHANNELS(255, 255, start);
    Form1->BlueEdit->setFocus();

    fixture::BoxWatcher boxes;
    QSignalSpy edits(Form1->BlueEdit, &QLineEdit::textEdited);
    fixture::ReplaceTextByKeys(Form1->BlueEdit, text);
    // textEdited comes from a user's edit and not from text set by code, so the rewriting by the
    // window is not counted. One signal with the full text shows that the replacement arrived in a
    // single step, with nothing half typed for the window to react to.
    QCOMPARE(edits.count(), 1);
    QCOMPARE(edits.front().at(0).toString(), text);

    EXPECT_CHANNELS(255, 255, channel);
    QCOMPARE(boxes.Seen().size(), 0);
}

// ---- Window commands ----

void TestMainWindow::sizeCap_data() {
    QTest::addColumn<QSize>("requested"); // outer size
    QTest::addColumn<QSize>("expected");

    // Width and height are capped independently of each other, as the next two rows show: 300 by
    // 300 keeps its height, and 200 by 400 keeps its width.
    QTest::newRow("larger") << QSize(400, 500) << QSize(233, 346);
    QTest::newRow("wider only") << QSize(300, 300) << QSize(233, 300);
    QTest::newRow("taller only") << QSize(200, 400) << QSize(200, 346);
    QTest::newRow("one pixel more") << QSize(234, 347) << QSize(233, 346);
    QTest::newRow("smaller") << QSize(200, 300) << QSize(200, 300);
    QTest::newRow("exactly the design") << QSize(233, 346) << QSize(233, 346);
}

void TestMainWindow::sizeCap() {
    QFETCH(QSize, requested);
    QFETCH(QSize, expected);

    fixture::MainWindow window;
    // Start below the caps, so that every row is a real change of size.
    Form1->resize(150 - TForm::FrameWidth, 200 - TForm::FrameHeight);
    QTRY_COMPARE(QSize(Form1->Width(), Form1->Height()), QSize(150, 200));

    // resize() takes the size without the frame while the table gives outer sizes, so the frame is
    // taken off first.
    Form1->resize(requested - QSize(TForm::FrameWidth, TForm::FrameHeight));
    // The size may settle only after events have been handled, so the comparison is repeated until
    // it holds or its time is up.
    QTRY_COMPARE(QSize(Form1->Width(), Form1->Height()), expected);
    QCOMPARE(Form1->size(), expected - QSize(TForm::FrameWidth, TForm::FrameHeight));
}

void TestMainWindow::stayOnTopSwitchKeepsTheContent() {
    fixture::MainWindow window;
    // Three different values, none of them the start value, make a reset or a swap of channels
    // visible in the comparison. The list is set last, and the snapshot is taken after it, so it
    // holds whatever all four calls have led to.
    Form1->RedTrackBar->SetPosition(10);
    Form1->GreenTrackBar->SetPosition(20);
    Form1->BlueTrackBar->SetPosition(30);
    Form1->ColorListBox->SetItemIndex(140);
    const Content before = Content::Read();

    fixture::RecomputationCounter recomputations;
    QSignalSpy hexWrites(Form1->HexColorEdit, &QLineEdit::textChanged);
    QSignalSpy swatchPaints(Form1->RedShowLabel, &TLabel::ColorAssigned);
    const QPoint centre = Form1->CheckBox1->rect().center();
    // The switch works on the native window as it is: screen readers and
    // the window manager keep their hold on it, and the focus stays.
    const QWindow* native = Form1->windowHandle();
    // The pointer to the QWindow and the native id are both kept, since Qt can give the same
    // QWindow a new native window; the id would then differ although the pointer does not.
    const WId id = Form1->winId();

    QTest::mouseClick(Form1->CheckBox1, Qt::LeftButton, {}, centre);
    QVERIFY(!Form1->CheckBox1->Checked());
    // The widget and its QWindow each hold flags of their own, so both are asked. A change in the
    // widget's alone would not show that the window on the screen has followed.
    QVERIFY(!Form1->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!native->flags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QVERIFY(Content::Read() == before);
    QCOMPARE(Form1->windowHandle(), native);
    QCOMPARE(Form1->winId(), id);
    QCOMPARE(QApplication::focusWidget(), Form1->CheckBox1);

    // The second click runs the switch the other way, and the result is compared with the same
    // first snapshot, so a loss in either direction shows.
    QTest::mouseClick(Form1->CheckBox1, Qt::LeftButton, {}, centre);
    QVERIFY(Form1->CheckBox1->Checked());
    QVERIFY(Form1->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(native->flags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QVERIFY(Content::Read() == before);
    QCOMPARE(Form1->windowHandle(), native);
    QCOMPARE(Form1->winId(), id);
    QCOMPARE(QApplication::focusWidget(), Form1->CheckBox1);

    // The counts run over both clicks. They catch what the snapshots cannot: a value that was
    // changed and put back before it was read again.
    QCOMPARE(recomputations.Count(), 0);
    QCOMPARE(hexWrites.count(), 0);
    QCOMPARE(swatchPaints.count(), 0);
}

void TestMainWindow::closingTheMainWindowEndsTheProgram_data() {
    QTest::addColumn<Action>("close");
    QTest::newRow("EXIT button") << Action(
        [] { QTest::mouseClick(Form1->ExitButton, Qt::LeftButton); });
    QTest::newRow("window frame") << Action([] { Form1->close(); });
}

void TestMainWindow::closingTheMainWindowEndsTheProgram() {
    QFETCH(Action, close);
    {
        // The block ends the window's life before the check of the top-level widgets below, which
        // looks at what is left after the fixture has gone.
        fixture::MainWindow window;
        Form1->Help->trigger();
        Form1->Help->trigger();
        // Each trigger opens a further help window, so with the main window there are three forms.
        // The first help window is the second entry, and closing must cope with more than the one
        // HelpForm points to.
        QCOMPARE(Application->Forms().size(), std::size_t(3));
        QPointer<TForm> firstHelp = Application->Forms()[1];
        QVERIFY(firstHelp->isVisible() && HelpForm->isVisible());

        fixture::BoxWatcher boxes;
        // The command is put off until the event loop runs, because exec() has to be running for
        // the closing to end it. Called directly, it would come before the loop.
        QTimer::singleShot(0, Form1, close);
        // Only guards against a loop that never ends; it is no measure of speed.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // The watchdog ends the loop with 1 after 60 seconds, so a program that does not end by
        // itself fails the comparison with 0 instead of hanging the run.
        QObject::connect(&watchdog, &QTimer::timeout, &watchdog, [] { QCoreApplication::exit(1); });
        watchdog.start(60'000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!Form1->isVisible());
        QCOMPARE(boxes.Seen().size(), 0);
    }
    // The application object took every window with it.
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainform.moc"
