// Choosing a named colour in the list of the real main window: by mouse, by
// the navigation keys and by type-ahead, and what each choice shows.

#include "MainWindowFixture.h"
#include "UserInput.h"
#include "model/ColorNameUnit.h"

#include <QListWidget>
#include <QTest>

#include <chrono>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

using fixture::Channels;
using fixture::ChannelTexts;
using fixture::SliderPositions;

// Puts the real list box through mouse clicks, navigation keys and timed letter keys, and compares
// the selection, the runs of OnClick, the hex edit and the sliders with a data table. Some tables
// hold whole actions as functions, because the data functions run before the test has built its
// window, and the actions reach the widgets through the global Form1. Each test function therefore
// builds fixture::MainWindow first, then attaches its counters, and only then performs the action.
// White is the selected entry at start-up, so rows without an arrangement of their own count from
// there.
TListBox* List() {
    return Form1->ColorListBox;
}

// Gives an empty string when the list has no current entry, so that a comparison fails with a
// readable message instead of following a null pointer.
QString Selected() {
    return List()->currentItem() ? List()->currentItem()->text() : QString();
}

// Every text the hex edit shows, in order.
class HexTrace {
public:
    HexTrace() {
        QObject::connect(Form1->HexColorEdit, &QLineEdit::textChanged, &context_,
                         [this](const QString& text) { texts_ << text; });
    }
    const QStringList& Texts() const { return texts_; }

private:
    // Stands as the receiver of the connection: when the trace goes out of scope, its destruction
    // also disconnects the lambda, which holds a pointer to the trace.
    QObject context_;
    QStringList texts_;
};

// A point of the list's viewport below its last entry, with the list
// scrolled to its end.
QPoint BelowTheEntries() {
    // Scrolling comes first because visualItemRect answers in viewport coordinates, which shift
    // with the scroll position.
    List()->scrollToBottom();
    const QRect last = List()->visualItemRect(List()->item(List()->Count() - 1));
    // Takes the point halfway between the last entry's bottom edge and the lower edge of the
    // viewport: with a bottom of 90 in a viewport 100 high it is y = 95. This needs some blank
    // space under the last entry.
    return {List()->viewport()->width() / 2, (last.bottom() + List()->viewport()->height()) / 2};
}

// Gives -1 both for an unknown name and for one that several entries share, so a row number always
// stands for exactly one entry.
int RowOf(const QString& name) {
    const QList<QListWidgetItem*> found = List()->findItems(name, Qt::MatchExactly);
    return found.size() == 1 ? List()->row(found.front()) : -1;
}

using Action = std::function<void()>;

} // namespace

// Lets a std::function travel through a test data column and QFETCH, both of which work through
// Qt's meta-type system.
Q_DECLARE_METATYPE(Action)

class TestColorList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void choosingAnEntry_data();
    void choosingAnEntry();
    void anEntryStaysSelected_data();
    void anEntryStaysSelected();
    void navigationKeys_data();
    void navigationKeys();
    void typeAhead_data();
    void typeAhead();
};

