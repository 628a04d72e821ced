// The event layer's contract with the handlers: when a control runs its
// handler, and how a failure that leaves a handler is reported.

#include "MainWindowFixture.h"
#include "UserInput.h"
#include "controls/Application.h"
#include "controls/Button.h"
#include "controls/CheckBox.h"
#include "controls/Edit.h"
#include "controls/Form.h"
#include "controls/ListBox.h"
#include "controls/Menu.h"
#include "controls/TrackBar.h"
#include "model/IntegerText.h"
#include "model/StringList.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A small window with one control of each kind the contract speaks of, each
// with a handler that only counts its runs.
struct Controls {
    // The order matters: the controls are built and filled, get their start state, and only then
    // their handlers, so setting up counts no runs. The handlers capture this, so the object has
    // to stay where it was constructed.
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

        for (const QString& name : Names())
            items.AddObject(name, nullptr);
        list->Assign(items);

        // Start state, set before any handler is bound.
        edit->SetText(u"255"_s);
        // The upper bound of the slider, as the rows that set 300 show; rows that need room to
        // move upwards first set a lower position.
        slider->SetPosition(255);
        list->SetItemIndex(1);
        check->setChecked(true);

        // The run is counted before the row's own hook is called, so whatever the hook does, the
        // run is in the count. A failed QCOMPARE here leaves only this handler; handlerRuns()
        // finds it through currentTestFailed().
        edit->OnChange = [this](TObject* sender) {
            QCOMPARE(sender, static_cast<TObject*>(edit));
            ++editRuns;
            if (onEditChange)
                onEditChange();
        };
        slider->OnChange = [this](TObject*) { ++sliderRuns; };
        list->OnClick = [this](TObject*) { ++listRuns; };
        check->OnClick = [this](TObject*) { ++checkRuns; };

        // Shown last, and waited for, because the mouse and key rows act on a window that is on
        // the screen.
        form.show();
        (void)QTest::qWaitForWindowExposed(&form);
    }

    // Used both to fill the list and as the expected content afterwards, so the two cannot drift
    // apart.
    static QStringList Names() { return {u"Alpha"_s, u"Beta"_s, u"Gamma"_s, u"Delta"_s}; }

    // Read from the control and not from items, so an entry lost or reordered in the list itself
    // is noticed.
    QStringList ListTexts() const {
        QStringList texts;
        for (int i = 0; i < list->Count(); ++i)
            texts << list->Strings(i);
        return texts;
    }

    // Called between a row's arrange and act, so that only what act sets off is counted.
    void ResetCounts() { editRuns = sliderRuns = listRuns = checkRuns = 0; }

    // The controls are children within this form and go with it; the pointers below do not own
    // them.
    TForm form;
    TStringList items;
    TEdit* edit;
    TTrackBar* slider;
    TListBox* list;
    TCheckBox* check;
    // Something for a row to do inside the edit's handler; while it is empty the handler only
    // counts.
    std::function<void()> onEditChange;
    int editRuns = 0;
    int sliderRuns = 0;
    int listRuns = 0;
    int checkRuns = 0;
};

using Step = std::function<void(Controls&)>;

// A control that clicks: where its OnClick is, the signal that a part
// observes it by, and what a user does to click it.
struct Clickable {
    TObject* control = nullptr;
    // The address of the control's own handler slot, so the test can bind a handler after a part
    // has connected. It is valid as long as the control lives.
    TNotifyEvent* onClick = nullptr;
    // Connects heard to the control's click signal; the connection ends when context is destroyed.
    std::function<void(QObject* context, std::function<void()> heard)> observe;
    std::function<void()> click;
};
using MakeClickable = std::function<Clickable(TForm&)>;

// A negative number, which no count of runs can be, so it cannot be mistaken for an expected
// count.
constexpr int AtLeastOnce = -1;

} // namespace

// Needed before the two function types can be columns of test data. The macro specialises a Qt
// template, so it stands outside the unnamed namespace that holds the types.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(MakeClickable)

class TestEventLayer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void handlerRuns_data();
    void handlerRuns();

    void nestedFailureIsReportedOnceAndTheOuterHandlerGoesOn_data();
    void nestedFailureIsReportedOnceAndTheOuterHandlerGoesOn();

    void partsHearAClickAfterTheHandler_data();
    void partsHearAClickAfterTheHandler();

    void controlsNeedNoApplicationObject();

    void titleFromFileName_data();
    void titleFromFileName();

