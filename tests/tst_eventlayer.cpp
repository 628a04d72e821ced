// The event layer's contract with the handlers: when a control runs its
// handler, and how a failure that leaves a handler is reported.

#include "MainWindowFixture.h"
#include "SliderGeometry.h"
#include "model/IntegerText.h"
#include "model/StringList.h"
#include "platform/Application.h"
#include "platform/CheckBox.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/ListBox.h"
#include "platform/TrackBar.h"

#include <QApplication>
#include <QClipboard>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A small window with one control of each kind the contract speaks of, each
// with a handler that only counts its runs.
struct Controls {
    Controls() {
        form.SetDesign(40, 40, 300, 300);
        edit = new TEdit(form.Client());
        edit->setGeometry(5, 5, 60, 20);
        slider = new TTrackBar(form.Client());
        slider->setGeometry(5, 30, 33, 130);
        list = new TListBox(form.Client());
        list->setGeometry(80, 5, 140, 120);
        check = new TCheckBox(form.Client());
        check->setGeometry(80, 140, 100, 22);
        check->setText(u"Check"_s);

        // The entries carry no objects, as the tests compare only their names.
        for (const QString& name : Names())
            items.AddObject(name, nullptr);
        list->Assign(items);

        // Start state, set before any handler is bound.
        edit->SetText(u"255"_s);
        // Together with the text 255, entry 1 and the ticked box this is the state that rows below
        // expect of any control they leave alone.
        slider->SetPosition(255);
        list->SetItemIndex(1);
        check->setChecked(true);

        // A failing comparison in here returns from the handler only, before the run is counted.
        // The hook comes after the count, so a row can act from inside the handler, as the typing
        // row does with the caret.
        edit->OnChange = [this](TObject* sender) {
            QCOMPARE(sender, static_cast<TObject*>(edit));
            ++editRuns;
            if (onEditChange)
                onEditChange();
        };
        slider->OnChange = [this](TObject*) { ++sliderRuns; };
        list->OnClick = [this](TObject*) { ++listRuns; };
        check->OnClick = [this](TObject*) { ++checkRuns; };

        // The mouse and key events of the tests are meant for a window on the screen, so the
        // constructor waits until it is exposed.
        form.show();
        (void)QTest::qWaitForWindowExposed(&form);
    }

    static QStringList Names() { return {u"Alpha"_s, u"Beta"_s, u"Gamma"_s, u"Delta"_s}; }

    // Reads the entries back one by one from the control, so a comparison with Names() covers
    // their number, order and text.
    QStringList ListTexts() const {
        QStringList texts;
        for (int i = 0; i < list->Count(); ++i)
            texts << list->Strings(i);
        return texts;
    }

    void ResetCounts() { editRuns = sliderRuns = listRuns = checkRuns = 0; }

    TForm form;
    TStringList items;
    // The controls are created under form.Client() and never deleted here; these pointers only
    // reach them.
    TEdit* edit;
    TTrackBar* slider;
    TListBox* list;
    TCheckBox* check;
    std::function<void()> onEditChange;
    int editRuns = 0;
    int sliderRuns = 0;
    int listRuns = 0;
    int checkRuns = 0;
};

using Step = std::function<void(Controls&)>;

// Negative, so it can't be mistaken for a real number of runs.
constexpr int AtLeastOnce = -1;

void PressThumb(Controls& c) {
    QTest::mousePress(c.slider, Qt::LeftButton, {},
                      fixture::SliderGeometry::ThumbRect(c.slider).center());
}

// The thumb's place is worked out anew, not remembered from the press. After a drag to the top the
// release is therefore aimed at the thumb where it is now.
void ReleaseThumb(Controls& c) {
    QTest::mouseRelease(c.slider, Qt::LeftButton, {},
                        fixture::SliderGeometry::ThumbRect(c.slider).center());
}

// The click goes to the viewport, because visualItemRect gives its answer in viewport coordinates.
void ClickEntry(Controls& c, int row) {
    QTest::mouseClick(c.list->viewport(), Qt::LeftButton, {},
                      c.list->visualItemRect(c.list->item(row)).center());
}