void TestColorList::choosingAnEntry_data() {
    QTest::addColumn<Action>("arrange"); // before anything is counted
    QTest::addColumn<Action>("choose");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("clicks"); // runs of the list's OnClick
    QTest::addColumn<QStringList>("hexTexts");
    QTest::addColumn<int>("recomputations");
    QTest::addColumn<Channels>("channels");

    struct Row {
        const char* name;
        // The default does nothing but is still callable: the test runs arrange() for every row,
        // and calling an empty std::function would throw.
        Action arrange = [] {};
        Action choose;
        QString selected;
        int clicks;
        QStringList hexTexts;
        int recomputations;
        Channels channels;
    };
    // Builds the action without running it. The name is captured by value because the action is
    // run long after this data function has returned.
    auto click = [](const QString& name) {
        return Action([name] { QVERIFY(fixture::ClickEntry(List(), name)); });
    };
    // From White, 255/255/255, the Navy row first shows the code #000080. Red 0 with the old green
    // and blue then gives #00FFFF, green 0 gives #0000FF and blue 128 gives #000080 again. That
    // makes four texts but three recomputations, as the first text is written without one.
    const Row rows[] = {
        // The code first, then each channel edit in turn, each recomputing.
        {.name = "Navy passes through each channel",
         .choose = click(u"Navy"_s),
         .selected = u"Navy"_s,
         .clicks = 1,
         .hexTexts = {u"#000080"_s, u"#00FFFF"_s, u"#0000FF"_s, u"#000080"_s},
         .recomputations = 3,
         .channels = {0, 0, 128}},
        // Aqua and Cyan share their code: with Cyan shown, Aqua writes
        // nothing new.
        {.name = "the same code changes nothing",
         .arrange =
             [click] {
                 // The second pair of parentheses runs the action at once, so that Cyan is already
                 // shown when Aqua is chosen.
                 click(u"Cyan"_s)();
                 QCOMPARE(Form1->HexColorEdit->Text(), u"#00FFFF"_s);
             },
         .choose = click(u"Aqua"_s),
         .selected = u"Aqua"_s,
         .clicks = 1,
         .hexTexts = {},
         .recomputations = 0,
         .channels = {0, 255, 255}},
        {.name = "a click on the selected entry applies it again",
         .arrange =
             [] {
                 // Moving sliders leaves White selected while the colour becomes 10/255/200.
                 // Clicking White again sets red, giving #FFFFC8, and then blue, giving #FFFFFF.
                 // Green is 255 already and causes no step, hence two recomputations.
                 Form1->RedTrackBar->SetPosition(10);
                 Form1->BlueTrackBar->SetPosition(200);
                 QCOMPARE(Form1->HexColorEdit->Text(), u"#0AFFC8"_s);
                 QCOMPARE(Selected(), u"White"_s);
             },
         .choose = click(u"White"_s),
         .selected = u"White"_s,
         .clicks = 1,
         .hexTexts = {u"#FFFFFF"_s, u"#FFFFC8"_s, u"#FFFFFF"_s},
         .recomputations = 2,
         .channels = {255, 255, 255}},
        {.name = "selecting from code runs nothing",
         .choose = [] { List()->SetItemIndex(RowOf(u"Navy"_s)); },
         .selected = u"Navy"_s,
         .clicks = 0,
         .hexTexts = {},
         .recomputations = 0,
         .channels = {255, 255, 255}},
    };
    for (const Row& row : rows)
        QTest::newRow(row.name) << row.arrange << row.choose << row.selected << row.clicks
                                << row.hexTexts << row.recomputations << row.channels;
}

// What the choice shows: the selected entry, and every display of the colour
// agreeing with the channels it leaves.
void TestColorList::choosingAnEntry() {
    QFETCH(Action, arrange);
    QFETCH(Action, choose);
    QFETCH(QString, selected);
    QFETCH(int, clicks);
    QFETCH(QStringList, hexTexts);
    QFETCH(int, recomputations);
    QFETCH(Channels, channels);

    fixture::MainWindow window;
    arrange();
    // A failed check inside the arranging lambda returns only from that lambda, so the failure has
    // to be noticed here to end the test.
    if (QTest::currentTestFailed())
        return;
    // The trace and both counters start after the arrangement, so that its own clicks and slider
    // moves are not counted.
    HexTrace trace;
    fixture::HandlerCounter clickRuns(List()->OnClick);
    fixture::RecomputationCounter counter;

    choose();
    if (QTest::currentTestFailed())
        return;

    const int red = channels[0], green = channels[1], blue = channels[2];
    // A TColor carries red in its lowest byte: Navy, 0/0/128, becomes 128 << 16 = 0x800000, which
    // ColorToHex writes in HTML order as 000080.
    const QString code = u"#%1"_s.arg(ColorToHex(TColor(red | green << 8 | blue << 16)));
    QCOMPARE(Selected(), selected);
    QCOMPARE(clickRuns.Count(), clicks);
    QCOMPARE(trace.Texts(), hexTexts);
    QCOMPARE(counter.Count(), recomputations);
    QCOMPARE(SliderPositions(), channels);
    QCOMPARE(ChannelTexts(),
             (QStringList{QString::number(red), QString::number(green), QString::number(blue)}));
    QCOMPARE(Form1->HexColorEdit->Text(), code);
    QCOMPARE(Form1->RGBColorEdit->Text(), u"rgb(%1,%2,%3)"_s.arg(red).arg(green).arg(blue));
    QCOMPARE(ColorOf(Form1->RGBColorLabel->Color()), TColor(red | green << 8 | blue << 16));
    // The hex editing tests expect refused input to be replaced by the code held here, so it has
    // to follow a choice from the list as well.
    QCOMPARE(SavedCode.Text(), code);
}