private:
    // Held by pointer because controlsNeedNoApplicationObject() takes the object away for a while
    // and makes a new one.
    std::unique_ptr<TApplication> application_;
};

void TestEventLayer::initTestCase() {
    // Constructing the object sets the global Application, and destroying it clears that again;
    // the two checks here and in cleanupTestCase() pin this down.
    application_ = std::make_unique<TApplication>();
    QVERIFY(Application == application_.get());
}

void TestEventLayer::cleanupTestCase() {
    application_.reset();
    QVERIFY(Application == nullptr);
}

// A row is a pair of steps and the full state expected after them. Counts that should stay 0 and
// controls that should not move are stated too, so one control disturbing another fails the row.
void TestEventLayer::handlerRuns_data() {
    QTest::addColumn<Step>("arrange");
    QTest::addColumn<Step>("act");
    QTest::addColumn<int>("editRuns");
    QTest::addColumn<int>("sliderRuns");
    QTest::addColumn<int>("listRuns");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<int>("editCaret");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("listIndex");

    // The runs of each handler during act, then what each control holds.
    struct Row {
        const char* name;
        // Does nothing unless a row says otherwise, so such a row starts from the state Controls
        // sets up.
        Step arrange = [](Controls&) {};
        Step act;
        int editRuns;
        int sliderRuns; // AtLeastOnce: one or more
        int listRuns;
        QString editText;
        // A real caret position is 0 or more, so -1 can stand for a row that does not care.
        int editCaret = -1; // -1: not looked at
        int position;
        int listIndex;
    };
    // Moves each of the three controls off its start value (255 to 42, 255 to 42, entry 1 to 3).
    // Content that survives a change of style can then be told from content that was merely set
    // back.
    const Step changeState = [](Controls& c) {
        c.edit->SetText(u"42"_s);
        c.slider->SetPosition(42);
        c.list->SetItemIndex(3);
    };
    // Designated initialisers have to follow the order of Row's members; a member left out takes
    // its default, which only arrange and editCaret spell out.
    const Row rows[] = {
        // Edits set from code.
        {.name = "edit: the same text again runs nothing",
         .act = [](Controls& c) { c.edit->SetText(u"255"_s); },
         .editRuns = 0,
         .sliderRuns = 0,
         .listRuns = 0,
         .editText = u"255"_s,
         .position = 255,
         .listIndex = 1},
        {.name = "edit: another form of the same number runs once",
         .act = [](Controls& c) { c.edit->SetText(u"0255"_s); },
         .editRuns = 1,
         .sliderRuns = 0,
         .listRuns = 0,
         .editText = u"0255"_s,
         .position = 255,
         .listIndex = 1},
        {.name = "edit: a text differing in letter case only runs once",
         .arrange = [](Controls& c) { c.edit->SetText(u"abc"_s); },
         .act = [](Controls& c) { c.edit->SetText(u"ABC"_s); },
         .editRuns = 1,
         .sliderRuns = 0,
         .listRuns = 0,
         .editText = u"ABC"_s,
         .position = 255,
         .listIndex = 1},

        // Sliders set from code.
        {.name = "slider: 300 from 100 clamps to 255 and runs once",
         .arrange = [](Controls& c) { c.slider->SetPosition(100); },
         .act = [](Controls& c) { c.slider->SetPosition(300); },
         .editRuns = 0,
         .sliderRuns = 1,
         .listRuns = 0,
         .editText = u"255"_s,
         .position = 255,
         .listIndex = 1},
        {.name = "slider: 300 at 255 runs nothing",
         .act = [](Controls& c) { c.slider->SetPosition(300); },
         .editRuns = 0,
         .sliderRuns = 0,
         .listRuns = 0,
         .editText = u"255"_s,
         .position = 255,
         .listIndex = 1},
        {.name = "slider: -5 clamps to 0 and runs once",
         .act = [](Controls& c) { c.slider->SetPosition(-5); },
         .editRuns = 0,
         .sliderRuns = 1,
         .listRuns = 0,
         .editText = u"255"_s,
         .position = 0,
         .listIndex = 1},
        {.name = "slider: -5 at 0 runs nothing",
         .arrange = [](Controls& c) { c.slider->SetPosition(0); },
         .act = [](Controls& c) { c.slider->SetPosition(-5); },
         .editRuns = 0,
         .sliderRuns = 0,
         .listRuns = 0,
         .editText = u"255"_s,
         .position = 0,
         .listIndex = 1},
        {.name = "slider: its own position runs nothing",
         .arrange = [](Controls& c) { c.slider->SetPosition(42); },
         .act = [](Controls& c) { c.slider->SetPosition(42); },
         .editRuns = 0,
         .sliderRuns = 0,
         .listRuns = 0,
         .editText = u"255"_s,
         .position = 42,
         .listIndex = 1},

        // Sliders operated by the user: every notification runs the handler.
        {.name = "slider: a key at the bound notifies on press and on release",
         .act = [](Controls& c) { QTest::keyClick(c.slider, Qt::Key_Down); },
         .editRuns = 0,
         .sliderRuns = 2,
         .listRuns = 0,
         .editText = u"255"_s,
         .position = 255,
         .listIndex = 1},
        {.name = "slider: Up moves toward 0 and notifies on press and on release",
         .act = [](Controls& c) { QTest::keyClick(c.slider, Qt::Key_Up); },
         .editRuns = 0,
         .sliderRuns = 2,
         .listRuns = 0,
         .editText = u"255"_s,
         .position = 254,
         .listIndex = 1},
        {.name = "slider: a click on the thumb notifies at the same position",
         .act =
             [](Controls& c) {
                 // Press and release both belong to act, so a notification from either counts. A
                 // failed QVERIFY leaves only this step, and handlerRuns() then ends the row.
                 QVERIFY(fixture::PressThumb(c.slider));
                 QVERIFY(fixture::ReleaseThumb(c.slider));
             },
         .editRuns = 0,
         .sliderRuns = AtLeastOnce,
         .listRuns = 0,
         .editText = u"255"_s,
         .position = 255,
         .listIndex = 1},
        {.name = "slider: the end of a drag notifies at the same position",
         .arrange =
             [](Controls& c) {
                 // The drag is part of arrange, so its notifications are wiped by ResetCounts()
                 // and only the release is counted. The position is checked here because the row
                 // is about a release that does not change it.
                 QVERIFY(fixture::DragThumbTo(c.slider, 0));
                 QCOMPARE(c.slider->Position(), 0);
             },
         .act = [](Controls& c) { QVERIFY(fixture::ReleaseThumb(c.slider)); },
         .editRuns = 0,
         .sliderRuns = AtLeastOnce,
         .listRuns = 0,
         .editText = u"255"_s,
         .position = 0,
         .listIndex = 1},

        // Edits changed by the user.
        {.name = "edit: typing runs once per change, after the caret is placed",
         .arrange =
             [](Controls& c) {
                 // Puts the caret back to the start on each change. Typing 1 gives "1" with the
                 // caret at 0, so the 2 goes in front and the text is "21". If the edit placed its
                 // caret after running the handler, the result would be "12".
                 c.onEditChange = [&c] { c.edit->SetSelStart(0); };
                 // With 255 selected the first key replaces it in one change, so two keys make two
                 // runs.
                 c.edit->selectAll();
             },
         .act = [](Controls& c) { QTest::keyClicks(c.edit, u"12"_s); },
         .editRuns = 2,
         .sliderRuns = 0,
         .listRuns = 0,
         .editText = u"21"_s,
         .editCaret = 0,
         .position = 255,
         .listIndex = 1},
        {.name = "edit: pasting over a selection runs once",
         .arrange = [](Controls& c) { c.edit->selectAll(); },
         .act = [](Controls& c) { fixture::PasteWithCtrlV(c.edit, u"77"_s); },
         .editRuns = 1,
         .sliderRuns = 0,
         .listRuns = 0,
         .editText = u"77"_s,
         .editCaret = 2,
         .position = 255,
         .listIndex = 1},
        {.name = "edit: Backspace at the start changes nothing and runs nothing",
         .arrange = [](Controls& c) { c.edit->SetSelStart(0); },
         .act = [](Controls& c) { QTest::keyClick(c.edit, Qt::Key_Backspace); },
         .editRuns = 0,
         .sliderRuns = 0,
         .listRuns = 0,
         .editText = u"255"_s,
         .editCaret = 0,
         .position = 255,
         .listIndex = 1},

        // Lists.
        {.name = "list: selecting from code runs nothing",
         .act = [](Controls& c) { c.list->SetItemIndex(3); },
         .editRuns = 0,
         .sliderRuns = 0,
         .listRuns = 0,
         .editText = u"255"_s,
         .position = 255,
         .listIndex = 3},
        {.name = "list: a click on another entry runs once",
         .act = [](Controls& c) { QVERIFY(fixture::ClickEntry(c.list, 2)); },
         .editRuns = 0,
         .sliderRuns = 0,
         .listRuns = 1,
         .editText = u"255"_s,
         .position = 255,
         .listIndex = 2},
        {.name = "list: a click on the selected entry runs once",
         .act = [](Controls& c) { QVERIFY(fixture::ClickEntry(c.list, 1)); },
         .editRuns = 0,
         .sliderRuns = 0,
         .listRuns = 1,
         .editText = u"255"_s,
         .position = 255,
         .listIndex = 1},
        {.name = "list: an arrow key runs once",
         .act = [](Controls& c) { QTest::keyClick(c.list, Qt::Key_Down); },
         .editRuns = 0,
         .sliderRuns = 0,
         .listRuns = 1,
         .editText = u"255"_s,
         .position = 255,
         .listIndex = 2},

        // The form recreated in the other style.
        {.name = "form: on top keeps every content and runs nothing",
         .arrange = changeState,
         .act =
             [](Controls& c) {
                 // Changing a window's flags in Qt hides it, so the wait below also checks that
                 // the form came back on the screen.
                 c.form.SetFormStyle(TFormStyle::StayOnTop);
                 QVERIFY(c.form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
                 QVERIFY(QTest::qWaitForWindowExposed(&c.form));
             },
         .editRuns = 0,
         .sliderRuns = 0,
         .listRuns = 0,
         .editText = u"42"_s,
         .position = 42,
         .listIndex = 3},
        {.name = "form: back to normal keeps every content and runs nothing",
         .arrange =
             [changeState](Controls& c) {
                 // The changed values and the first switch of style are arranged, so only the
                 // switch back to normal is counted.
                 changeState(c);
                 c.form.SetFormStyle(TFormStyle::StayOnTop);
             },
         .act =
             [](Controls& c) {
                 c.form.SetFormStyle(TFormStyle::Normal);
                 QVERIFY(!c.form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
                 QVERIFY(QTest::qWaitForWindowExposed(&c.form));
             },
         .editRuns = 0,
         .sliderRuns = 0,
         .listRuns = 0,
         .editText = u"42"_s,
         .position = 42,
         .listIndex = 3},
    };
    // The values are matched to the columns by position, so this order has to follow the addColumn
    // calls above.
    for (const Row& row : rows)
        QTest::newRow(row.name) << row.arrange << row.act << row.editRuns << row.sliderRuns
                                << row.listRuns << row.editText << row.editCaret << row.position
                                << row.listIndex;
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

    // New controls for each row, so no row depends on what an earlier one left.
    Controls c;
    arrange(c);
    // A failed check inside a step returns from that step's lambda and not from this function.
    // Without this test the row would go on from a state that was only partly arranged.
    if (QTest::currentTestFailed())
        return;
    c.ResetCounts();

    act(c);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(c.editRuns, editRuns);
    // Used for the thumb rows, where the exact number of notifications is left open but silence is
    // not.
    if (sliderRuns == AtLeastOnce)
        QVERIFY2(c.sliderRuns >= 1, qPrintable(u"ran %1 times"_s.arg(c.sliderRuns)));
    else
        QCOMPARE(c.sliderRuns, sliderRuns);
    QCOMPARE(c.listRuns, listRuns);
    // No row touches the check box, so any run of its handler is a side effect of another control.
    QCOMPARE(c.checkRuns, 0);

    QCOMPARE(c.edit->Text(), editText);
    if (editCaret >= 0)
        QCOMPARE(c.edit->cursorPosition(), editCaret);
    QCOMPARE(c.slider->Position(), position);
    QCOMPARE(c.list->ItemIndex(), listIndex);
    // The index and the highlighted entry are separate in the list, so both are checked. Each row
    // expects an index from 0 to 3, so the item exists.
    QVERIFY(c.list->item(listIndex)->isSelected());
    QCOMPARE(c.ListTexts(), Controls::Names());
    QVERIFY(c.check->Checked());
}

// A slider handler writes an edit whose handler throws, then goes on; the
// failure is reported once, by the edit's own delivery, with the message
// put through the full-stop rule.
void TestEventLayer::nestedFailureIsReportedOnceAndTheOuterHandlerGoesOn_data() {
    QTest::addColumn<bool>("conversionFailure"); // EConvertError, else Exception
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    // The rows trace one rule: a full stop is added when the last character's code is above that
    // of the full stop, 46. So c (99) and 7 (55) get one, while the full stop itself, the
    // exclamation mark (33) and the closing parenthesis (41) do not.
    QTest::newRow("a letter gets a full stop") << true << u"abc"_s << u"abc."_s;
    QTest::newRow("a full stop stays single") << false << u"abc."_s << u"abc."_s;
    QTest::newRow("an exclamation mark sorts before the full stop")
        << false << u"abc!"_s << u"abc!"_s;
    // There is no last character to compare here, and no lone full stop may appear.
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
    // Replaces the counting handler. It notes its step before it throws, so steps shows that it
    // ran even though it does not finish.
    c.edit->OnChange = [&](TObject*) {
        steps << u"edit"_s;
        if (conversionFailure)
            throw EConvertError(message);
        throw Exception(message);
    };
    c.slider->OnChange = [&](TObject*) {
        steps << u"slider"_s;
        // The edit holds 255, so 7 is a change and runs the edit's handler inside this call. Its
        // exception must not come out of SetText, or the step below would be missing.
        c.edit->SetText(u"7"_s);
        steps << u"slider goes on"_s;
    };

    // Made before the setter is called, because the box is raised while the setter is still
    // running.
    fixture::BoxWatcher watcher;
    // A change from 255 to 7, so the slider's handler runs within this call.
    c.slider->SetPosition(7);
    steps << u"setter returned"_s;

    // The order shows the nesting: the slider's handler starts, the edit's runs and fails inside
    // it, the slider's finishes, and only then does SetPosition return.
    QCOMPARE(steps,
             QStringList({u"slider"_s, u"edit"_s, u"slider goes on"_s, u"setter returned"_s}));
    // One box, so the slider's delivery does not report the failure a second time. The check also
    // guards front() below, which needs an element.
    QCOMPARE(watcher.Seen().size(), 1);
    const fixture::BoxSeen& box = watcher.Seen().front();
    QVERIFY(!Application->Title().isEmpty());
    QCOMPARE(box.title, Application->Title());
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{u"OK"_s});
    QCOMPARE(box.text, shown);
    // The function is called directly as well, so the text in the box and the rule behind it are
    // held to the same result.
    QCOMPARE(TApplication::ErrorReportText(message), shown);
    // The failure undoes nothing: the text and the position stay as they were set.
    QCOMPARE(c.edit->Text(), u"7"_s);
    QCOMPARE(c.slider->Position(), 7);
}

// A part built around the window connects to a control as it is made, which
// may be before the design binds its handler; it still hears of each click
// only once the handler has run, and so sees what the handler did, also when
// the handler failed.
void TestEventLayer::partsHearAClickAfterTheHandler_data() {
    QTest::addColumn<MakeClickable>("make");

    // The rows for a button differ only in how it is clicked. The click is captured by value at
    // each level, because the row keeps and runs these lambdas after this function has returned.
    const auto button = [](std::function<void(TButton*)> click) {
        return MakeClickable([click](TForm& form) {
            // The button belongs to the form, so the pointers returned below are good only while
            // that form lives.
            auto* b = new TButton(form.Client());
            b->setGeometry(5, 5, 80, 25);
            b->setText(u"Button"_s);
            return Clickable{b, &b->OnClick,
                             [b](QObject* context, std::function<void()> heard) {
                                 QObject::connect(b, &TButton::Clicked, context, heard);
                             },
                             [b, click] { click(b); }};
        });
    };
    QTest::newRow("button, mouse")
        << button([](TButton* b) { QTest::mouseClick(b, Qt::LeftButton); });
    QTest::newRow("button, space") << button([](TButton* b) {
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
    });
    QTest::newRow("button, enter") << button([](TButton* b) {
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Return);
    });
    QTest::newRow("check box") << MakeClickable([](TForm& form) {
        auto* box = new TCheckBox(form.Client());
        box->setGeometry(5, 40, 100, 22);
        box->setText(u"Check"_s);
        return Clickable{box, &box->OnClick,
                         [box](QObject* context, std::function<void()> heard) {
                             QObject::connect(box, &TCheckBox::Clicked, context, heard);
                         },
                         [box] { QTest::mouseClick(box, Qt::LeftButton); }};
    });
    QTest::newRow("menu item") << MakeClickable([](TForm& form) {
        // The item lives in the form's menu and is clicked through trigger(), with no mouse or key
        // event.
        auto* item = new TMenuItem(form.Menu(), u"Item"_s);
        return Clickable{item, &item->OnClick,
                         [item](QObject* context, std::function<void()> heard) {
                             QObject::connect(item, &TMenuItem::Clicked, context, heard);
                         },
                         [item] { item->trigger(); }};
    });
}