// Overwrites the clipboard, then pastes by the keyboard, so the edit sees what a user's paste
// would send it.
void PasteInto(TEdit* edit, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

// Lets a Step be a column of test data. The macro has to stand outside any namespace, which is why
// it follows the unnamed one.
Q_DECLARE_METATYPE(Step)

class TestEventLayer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void handlerRuns_data();
    void handlerRuns();

    void nestedFailureIsReportedOnceAndTheOuterHandlerGoesOn_data();
    void nestedFailureIsReportedOnceAndTheOuterHandlerGoesOn();

    void controlsNeedNoApplicationObject();

    void titleFromFileName_data();
    void titleFromFileName();

private:
    // Shared by the tests of this class, as the global Application points to it.
    // controlsNeedNoApplicationObject takes it away for a while and has to make a new one.
    std::unique_ptr<TApplication> application_;
};

void TestEventLayer::initTestCase() {
    application_ = std::make_unique<TApplication>();
    QVERIFY(Application == application_.get());
}

void TestEventLayer::cleanupTestCase() {
    application_.reset();
    QVERIFY(Application == nullptr);
}

// A row gives two steps and then what must hold after the second. For example 0, 1, 0, "255", -1,
// 0, 1 reads: the slider's handler alone ran, once; the edit still holds 255, its caret is
// ignored, the slider stands at 0 and entry 1 is selected.
void TestEventLayer::handlerRuns_data() {
    QTest::addColumn<Step>("arrange");
    QTest::addColumn<Step>("act");
    QTest::addColumn<int>("editRuns");
    QTest::addColumn<int>("sliderRuns"); // AtLeastOnce: one or more
    QTest::addColumn<int>("listRuns");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<int>("editCaret"); // -1: not looked at
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("listIndex");

    const Step nothing = [](Controls&) {};

    // Edits set from code.
    QTest::newRow("edit: the same text again runs nothing")
        << nothing << Step([](Controls& c) { c.edit->SetText(u"255"_s); }) << 0 << 0 << 0
        << u"255"_s << -1 << 255 << 1;
    // The edit compares texts, not numbers: 0255 and 255 have the same value but count as a
    // change.
    QTest::newRow("edit: another form of the same number runs once")
        << nothing << Step([](Controls& c) { c.edit->SetText(u"0255"_s); }) << 1 << 0 << 0
        << u"0255"_s << -1 << 255 << 1;
    // Setting abc already runs the handler once, but the counts are cleared between the two steps,
    // so only the change to ABC is counted.
    QTest::newRow("edit: a text differing in letter case only runs once")
        << Step([](Controls& c) { c.edit->SetText(u"abc"_s); })
        << Step([](Controls& c) { c.edit->SetText(u"ABC"_s); }) << 1 << 0 << 0 << u"ABC"_s << -1
        << 255 << 1;

    // Sliders set from code.
    QTest::newRow("slider: 300 from 100 clamps to 255 and runs once")
        << Step([](Controls& c) { c.slider->SetPosition(100); })
        << Step([](Controls& c) { c.slider->SetPosition(300); }) << 0 << 1 << 0 << u"255"_s << -1
        << 255 << 1;
    // The value is clamped before it is compared with the current position: 300 becomes 255, which
    // is where the slider stands, so nothing has changed. The same goes for -5 at 0 below.
    QTest::newRow("slider: 300 at 255 runs nothing")
        << nothing << Step([](Controls& c) { c.slider->SetPosition(300); }) << 0 << 0 << 0
        << u"255"_s << -1 << 255 << 1;
    QTest::newRow("slider: -5 clamps to 0 and runs once")
        << nothing << Step([](Controls& c) { c.slider->SetPosition(-5); }) << 0 << 1 << 0
        << u"255"_s << -1 << 0 << 1;
    QTest::newRow("slider: -5 at 0 runs nothing")
        << Step([](Controls& c) { c.slider->SetPosition(0); })
        << Step([](Controls& c) { c.slider->SetPosition(-5); }) << 0 << 0 << 0 << u"255"_s << -1
        << 0 << 1;
    QTest::newRow("slider: its own position runs nothing")
        << Step([](Controls& c) { c.slider->SetPosition(42); })
        << Step([](Controls& c) { c.slider->SetPosition(42); }) << 0 << 0 << 0 << u"255"_s << -1
        << 42 << 1;

    // Sliders operated by the user: every notification runs the handler.
    QTest::newRow("slider: a key at the bound notifies on press and on release")
        << nothing << Step([](Controls& c) { QTest::keyClick(c.slider, Qt::Key_Down); }) << 0 << 2
        << 0 << u"255"_s << -1 << 255 << 1;
    // The slider has 0 at its top end, so Up goes from 255 to 254. The press and the release make
    // one run each, and the row above gets the same two runs although the position can't move past
    // 255.
    QTest::newRow("slider: Up moves toward 0 and notifies on press and on release")
        << nothing << Step([](Controls& c) { QTest::keyClick(c.slider, Qt::Key_Up); }) << 0 << 2
        << 0 << u"255"_s << -1 << 254 << 1;
    // Just a lower limit is asked for here, so the row does not depend on how many notifications a
    // press and a release make.
    QTest::newRow("slider: a click on the thumb notifies at the same position")
        << nothing << Step([](Controls& c) {
               PressThumb(c);
               ReleaseThumb(c);
           })
        << 0 << AtLeastOnce << 0 << u"255"_s << -1 << 255 << 1;
    QTest::newRow("slider: the end of a drag notifies at the same position")
        << Step([](Controls& c) {
               PressThumb(c);
               // A height of 0 is the top edge of the control, and so position 0. The runs made by
               // the drag itself are cleared before the release, which leaves the end of the drag
               // to be counted alone.
               QTest::mouseMove(c.slider, QPoint(c.slider->width() / 2, 0));
               QCOMPARE(c.slider->Position(), 0);
           })
        << Step([](Controls& c) { ReleaseThumb(c); }) << 0 << AtLeastOnce << 0 << u"255"_s << -1
        << 0 << 1;

    // Edits changed by the user.
    QTest::newRow("edit: typing runs once per change, after the caret is placed")
        << Step([](Controls& c) {
               // The handler moves the caret to the start on each change. Typing 1 over the
               // selection gives "1" with the caret at 0, so the 2 lands in front of it: "21". If
               // the edit placed its caret after running the handler, the result would be "12"
               // with the caret at 2.
               c.onEditChange = [&c] { c.edit->SetSelStart(0); };
               c.edit->selectAll();
           })
        << Step([](Controls& c) { QTest::keyClicks(c.edit, u"12"_s); }) << 2 << 0 << 0 << u"21"_s
        << 0 << 255 << 1;
    // Replacing the selection counts as one change, not as a deletion followed by an insertion.
    // The caret ends behind the pasted text, at 2.
    QTest::newRow("edit: pasting over a selection runs once")
        << Step([](Controls& c) { c.edit->selectAll(); })
        << Step([](Controls& c) { PasteInto(c.edit, u"77"_s); }) << 1 << 0 << 0 << u"77"_s << 2
        << 255 << 1;
    QTest::newRow("edit: Backspace at the start changes nothing and runs nothing")
        << Step([](Controls& c) { c.edit->SetSelStart(0); })
        << Step([](Controls& c) { QTest::keyClick(c.edit, Qt::Key_Backspace); }) << 0 << 0 << 0
        << u"255"_s << 0 << 255 << 1;

    // Lists.
    QTest::newRow("list: selecting from code runs nothing")
        << nothing << Step([](Controls& c) { c.list->SetItemIndex(3); }) << 0 << 0 << 0 << u"255"_s
        << -1 << 255 << 3;
    QTest::newRow("list: a click on another entry runs once")
        << nothing << Step([](Controls& c) { ClickEntry(c, 2); }) << 0 << 0 << 1 << u"255"_s << -1
        << 255 << 2;
    // The selection stays at entry 1, yet the handler runs: for a click it is the click that
    // counts, not a change of entry.
    QTest::newRow("list: a click on the selected entry runs once")
        << nothing << Step([](Controls& c) { ClickEntry(c, 1); }) << 0 << 0 << 1 << u"255"_s << -1
        << 255 << 1;
    QTest::newRow("list: an arrow key runs once")
        << nothing << Step([](Controls& c) { QTest::keyClick(c.list, Qt::Key_Down); }) << 0 << 0
        << 1 << u"255"_s << -1 << 255 << 2;

    // The form recreated in the other style.
    const Step changeState = [](Controls& c) {
        // These values differ from the start state, so a control that fell back to it, or lost its
        // content, while the style changed would show up.
        c.edit->SetText(u"42"_s);
        c.slider->SetPosition(42);
        c.list->SetItemIndex(3);
    };
    QTest::newRow("form: on top keeps every content and runs nothing")
        << changeState << Step([](Controls& c) {
               c.form.SetFormStyle(TFormStyle::StayOnTop);
               QVERIFY(c.form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
               // Qt hides a window when its flags change. This wait fails if SetFormStyle leaves
               // the form hidden.
               QVERIFY(QTest::qWaitForWindowExposed(&c.form));
           })
        << 0 << 0 << 0 << u"42"_s << -1 << 42 << 3;
    QTest::newRow("form: back to normal keeps every content and runs nothing")
        << Step([changeState](Controls& c) {
               // The rows run after this function has returned, so the lambda holds its own copy
               // of changeState.
               changeState(c);
               c.form.SetFormStyle(TFormStyle::StayOnTop);
           })
        << Step([](Controls& c) {
               c.form.SetFormStyle(TFormStyle::Normal);
               QVERIFY(!c.form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
               QVERIFY(QTest::qWaitForWindowExposed(&c.form));
           })
        << 0 << 0 << 0 << u"42"_s << -1 << 42 << 3;
}

void TestEventLayer::handlerRuns() {
    QFETCH(Step, arrange);
    QFETCH(Step, act);
    QFETCH(int, editRuns);
    QFETCH(int, sliderRuns);
    QFETCH(int, listRuns);
    QFETCH(QString, editText);
    QFETCH(int, editCaret);
    QFETCH(int, position);
    QFETCH(int, listIndex);

    Controls c;
    arrange(c);
    // A failed check inside a step leaves only that step's lambda. Without this test the row would
    // go on from a state that was never reached.
    if (QTest::currentTestFailed())
        return;
    // Arranging may run handlers too, for example when the slider is first set to 100. Only the
    // runs of the second step are to be compared.
    c.ResetCounts();

    act(c);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(c.editRuns, editRuns);
    if (sliderRuns == AtLeastOnce)
        QVERIFY2(c.sliderRuns >= 1, qPrintable(u"ran %1 times"_s.arg(c.sliderRuns)));
    else
        QCOMPARE(c.sliderRuns, sliderRuns);
    QCOMPARE(c.listRuns, listRuns);
    // No row touches the check box, so a run here would be a side effect, for instance of the form
    // changing its style.
    QCOMPARE(c.checkRuns, 0);

    QCOMPARE(c.edit->Text(), editText);
    if (editCaret >= 0)
        QCOMPARE(c.edit->cursorPosition(), editCaret);
    QCOMPARE(c.slider->Position(), position);
    QCOMPARE(c.list->ItemIndex(), listIndex);
    // A list widget keeps its current row and its selection apart, so the entry has to be checked
    // for being selected as well.
    QVERIFY(c.list->item(listIndex)->isSelected());
    QCOMPARE(c.ListTexts(), Controls::Names());
    QVERIFY(c.check->Checked());
}

// A slider handler writes an edit whose handler throws, then goes on; the
// failure is reported once, by the edit's own delivery, with the message
// put through the full-stop rule.
void TestEventLayer::nestedFailureIsReportedOnceAndTheOuterHandlerGoesOn_data() {
    // Either kind of exception must end up in the same report, so the rows vary the type along
    // with the message.
    QTest::addColumn<bool>("conversionFailure"); // EConvertError, else Exception
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("a letter gets a full stop") << true << u"abc"_s << u"abc."_s;
    QTest::newRow("a full stop stays single") << false << u"abc."_s << u"abc."_s;
    // The rule goes by the last character's place in the character table. An exclamation mark (33)
    // and a closing parenthesis (41) come before the full stop (46) and get nothing added; digits
    // and letters come after it, so "value 7" becomes "value 7."
    QTest::newRow("an exclamation mark sorts before the full stop")
        << false << u"abc!"_s << u"abc!"_s;
    QTest::newRow("an empty message stays empty") << false << QString() << QString();
    QTest::newRow("a digit gets a full stop") << true << u"value 7"_s << u"value 7."_s;
    QTest::newRow("a closing parenthesis sorts before the full stop")
        << false << u"x)"_s << u"x)"_s;
    QTest::newRow("the conversion message")
        << true << u"'q' is not a valid integer value"_s << u"'q' is not a valid integer value."_s;
}

void TestEventLayer::nestedFailureIsReportedOnceAndTheOuterHandlerGoesOn() {
    QFETCH(bool, conversionFailure);
    QFETCH(QString, message);
    QFETCH(QString, shown);

    Controls c;
    QStringList steps;
    // Takes the place of the counting handler that Controls had bound; from here on the steps list
    // tells what ran and in which order.
    c.edit->OnChange = [&](TObject*) {
        steps << u"edit"_s;
        if (conversionFailure)
            throw EConvertError(message);
        throw Exception(message);
    };
    c.slider->OnChange = [&](TObject*) {
        steps << u"slider"_s;
        c.edit->SetText(u"7"_s);
        steps << u"slider goes on"_s;
    };

    // Has to exist before the setter is called, because the box comes up while SetPosition is
    // still running.
    fixture::BoxWatcher watcher;
    c.slider->SetPosition(7);
    steps << u"setter returned"_s;

    // "slider goes on" comes after "edit", so SetText returned normally even though the handler it
    // ran had thrown.
    QCOMPARE(steps,
             QStringList({u"slider"_s, u"edit"_s, u"slider goes on"_s, u"setter returned"_s}));
    QCOMPARE(watcher.Seen().size(), 1);
    const fixture::BoxSeen& box = watcher.Seen().front();
    // Two empty titles would compare equal, so the title is first checked for having any text.
    QVERIFY(!Application->Title().isEmpty());
    QCOMPARE(box.title, Application->Title());
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{u"OK"_s});
    QCOMPARE(box.text, shown);
    // The text rule called directly must agree with what the box showed.
    QCOMPARE(TApplication::ErrorReportText(message), shown);
    // Both values were in place before the handlers ran, and the failure does not take them back.
    QCOMPARE(c.edit->Text(), u"7"_s);
    QCOMPARE(c.slider->Position(), 7);
}

// The delivery of handlers and its error report stand on their own: a control
// made without any application object runs its handlers by the same rules
// and reports a failure through whatever report is installed.
void TestEventLayer::controlsNeedNoApplicationObject() {
    application_.reset();
    QVERIFY(Application == nullptr);
    QStringList reported;
    // The lambda refers to a local list, so the report that was installed before is kept and put
    // back ahead of the return.
    const TErrorReport previous =
        SetErrorReport([&reported](const QString& message) { reported << message; });

    {
        // The inner block destroys the edit and its parent before the report and the application
        // object are restored. The edit is declared second and so goes first, which takes it out
        // of the parent's children before the parent would delete them.
        QWidget parent;
        TEdit edit(&parent);
        int runs = 0;
        edit.OnChange = [&runs](TObject*) {
            ++runs;
            throw EConvertError(u"'x' is not a valid integer value"_s);
        };
        edit.SetText(u"x"_s);
        edit.SetText(u"x"_s); // the same text: nothing runs
        // The first SetText keeps its text although the handler threw; that is why the second one
        // finds nothing to change.
        QCOMPARE(runs, 1);
        // The message arrives without an added full stop, as the delivery passes it on unchanged.
        // The full-stop rule belongs to TApplication.
        QCOMPARE(reported, QStringList{u"'x' is not a valid integer value"_s});
    }

    SetErrorReport(previous);
    // The tests after this one, and the global pointer, need an application object again.
    application_ = std::make_unique<TApplication>();
}

// The folder goes first, then everything from the first full stop on, and last the letters after
// the first are lowered: C:/x/TINTORA.EXE, TINTORA.EXE, TINTORA, Tintora. The first letter is
// never raised, so tintora stays as it is.
void TestEventLayer::titleFromFileName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");

    QTest::newRow("folder dropped") << u"/usr/bin/tintora"_s << u"tintora"_s;
    QTest::newRow("upper case after the first letter lowered")
        << u"C:/x/TINTORA.EXE"_s << u"Tintora"_s;
    // Cutting at the last full stop would give my.prog here.
    QTest::newRow("cut at the first full stop, first letter kept") << u"my.prog.exe"_s << u"my"_s;
    QTest::newRow("name without folder") << u"PICKER.EXE"_s << u"Picker"_s;
    QTest::newRow("one letter") << u"a"_s << u"a"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestEventLayer::titleFromFileName() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(TApplication::TitleFromFileName(path), title);
}

// Creates the QApplication that the widgets need before any test runs; the TApplication made in
// initTestCase is a separate object.
QTEST_MAIN(TestEventLayer)
#include "tst_eventlayer.moc"