void TestColorList::anEntryStaysSelected_data() {
    QTest::addColumn<Action>("act");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("runs");

    auto clickWith = [](const QString& name, Qt::KeyboardModifiers modifiers) {
        return Action([name, modifiers] { QVERIFY(fixture::ClickEntry(List(), name, modifiers)); });
    };
    // Qt's own single selection lets Ctrl+click clear the selected entry. Here the click must
    // leave it selected and still count as a choice.
    QTest::newRow("Ctrl+click on the selected entry")
        << clickWith(u"White"_s, Qt::ControlModifier) << u"White"_s << 1;
    QTest::newRow("Ctrl+click on another entry")
        << clickWith(u"Navy"_s, Qt::ControlModifier) << u"Navy"_s << 1;
    QTest::newRow("Shift+click on the selected entry")
        << clickWith(u"White"_s, Qt::ShiftModifier) << u"White"_s << 1;
    QTest::newRow("Ctrl+Space") << Action([] {
        QTest::keyClick(List(), Qt::Key_Space, Qt::ControlModifier);
    }) << u"White"_s << 0;
    // Ctrl does not turn Down into a bare caret move: the entry after White is selected and
    // OnClick runs once.
    QTest::newRow("Ctrl+Down") << Action([] {
        QTest::keyClick(List(), Qt::Key_Down, Qt::ControlModifier);
    }) << u"WhiteSmoke"_s << 1;
    QTest::newRow("click below the entries") << Action([] {
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, BelowTheEntries());
    }) << u"White"_s << 0;
    QTest::newRow("Ctrl+click below the entries") << Action([] {
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          BelowTheEntries());
    }) << u"White"_s << 0;
    QTest::newRow("drag from an entry to below the entries") << Action([] {
        // Taken before Yellow's rectangle, because this call scrolls the list and would make a
        // rectangle read earlier point to the wrong place.
        const QPoint below = BelowTheEntries();
        const QRect yellow = List()->visualItemRect(List()->item(RowOf(u"Yellow"_s)));
        QTest::mousePress(List()->viewport(), Qt::LeftButton, {}, yellow.center());
        QTest::mouseMove(List()->viewport(), below);
        // The press on Yellow has made the choice; letting go over the blank space must neither
        // clear it nor run OnClick a second time.
        QTest::mouseRelease(List()->viewport(), Qt::LeftButton, {}, below);
    }) << u"Yellow"_s << 1;
}

// Whatever the user does with keys or the mouse, exactly one entry stays
// selected, it is the list's current entry, and the colour shown is its own.
void TestColorList::anEntryStaysSelected() {
    QFETCH(Action, act);
    QFETCH(QString, selected);
    QFETCH(int, runs);

    fixture::MainWindow window;
    Form1->RedTrackBar->SetPosition(10); // so that a choice of White shows
    List()->setFocus();
    QTRY_VERIFY(List()->hasFocus());
    fixture::HandlerCounter clicks(List()->OnClick);

    act();
    if (QTest::currentTestFailed())
        return;

    // Qt keeps the current entry and the selected entries apart, so both are checked: one can
    // change without the other.
    const QList<QListWidgetItem*> selection = List()->selectedItems();
    QCOMPARE(selection.size(), 1);
    QCOMPARE(selection.front()->text(), selected);
    QCOMPARE(Selected(), selected);
    QCOMPARE(clicks.Count(), runs);
    // When OnClick ran, the expected code comes from the HTMLCode object attached to the entry.
    // When it did not, the edit must still show #0AFFFF, the result of red set to 10 above.
    const QString code =
        runs > 0 ? static_cast<HTMLCode*>(List()->Objects(RowOf(selected)))->CodeRef : u"#0AFFFF"_s;
    QCOMPARE(Form1->HexColorEdit->Text(), code);
}