void TestEventLayer::partsHearAClickAfterTheHandler() {
    QFETCH(MakeClickable, make);

    // The second pass repeats the first with a handler that throws. Each pass builds its own form,
    // so no connection or handler carries over.
    for (const bool handlerFails : {false, true}) {
        TForm form;
        form.SetDesign(40, 40, 200, 120);
        const Clickable clickable = make(form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        QStringList steps;
        int result = 0;
        // Declared after steps and result, so it is destroyed before them, and the connection that
        // writes to them ends first.
        QObject context;
        // Connected before the handler is bound, which is the order that could let a part hear the
        // click too early. The part notes result as it finds it, so it would see 0 if it ran
        // before the handler.
        clickable.observe(&context, [&] { steps << u"part sees %1"_s.arg(result); });
        *clickable.onClick = [&](TObject* sender) {
            QCOMPARE(sender, clickable.control);
            // Set before the throw, so the part sees 42 in both passes, whether the handler ends
            // well or not.
            result = 42;
            steps << u"handler"_s;
            if (handlerFails)
                throw Exception(u"failed"_s);
        };
        fixture::BoxWatcher watcher;
        clickable.click();

        // The outer parentheses keep the commas between the braces from splitting the macro's
        // arguments. Comparing the whole list also catches a part that hears one click twice.
        QCOMPARE(steps, (QStringList{u"handler"_s, u"part sees 42"_s}));
        // The failure is reported in a box, and that does not keep the part from being told.
        QCOMPARE(watcher.Seen().size(), handlerFails ? 1 : 0);
    }
}

// The delivery of handlers and its error report stand on their own: a control
// made without any application object runs its handlers by the same rules
// and reports a failure through whatever report is installed.
void TestEventLayer::controlsNeedNoApplicationObject() {
    // Taken away first, so the edit below is both made and used while no application object
    // exists.
    application_.reset();
    QVERIFY(Application == nullptr);
    QStringList reported;
    // The report installed before is kept, so that it can be put back at the end.
    const TErrorReport previous =
        SetErrorReport([&reported](const QString& message) { reported << message; });

    {
        // A plain widget as the parent, so the edit is not on a TForm either.
        QWidget parent;
        TEdit edit(&parent);
        int runs = 0;
        edit.OnChange = [&runs](TObject*) {
            ++runs;
            throw EConvertError(u"'x' is not a valid integer value"_s);
        };
        // A new text for the edit, so its handler runs once and throws; the setter returns and the
        // next line is reached.
        edit.SetText(u"x"_s);
        edit.SetText(u"x"_s); // the same text: nothing runs
        QCOMPARE(runs, 1);
        // One run gives one report, with the message as it was thrown: the full stop that the
        // error box would add is not there.
        QCOMPARE(reported, QStringList{u"'x' is not a valid integer value"_s});
    }

    // Puts back the report and then an application object, which the tests after this one and
    // cleanupTestCase() work with.
    SetErrorReport(previous);
    application_ = std::make_unique<TApplication>();
}

void TestEventLayer::titleFromFileName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");

    // Lower case stays as it is: the first letter is kept, not raised to a capital.
    QTest::newRow("folder dropped") << u"/usr/bin/tintora"_s << u"tintora"_s;
    // The folder goes first, leaving TINTORA.EXE, then all from the full stop on, and of TINTORA
    // the letters after the T are lowered.
    QTest::newRow("upper case after the first letter lowered")
        << u"C:/x/TINTORA.EXE"_s << u"Tintora"_s;
    // The cut is at the first full stop and not the last, so "prog" is dropped along with "exe".
    QTest::newRow("cut at the first full stop, first letter kept") << u"my.prog.exe"_s << u"my"_s;
    QTest::newRow("name without folder") << u"PICKER.EXE"_s << u"Picker"_s;
    QTest::newRow("one letter") << u"a"_s << u"a"_s;
    // With no first letter to keep, the result is empty as well.
    QTest::newRow("empty") << QString() << QString();
}

void TestEventLayer::titleFromFileName() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(TApplication::TitleFromFileName(path), title);
}

QTEST_MAIN(TestEventLayer)
#include "tst_eventlayer.moc"