// Down and Up lead from White to its neighbours in the list, Home and End to the first and last
// entry. The channels are the code read in pairs: #F5DEB3 is 245, 222, 179.
void TestColorList::navigationKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<Channels>("channels");

    QTest::newRow("Down") << int(Qt::Key_Down) << u"WhiteSmoke"_s << u"#F5F5F5"_s
                          << Channels{245, 245, 245};
    QTest::newRow("Up") << int(Qt::Key_Up) << u"Wheat"_s << u"#F5DEB3"_s << Channels{245, 222, 179};
    QTest::newRow("Home") << int(Qt::Key_Home) << u"AliceBlue"_s << u"#F0F8FF"_s
                          << Channels{240, 248, 255};
    QTest::newRow("End") << int(Qt::Key_End) << u"YellowGreen"_s << u"#9ACD32"_s
                         << Channels{154, 205, 50};
}

void TestColorList::navigationKeys() {
    QFETCH(int, key);
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(Channels, channels);

    fixture::MainWindow window;
    List()->setFocus();
    QTRY_VERIFY(List()->hasFocus());
    fixture::HandlerCounter clicks(List()->OnClick);

    QTest::keyClick(List(), Qt::Key(key));

    QCOMPARE(Selected(), name);
    QCOMPARE(clicks.Count(), 1);
    QCOMPARE(Form1->HexColorEdit->Text(), code);
    QCOMPARE(SliderPositions(), channels);
}

void TestColorList::typeAhead_data() {
    QTest::addColumn<QString>("keys");         // \b stands for Backspace
    QTest::addColumn<QList<int>>("times");     // milliseconds, one per key
    QTest::addColumn<QStringList>("selected"); // after each key
    QTest::addColumn<int>("runs");
    QTest::addColumn<QString>("code");

    // The letter g alone finds Gainsboro; 100 ms later the prefix is "gr" and finds Gray. Each
    // match is a choice of its own, so OnClick runs twice.
    QTest::newRow("g then r within the pause")
        << u"gr"_s << QList<int>{0, 100} << QStringList{u"Gainsboro"_s, u"Gray"_s} << 2
        << u"#808080"_s;
    QTest::newRow("g then r after the pause")
        << u"gr"_s << QList<int>{0, 800} << QStringList{u"Gainsboro"_s, u"Red"_s} << 2
        << u"#FF0000"_s;
    // Together with the 499 ms row this fixes the limit: at exactly 500 ms the r stands alone and
    // finds Red, one millisecond less and "gr" finds Gray.
    QTest::newRow("exactly 500 ms starts a new prefix")
        << u"gr"_s << QList<int>{0, 500} << QStringList{u"Gainsboro"_s, u"Red"_s} << 2
        << u"#FF0000"_s;
    QTest::newRow("499 ms appends") << u"gr"_s << QList<int>{0, 499}
                                    << QStringList{u"Gainsboro"_s, u"Gray"_s} << 2 << u"#808080"_s;
    // The last key comes 800 ms after the first but only 400 ms after the second, so the prefix
    // grows to "gra". Gray is matched again and chosen again, which makes the third run.
    QTest::newRow("pauses measured from the previous key")
        << u"gra"_s << QList<int>{0, 400, 800} << QStringList{u"Gainsboro"_s, u"Gray"_s, u"Gray"_s}
        << 3 << u"#808080"_s;
    QTest::newRow("q matches no name")
        << u"q"_s << QList<int>{0} << QStringList{u"White"_s} << 0 << u"#FFFFFF"_s;
    // An empty prefix matches the first entry of the list, so Backspace alone chooses AliceBlue.
    QTest::newRow("Backspace with nothing collected")
        << u"\b"_s << QList<int>{0} << QStringList{u"AliceBlue"_s} << 1 << u"#F0F8FF"_s;
    QTest::newRow("d") << u"d"_s << QList<int>{0} << QStringList{u"DarkBlue"_s} << 1
                       << u"#00008B"_s;
    QTest::newRow("d then e") << u"de"_s << QList<int>{0, 300}
                              << QStringList{u"DarkBlue"_s, u"DeepPink"_s} << 2 << u"#FF1493"_s;
    QTest::newRow("upper case letters")
        << u"DE"_s << QList<int>{0, 300} << QStringList{u"DarkBlue"_s, u"DeepPink"_s} << 2
        << u"#FF1493"_s;
    QTest::newRow("e alone after the pause matches no name")
        << u"de"_s << QList<int>{0, 500} << QStringList{u"DarkBlue"_s, u"DarkBlue"_s} << 1
        << u"#00008B"_s;
    QTest::newRow("Backspace shortens the prefix")
        << u"gr\b"_s << QList<int>{0, 100, 200}
        << QStringList{u"Gainsboro"_s, u"Gray"_s, u"Gainsboro"_s} << 3 << u"#DCDCDC"_s;
    QTest::newRow("Backspace after the pause starts empty")
        << u"d\b"_s << QList<int>{0, 600} << QStringList{u"DarkBlue"_s, u"AliceBlue"_s} << 2
        << u"#F0F8FF"_s;
    // "dx" matches nothing, yet the x is kept: Backspace removes it and leaves "d", which chooses
    // DarkBlue a second time. Had the x been dropped, Backspace would have emptied the prefix and
    // chosen AliceBlue.
    QTest::newRow("unmatched character stays in the prefix")
        << u"dx\b"_s << QList<int>{0, 100, 200}
        << QStringList{u"DarkBlue"_s, u"DarkBlue"_s, u"DarkBlue"_s} << 2 << u"#00008B"_s;
    // Both "w" and "wh" find Wheat, and the second match runs OnClick although the selection does
    // not move; "whi" then finds White.
    QTest::newRow("entry already selected is chosen again")
        << u"whi"_s << QList<int>{0, 100, 200} << QStringList{u"Wheat"_s, u"Wheat"_s, u"White"_s}
        << 3 << u"#FFFFFF"_s;
}

void TestColorList::typeAhead() {
    QFETCH(QString, keys);
    QFETCH(QList<int>, times);
    QFETCH(QStringList, selected);
    QFETCH(int, runs);
    QFETCH(QString, code);
    // The loop below reads one time for each key, so a row with lists of different lengths stops
    // here.
    QCOMPARE(times.size(), keys.size());

    fixture::MainWindow window;
    // A clock under the test's control: the list reads this variable through the lambda, so no
    // real waiting is needed. The table's times are offsets, 500 meaning 100500, and only their
    // differences matter.
    std::chrono::milliseconds now{100000};
    List()->SetClock([&now] { return now; });
    List()->setFocus();
    QTRY_VERIFY(List()->hasFocus());
    fixture::HandlerCounter clicks(List()->OnClick);

    QStringList seen;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // The clock is moved on before the key is sent, since the list compares times while it
        // handles that key.
        now = std::chrono::milliseconds{100000 + times[i]};
        if (keys[i] == u'\b')
            QTest::keyClick(List(), Qt::Key_Backspace);
        else
            QTest::keyClick(List(), keys[i].toLatin1());
        // Noted after each key, so that a wrong step in between shows even if the last entry is
        // right.
        seen << Selected();
    }

    QCOMPARE(seen, selected);
    QCOMPARE(clicks.Count(), runs);
    QCOMPARE(Form1->HexColorEdit->Text(), code);
    const TColor color = HexToColor(code);
    QCOMPARE(SliderPositions(), (Channels{RedOf(color), GreenOf(color), BlueOf(color)}));
}

QTEST_MAIN(TestColorList)
#include "tst_colorlist.moc"
