// Typing into the hex code edit of the real main window: overwrite in place,
// refused input taken back at the key's release, the "Incorrect value"
// message, and texts put in by the context menu.

#include "MainWindowFixture.h"
#include "UserInput.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using fixture::Channels;
using fixture::ChannelTexts;
using fixture::ChannelTextsOf;
using fixture::SliderPositions;

// Sends key presses and releases to the hex edit separately, because the two do different work. A
// press changes the text as in a plain line edit; the release then either overwrites one digit,
// puts back the last accepted code from SavedCode, or reports an incorrect value. The tests look
// at the edit between the two events and compare edit, sliders, channel texts and SavedCode after
// the release. Each test builds its window and calls StartFrom before it attaches watchers and
// counters, so that setting up the colour is not counted.
TEdit* Edit() {
    return Form1->HexColorEdit;
}

// Sets the colour by its sliders, as from code, and gives the hex edit the
// keyboard focus. From 18/52/86 the edit shows #123456, which SavedCode holds.
bool StartFrom(const Channels& channels) {
    // Each channel becomes one pair of digits: 18 is 0x12, 52 is 0x34 and 86 is 0x56.
    Form1->RedTrackBar->SetPosition(channels[0]);
    Form1->GreenTrackBar->SetPosition(channels[1]);
    Form1->BlueTrackBar->SetPosition(channels[2]);
    Edit()->setFocus();
    // Focus can arrive late, so it is waited for. The sliders are compared too, to make sure that
    // a test does not begin from another colour than it asked for.
    return QTest::qWaitFor([] { return Edit()->hasFocus(); }) && SliderPositions() == channels;
}

// Every move of a slider, from code or not.
class SliderMoves {
public:
    SliderMoves()
        : red_(Form1->RedTrackBar, &QSlider::valueChanged),
          green_(Form1->GreenTrackBar, &QSlider::valueChanged),
          blue_(Form1->BlueTrackBar, &QSlider::valueChanged) {}
    // Adds up the moves of all three sliders. A slider that moves away and back counts twice,
    // which a comparison of positions at the end would miss.
    int Count() const { return static_cast<int>(red_.count() + green_.count() + blue_.count()); }

private:
    QSignalSpy red_;
    QSignalSpy green_;
    QSignalSpy blue_;
};

// QTest presses and releases Shift and Control around a key itself, but
// knows no AltGr key.
void AltGr(QEvent::Type type) {
    QKeyEvent event(type, Qt::Key_AltGr, Qt::GroupSwitchModifier);
    QApplication::sendEvent(Edit(), &event);
}

// Sends the press of AltGr before the key, as on a real keyboard; Shift and Control are left to
// QTest.
void PressWith(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::GroupSwitchModifier)
        AltGr(QEvent::KeyPress);
    QTest::keyPress(Edit(), key, modifiers);
}

// Lifts the key first and its modifier afterwards, the usual order. ReleaseModifiers serves the
// opposite one.
void ReleaseWith(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyRelease(Edit(), key, modifiers);
    if (modifiers & Qt::GroupSwitchModifier)
        AltGr(QEvent::KeyRelease);
}

// Lifts the modifiers while the character key is still down. The keypad flag is skipped, as it
// marks where a key sits and has no key of its own to release.
void ReleaseModifiers(Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::ShiftModifier)
        QTest::keyRelease(Edit(), Qt::Key_Shift);
    if (modifiers & Qt::ControlModifier)
        QTest::keyRelease(Edit(), Qt::Key_Control);
    if (modifiers & Qt::GroupSwitchModifier)
        AltGr(QEvent::KeyRelease);
}

// Used for the failure message, so that an unexpected box is named by its text.
QStringList BoxTexts(const fixture::BoxWatcher& boxes) {
    QStringList texts;
    for (const fixture::BoxSeen& box : boxes.Seen())
        texts << box.text;
    return texts;
}

const Channels Start{18, 52, 86};
const QString StartCode = u"#123456"_s;
// Ends in a hexadecimal digit, so that pasting it types no digit all the same.
const QString Untouched = u"pasted A"_s;

} // namespace

class TestHexEditing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void overwriteAtEveryCaret_data();
    void overwriteAtEveryCaret();
    void keySequences_data();
    void keySequences();
    void refusedKeysAreTakenBack_data();
    void refusedKeysAreTakenBack();
    void typedCharacterDecides_data();
    void typedCharacterDecides();
    void modifierLiftedFirst_data();
    void modifierLiftedFirst();
    void overwriteOverSelection_data();
    void overwriteOverSelection();
    void heldKey_data();
    void heldKey();
    void keyAfterContextMenuChange_data();
    void keyAfterContextMenuChange();
    void badTextThenHexKey_data();
    void badTextThenHexKey();
};

void TestHexEditing::overwriteAtEveryCaret_data() {
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("typedText");
    QTest::addColumn<QString>("finalText");
    QTest::addColumn<Channels>("channels");

    // In front of the # there is no digit to overwrite, so the letter is taken back at the release
    // and the colour stays. The row for caret 7, behind the last digit, ends the same way.
    QTest::newRow("caret 0, before the #") << 0 << u"a#123456"_s << StartCode << Start;
    // The press inserts the letter, "#a123456", and the release removes the character after it,
    // the 1, which leaves a2 for red: 0xA2 = 162. The final text is in upper case because the
    // changed channel has the code written anew.
    QTest::newRow("caret 1") << 1 << u"#a123456"_s << u"#A23456"_s << Channels{162, 52, 86};
    QTest::newRow("caret 2") << 2 << u"#1a23456"_s << u"#1A3456"_s << Channels{26, 52, 86};
    QTest::newRow("caret 3") << 3 << u"#12a3456"_s << u"#12A456"_s << Channels{18, 164, 86};
    // Caret 4 is the second digit of green: 34 becomes 3A, which is 58, and the other two channels
    // stay.
    QTest::newRow("caret 4") << 4 << u"#123a456"_s << u"#123A56"_s << Channels{18, 58, 86};
    QTest::newRow("caret 5") << 5 << u"#1234a56"_s << u"#1234A6"_s << Channels{18, 52, 166};
    QTest::newRow("caret 6") << 6 << u"#12345a6"_s << u"#12345A"_s << Channels{18, 52, 90};
    QTest::newRow("caret 7, behind the code") << 7 << u"#123456a"_s << StartCode << Start;
}

void TestHexEditing::overwriteAtEveryCaret() {
    QFETCH(int, caret);
    QFETCH(QString, typedText);
    QFETCH(QString, finalText);
    QFETCH(Channels, channels);

    fixture::MainWindow window;
    QVERIFY(StartFrom(Start));
    QCOMPARE(Edit()->Text(), StartCode);
    QCOMPARE(SavedCode.Text(), StartCode);
    fixture::BoxWatcher boxes;
    Edit()->SetSelStart(caret);

    // Only the press is sent here, so that the inserted letter can be seen before the release
    // removes the digit behind it.
    QTest::keyPress(Edit(), Qt::Key_A);
    QCOMPARE(Edit()->Text(), typedText);
    QCOMPARE(Edit()->SelStart(), caret); // the caret does not follow the character
    QCOMPARE(SliderPositions(), Start);  // nothing moves before the release

    QTest::keyRelease(Edit(), Qt::Key_A);
    QCOMPARE(Edit()->Text(), finalText);
    QCOMPARE(Edit()->SelStart(), caret);
    QVERIFY(!Edit()->hasSelectedText());
    QCOMPARE(SliderPositions(), channels);
    QCOMPARE(ChannelTexts(), ChannelTextsOf(channels));
    QCOMPARE(SavedCode.Text(), finalText);
    // CurrentColor is checked apart from the texts, since an edit could show the right code while
    // the stored colour lags behind.
    QCOMPARE(QString(u'#' + ColorToHex(CurrentColor.Value())), finalText);
    QVERIFY(boxes.Seen().isEmpty());
}

void TestHexEditing::keySequences_data() {
    QTest::addColumn<Channels>("start");
    QTest::addColumn<int>("caret");
    // A key and its modifiers are packed into one int per step, so a whole sequence fits in a
    // single column.
    QTest::addColumn<QList<int>>("keys"); // each a key, or-ed with its modifiers
    QTest::addColumn<QString>("finalText");
    QTest::addColumn<int>("finalCaret");
    QTest::addColumn<Channels>("channels");
    QTest::addColumn<QString>("savedCode");
    QTest::addColumn<int>("recomputations");

    // As the caret stays at 1, B overwrites the A just typed: #A23456, then #B23456, where 0xB2 is
    // 178. Both keys change red, hence two recomputations.
    QTest::newRow("caret does not advance: A then B")
        << Start << 1 << QList<int>{Qt::Key_A, Qt::Key_B} << u"#B23456"_s << 1
        << Channels{178, 52, 86} << u"#B23456"_s << 2;
    // With the arrow in between, B lands on the second digit instead and gives #AB3456, red 171.
    // The arrow itself recomputes nothing.
    QTest::newRow("Right arrow moves on to the next digit")
        << Start << 1 << QList<int>{Qt::Key_A, Qt::Key_Right, Qt::Key_B} << u"#AB3456"_s << 2
        << Channels{171, 52, 86} << u"#AB3456"_s << 2;
    // Typing 5 over the 5 gives the same code, so no channel changes and nothing is recomputed.
    QTest::newRow("same digit again rebuilds nothing")
        << Start << 5 << QList<int>{Qt::Key_5} << StartCode << 5 << Start << StartCode << 0;
    // Red is 162, 0xA2, already, so typing a lower case a over the A changes no channel. The code
    // is not written anew, and both the edit and SavedCode keep the letter as typed.
    QTest::newRow("lower case kept when no channel changes")
        << Channels{162, 52, 86} << 1 << QList<int>{Qt::Key_A} << u"#a23456"_s << 1
        << Channels{162, 52, 86} << u"#a23456"_s << 0;
    // The first key leaves #a23456 as in the row above. The B then changes red to 0xAB = 171, and
    // the rewriting of the code turns the earlier letter to upper case too, with one recomputation
    // in all.
    QTest::newRow("lower case turns upper once a channel changes")
        << Channels{162, 52, 86} << 1 << QList<int>{Qt::Key_A, Qt::Key_Right, Qt::Key_B}
        << u"#AB3456"_s << 2 << Channels{171, 52, 86} << u"#AB3456"_s << 1;
    // The character typed by an earlier press of C must not count for Ctrl+C.
    QTest::newRow("C typed, then Ctrl+C only copies")
        << Start << 3 << QList<int>{Qt::Key_C, (Qt::ControlModifier | Qt::Key_C).toCombined()}
        << u"#12C456"_s << 3 << Channels{18, 196, 86} << u"#12C456"_s << 1;
}

void TestHexEditing::keySequences() {
    QFETCH(Channels, start);
    QFETCH(int, caret);
    QFETCH(QList<int>, keys);
    QFETCH(QString, finalText);
    QFETCH(int, finalCaret);
    QFETCH(Channels, channels);
    QFETCH(QString, savedCode);
    QFETCH(int, recomputations);

    fixture::MainWindow window;
    QVERIFY(StartFrom(start));
    fixture::BoxWatcher boxes;
    fixture::RecomputationCounter counter;
    Edit()->SetSelStart(caret);

    // Splits each int again: the bits under the modifier mask are the modifiers, the rest is the
    // key.
    for (int key : keys)
        QTest::keyClick(Edit(), Qt::Key(key & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));

    QCOMPARE(Edit()->Text(), finalText);
    QCOMPARE(Edit()->SelStart(), finalCaret);
    QCOMPARE(SliderPositions(), channels);
    QCOMPARE(ChannelTexts(), ChannelTextsOf(channels));
    QCOMPARE(SavedCode.Text(), savedCode);
    QCOMPARE(counter.Count(), recomputations);
    QVERIFY(boxes.Seen().isEmpty());
}

void TestHexEditing::refusedKeysAreTakenBack_data() {
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("heldText"); // while the key is down
    QTest::addColumn<int>("finalCaret");

    // QTest types letters in lower case, so the held text shows a small g.
    QTest::newRow("G at 1") << 1 << int(Qt::Key_G) << u"#g123456"_s << 1;
    QTest::newRow("G at 4") << 4 << int(Qt::Key_G) << u"#123g456"_s << 4;
    QTest::newRow("space at 3") << 3 << int(Qt::Key_Space) << u"#12 3456"_s << 3;
    QTest::newRow("space at 6") << 6 << int(Qt::Key_Space) << u"#12345 6"_s << 6;
    QTest::newRow("comma at 2") << 2 << int(Qt::Key_Comma) << u"#1,23456"_s << 2;
    QTest::newRow("minus at 5") << 5 << int(Qt::Key_Minus) << u"#1234-56"_s << 5;
    QTest::newRow("z at 0") << 0 << int(Qt::Key_Z) << u"z#123456"_s << 0;
    QTest::newRow("x at 7") << 7 << int(Qt::Key_X) << u"#123456x"_s << 7;
    // Deleting the 6 moves the caret to 6, but the release puts back the text together with the
    // caret position from before the press, 7.
    QTest::newRow("Backspace at 7") << 7 << int(Qt::Key_Backspace) << u"#12345"_s << 7;
    QTest::newRow("Backspace at 3") << 3 << int(Qt::Key_Backspace) << u"#13456"_s << 3;
    QTest::newRow("Backspace at 1") << 1 << int(Qt::Key_Backspace) << u"123456"_s << 1;
    // There is nothing in front of the caret to delete, so the text is the same during and after
    // the key.
    QTest::newRow("Backspace at 0") << 0 << int(Qt::Key_Backspace) << StartCode << 0;
    QTest::newRow("Delete at 0") << 0 << int(Qt::Key_Delete) << u"123456"_s << 0;
    QTest::newRow("Delete at 3") << 3 << int(Qt::Key_Delete) << u"#12456"_s << 3;
    QTest::newRow("Delete at 6") << 6 << int(Qt::Key_Delete) << u"#12345"_s << 6;
    QTest::newRow("Delete at 7") << 7 << int(Qt::Key_Delete) << StartCode << 7;
    // The text is not changed here, so there is nothing to put back and the caret stays where the
    // arrow moved it. Compare Backspace, where the caret returns to its old place.
    QTest::newRow("Left at 3") << 3 << int(Qt::Key_Left) << StartCode << 2;
    QTest::newRow("Left at 1") << 1 << int(Qt::Key_Left) << StartCode << 0;
    QTest::newRow("Right at 3") << 3 << int(Qt::Key_Right) << StartCode << 4;
    QTest::newRow("Right at 6") << 6 << int(Qt::Key_Right) << StartCode << 7;
    QTest::newRow("Home at 4") << 4 << int(Qt::Key_Home) << StartCode << 0;
    QTest::newRow("End at 2") << 2 << int(Qt::Key_End) << StartCode << 7;
}

// Everything but an overwrite is undone at the release, silently, with no
// colour change; navigation keys keep the caret where they moved it.
void TestHexEditing::refusedKeysAreTakenBack() {
    QFETCH(int, caret);
    QFETCH(int, key);
    QFETCH(QString, heldText);
    QFETCH(int, finalCaret);

    fixture::MainWindow window;
    QVERIFY(StartFrom(Start));
    fixture::BoxWatcher boxes;
    fixture::RecomputationCounter counter;
    Edit()->SetSelStart(caret);

    QTest::keyPress(Edit(), Qt::Key(key));
    // Checked while the key is down: the edit takes any character at first, and only the release
    // decides whether it stays.
    QCOMPARE(Edit()->Text(), heldText);
    QTest::keyRelease(Edit(), Qt::Key(key));

    QCOMPARE(Edit()->Text(), StartCode);
    QCOMPARE(Edit()->SelStart(), finalCaret);
    QCOMPARE(SavedCode.Text(), StartCode);
    QCOMPARE(SliderPositions(), Start);
    // Putting the text back must not run the colour code either, even though the edit's text
    // changes once more.
    QCOMPARE(counter.Count(), 0);
    QVERIFY(boxes.Seen().isEmpty());
}

void TestHexEditing::typedCharacterDecides_data() {
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("pressKey");
    QTest::addColumn<int>("releaseKey");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("modifiersReleasedFirst");
    QTest::addColumn<QString>("heldText");
    QTest::addColumn<QString>("finalText");
    QTest::addColumn<Channels>("channels");
    QTest::addColumn<QString>("clipboard");

    struct Row {
        QByteArray name;
        int caret;
        int selected = 0; // characters selected from the caret on
        int pressKey;
        // Can differ from pressKey: with Shift lifted first, the key that was pressed as # is
        // released as 3.
        int releaseKey;
        Qt::KeyboardModifiers modifiers;
        bool modifiersReleasedFirst = false;
        QString heldText; // while the key is down
        QString finalText;
        Channels channels;
        QString clipboard = Untouched; // Untouched when nothing was copied
    };
    std::vector<Row> rows;

    // The digit replaces the 3 of #123456, so green becomes digit * 16 + 4. For 7 the held text is
    // #1273456, the final one #127456 and green 0x74 = 116.
    for (int digit = 0; digit <= 9; ++digit) {
        const QString d = QString::number(digit);
        const int key = Qt::Key_0 + digit;
        rows.push_back({.name = "keypad " + QByteArray::number(digit) + " at 3",
                        .caret = 3,
                        .pressKey = key,
                        .releaseKey = key,
                        .modifiers = Qt::KeypadModifier,
                        .heldText = u"#12"_s + d + u"3456"_s,
                        .finalText = u"#12"_s + d + u"456"_s,
                        .channels = {18, digit * 16 + 4, 86}});
    }

    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const QString code = StartCode;
    // Stops at 5 so that two characters always fit behind the caret: at 1 the copied text is "12",
    // at 5 it is "56".
    for (int caret = 1; caret <= 5; ++caret) {
        const QByteArray at = QByteArray::number(caret);
        rows.push_back({.name = "Ctrl+C, selection at " + at,
                        .caret = caret,
                        .selected = 2,
                        .pressKey = Qt::Key_C,
                        .releaseKey = Qt::Key_C,
                        .modifiers = ctrl,
                        .heldText = code,
                        .finalText = code,
                        .channels = Start,
                        .clipboard = code.mid(caret, 2)});
        rows.push_back({.name = "Ctrl+Insert, selection at " + at,
                        .caret = caret,
                        .selected = 2,
                        .pressKey = Qt::Key_Insert,
                        .releaseKey = Qt::Key_Insert,
                        .modifiers = ctrl,
                        .heldText = code,
                        .finalText = code,
                        .channels = Start,
                        .clipboard = code.mid(caret, 2)});
    }
    // The clipboard field keeps its default, since copying without a selection must leave the
    // earlier clipboard text in place.
    rows.push_back({.name = "Ctrl+C, caret at 3, nothing selected",
                    .caret = 3,
                    .pressKey = Qt::Key_C,
                    .releaseKey = Qt::Key_C,
                    .modifiers = ctrl,
                    .heldText = code,
                    .finalText = code,
                    .channels = Start});
    // C is itself a hexadecimal digit. Its release arrives without Ctrl here, and must still count
    // as a shortcut that typed nothing.
    rows.push_back({.name = "Ctrl+C, Ctrl released first",
                    .caret = 2,
                    .selected = 3,
                    .pressKey = Qt::Key_C,
                    .releaseKey = Qt::Key_C,
                    .modifiers = ctrl,
                    .modifiersReleasedFirst = true,
                    .heldText = code,
                    .finalText = code,
                    .channels = Start,
                    .clipboard = u"234"_s});
    // The cut does reach the clipboard, and the text shrinks to #156 while the key is down. The
    // release restores the code but leaves the clipboard alone.
    rows.push_back({.name = "Ctrl+X, selection at 2",
                    .caret = 2,
                    .selected = 3,
                    .pressKey = Qt::Key_X,
                    .releaseKey = Qt::Key_X,
                    .modifiers = ctrl,
                    .heldText = u"#156"_s,
                    .finalText = code,
                    .channels = Start,
                    .clipboard = u"234"_s});
    // A paste by keyboard is taken back at the release of V, unlike one from the context menu,
    // which comes with no key release of its own.
    rows.push_back({.name = "Ctrl+V at 3",
                    .caret = 3,
                    .pressKey = Qt::Key_V,
                    .releaseKey = Qt::Key_V,
                    .modifiers = ctrl,
                    .heldText = u"#12"_s + Untouched + u"3456"_s,
                    .finalText = code,
                    .channels = Start,
                    .clipboard = Untouched});

    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    rows.push_back({.name = "Shift+3 at 3, 3 released first",
                    .caret = 3,
                    .pressKey = Qt::Key_NumberSign,
                    .releaseKey = Qt::Key_NumberSign,
                    .modifiers = shift,
                    .heldText = u"#12#3456"_s,
                    .finalText = code,
                    .channels = Start});
    // The release reports the key 3, a hexadecimal digit, but the press typed a #. The typed
    // character has to decide, so the text is restored.
    rows.push_back({.name = "Shift+3 at 3, Shift released first",
                    .caret = 3,
                    .pressKey = Qt::Key_NumberSign,
                    .releaseKey = Qt::Key_3,
                    .modifiers = shift,
                    .modifiersReleasedFirst = true,
                    .heldText = u"#12#3456"_s,
                    .finalText = code,
                    .channels = Start});
    rows.push_back({.name = "Shift+3 at 6, Shift released first",
                    .caret = 6,
                    .pressKey = Qt::Key_NumberSign,
                    .releaseKey = Qt::Key_3,
                    .modifiers = shift,
                    .modifiersReleasedFirst = true,
                    .heldText = u"#12345#6"_s,
                    .finalText = code,
                    .channels = Start});
    // A hexadecimal character typed with Shift or AltGr (a capital letter; a
    // digit on a French keyboard or one reached with AltGr) overwrites
    // whichever of the two keys is lifted first. QTest types letters in
    // lower case all the same.
    rows.push_back({.name = "Shift+A at 3, A released first",
                    .caret = 3,
                    .pressKey = Qt::Key_A,
                    .releaseKey = Qt::Key_A,
                    .modifiers = shift,
                    .heldText = u"#12a3456"_s,
                    .finalText = u"#12A456"_s,
                    .channels = {18, 0xA4, 86}});
    // Must end exactly like the row with A released first: the 3 is replaced and green becomes
    // 0xA4 = 164.
    rows.push_back({.name = "Shift+A at 3, Shift released first",
                    .caret = 3,
                    .pressKey = Qt::Key_A,
                    .releaseKey = Qt::Key_A,
                    .modifiers = shift,
                    .modifiersReleasedFirst = true,
                    .heldText = u"#12a3456"_s,
                    .finalText = u"#12A456"_s,
                    .channels = {18, 0xA4, 86}});
    // The press gives #1123456. The release removes the 2 behind the caret, which leaves #113456
    // and red 0x11 = 17.
    rows.push_back({.name = "Shift+1 at 2, 1 released first",
                    .caret = 2,
                    .pressKey = Qt::Key_1,
                    .releaseKey = Qt::Key_1,
                    .modifiers = shift,
                    .heldText = u"#1123456"_s,
                    .finalText = u"#113456"_s,
                    .channels = {0x11, 52, 86}});
    rows.push_back({.name = "Shift+1 at 2, Shift released first",
                    .caret = 2,
                    .pressKey = Qt::Key_1,
                    .releaseKey = Qt::Key_1,
                    .modifiers = shift,
                    .modifiersReleasedFirst = true,
                    .heldText = u"#1123456"_s,
                    .finalText = u"#113456"_s,
                    .channels = {0x11, 52, 86}});
    const Qt::KeyboardModifiers altGr = Qt::GroupSwitchModifier;
    // The 9 replaces the 4 at position 4: green goes from 34 to 39, which is 57.
    rows.push_back({.name = "AltGr+9 at 4, 9 released first",
                    .caret = 4,
                    .pressKey = Qt::Key_9,
                    .releaseKey = Qt::Key_9,
                    .modifiers = altGr,
                    .heldText = u"#1239456"_s,
                    .finalText = u"#123956"_s,
                    .channels = {18, 0x39, 86}});
    rows.push_back({.name = "AltGr+9 at 4, AltGr released first",
                    .caret = 4,
                    .pressKey = Qt::Key_9,
                    .releaseKey = Qt::Key_9,
                    .modifiers = altGr,
                    .modifiersReleasedFirst = true,
                    .heldText = u"#1239456"_s,
                    .finalText = u"#123956"_s,
                    .channels = {18, 0x39, 86}});
    // A letter reached with AltGr overwrites as well: blue 56 becomes E6, which is 230.
    rows.push_back({.name = "AltGr+E at 5, AltGr released first",
                    .caret = 5,
                    .pressKey = Qt::Key_E,
                    .releaseKey = Qt::Key_E,
                    .modifiers = altGr,
                    .modifiersReleasedFirst = true,
                    .heldText = u"#1234e56"_s,
                    .finalText = u"#1234E6"_s,
                    .channels = {18, 52, 0xE6}});

    for (const Row& row : rows)
        QTest::newRow(row.name.constData())
            << row.caret << row.selected << row.pressKey << row.releaseKey << row.modifiers
            << row.modifiersReleasedFirst << row.heldText << row.finalText << row.channels
            << row.clipboard;
}

// A key overwrites exactly when the character it typed is a hexadecimal
// digit: keypad digits do; the clipboard shortcuts and shifted digit keys do
// not, and none of these is ever reported.
void TestHexEditing::typedCharacterDecides() {
    QFETCH(int, caret);
    QFETCH(int, selected);
    QFETCH(int, pressKey);
    QFETCH(int, releaseKey);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, modifiersReleasedFirst);
    QFETCH(QString, heldText);
    QFETCH(QString, finalText);
    QFETCH(Channels, channels);
    QFETCH(QString, clipboard);

    fixture::MainWindow window;
    QVERIFY(StartFrom(Start));
    fixture::BoxWatcher boxes;
    // Puts a known text on the clipboard, so that a row which copies nothing can be told from one
    // that copies.
    QGuiApplication::clipboard()->setText(Untouched);
    if (selected > 0)
        Edit()->setSelection(caret, selected);
    else
        Edit()->SetSelStart(caret);
    // Kept from before the press, to compare with the selection after the release.
    const QString selection = Edit()->selectedText();

    PressWith(Qt::Key(pressKey), modifiers);
    QCOMPARE(Edit()->Text(), heldText);
    if (modifiersReleasedFirst) {
        ReleaseModifiers(modifiers);
        QCOMPARE(Edit()->Text(), heldText); // the modifier decided nothing
        // Shift, Ctrl and AltGr are up by now, so the release no longer carries them. If they were
        // passed on, QTest would release Shift or Ctrl a second time.
        QTest::keyRelease(Edit(), Qt::Key(releaseKey), modifiers & Qt::KeypadModifier);
    } else {
        ReleaseWith(Qt::Key(releaseKey), modifiers);
    }

    QCOMPARE(Edit()->Text(), finalText);
    QCOMPARE(Edit()->SelStart(), caret);
    // A text never changed keeps its selection; a text taken back has none.
    QCOMPARE(Edit()->selectedText(), heldText == finalText ? selection : QString());
    QCOMPARE(SliderPositions(), channels);
    QCOMPARE(SavedCode.Text(), finalText);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QVERIFY2(boxes.Seen().isEmpty(), qPrintable(BoxTexts(boxes).join(u", ")));
}

void TestHexEditing::modifierLiftedFirst_data() {
    QTest::addColumn<QString>("keys"); // +key pressed, -key released, "away": focus leaves
    QTest::addColumn<QString>("finalText");
    QTest::addColumn<QList<int>>("keysUp"); // the keys whose OnKeyUp ran, in order

    // These are Windows virtual key codes, the form in which OnKeyUp receives its key, and not
    // Qt's key values.
    const int shift = 0x10, capsLock = 0x14, altGr = 0xA5, a = 0x41, nine = 0x39, left = 0x25;
    QTest::newRow("Shift alone") << u"+Shift -Shift"_s << StartCode << QList<int>{shift};
    QTest::newRow("Shift lifted last")
        << u"+Shift +A -A -Shift"_s << u"#12A456"_s << QList<int>{a, shift};
    // The events arrive as Shift up, then A up, but the handlers run the other way round: the
    // release of Shift is held back until the letter has been decided.
    QTest::newRow("Shift lifted first waits for the letter")
        << u"+Shift +A -Shift -A"_s << u"#12A456"_s << QList<int>{a, shift};
    QTest::newRow("AltGr lifted first waits for the digit")
        << u"+AltGr +9 -AltGr -9"_s << u"#129456"_s << QList<int>{nine, altGr};
    QTest::newRow("Caps Lock lifted first waits for the letter")
        << u"+CapsLock +A -CapsLock -A"_s << u"#12A456"_s << QList<int>{a, capsLock};
    // The first release of Shift waits for the letter and runs right after it; the second comes
    // when no letter is down and runs at once. So the list has Shift twice, both after the A.
    QTest::newRow("Shift pressed again before the letter is lifted")
        << u"+Shift +A -Shift +Shift -A -Shift"_s << u"#12A456"_s << QList<int>{a, shift, shift};
    // A key that typed nothing leaves Shift's release where it falls.
    QTest::newRow("Shift lifted before Left")
        << u"+Shift +Left -Shift -Left"_s << StartCode << QList<int>{shift, left};
    // The letter's release goes where the focus went; Shift's takes the
    // letter back as the focus leaves.
    QTest::newRow("focus leaves before the letter is lifted")
        << u"+Shift +A -Shift away"_s << StartCode << QList<int>{shift};
}

// The release of a modifier never decides what a key it modified typed: it
// runs after that key's release, as if lifted last.
void TestHexEditing::modifierLiftedFirst() {
    QFETCH(QString, keys);
    QFETCH(QString, finalText);
    QFETCH(QList<int>, keysUp);

    fixture::MainWindow window;
    QVERIFY(StartFrom(Start));
    fixture::BoxWatcher boxes;
    QList<int> seen;
    // The edit's own handler is kept and called from the wrapper, so that the order is recorded
    // while the edit behaves as usual.
    const TKeyEvent handler = Edit()->OnKeyUp;
    Edit()->OnKeyUp = [&seen, handler](TObject* sender, WORD& key, TShiftState shift) {
        seen << key;
        handler(sender, key, shift);
    };
    Edit()->SetSelStart(3);

    // Names the keys that type no character. The second value is the modifier flag the key
    // switches; Caps Lock and Left switch none.
    const std::map<QString, std::pair<Qt::Key, Qt::KeyboardModifier>> namedKeys{
        {u"Shift"_s, {Qt::Key_Shift, Qt::ShiftModifier}},
        {u"AltGr"_s, {Qt::Key_AltGr, Qt::GroupSwitchModifier}},
        {u"CapsLock"_s, {Qt::Key_CapsLock, Qt::NoModifier}},
        {u"Left"_s, {Qt::Key_Left, Qt::NoModifier}}};
    Qt::KeyboardModifiers held;
    for (const QString& step : keys.split(u' ')) {
        if (step == u"away"_s) {
            // Takes the focus away while the letter is still down, as a click into another edit
            // would.
            Form1->RedEdit->setFocus();
            QTRY_VERIFY(!Edit()->hasFocus());
            continue;
        }
        const bool press = step.front() == u'+';
        const QString name = step.mid(1);
        // For letters and digits the Qt key value equals the upper case character: A is 0x41 and 9
        // is 0x39.
        Qt::Key key = Qt::Key(name.front().toUpper().unicode()); // a letter or a digit
        QString text = held & Qt::ShiftModifier ? name : name.toLower();
        if (const auto found = namedKeys.find(name); found != namedKeys.end()) {
            key = found->second.first;
            // Set before the event is built, so the press of Shift carries the Shift flag and its
            // release does not.
            held.setFlag(found->second.second, press);
            text.clear();
        }
        // The events are built by hand because QTest would add presses and releases of Shift
        // around a key, while here each step must be exactly one event.
        QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, held, text);
        QApplication::sendEvent(Edit(), &event);
    }

    QCOMPARE(seen, keysUp);
    QCOMPARE(Edit()->Text(), finalText);
    QCOMPARE(SavedCode.Text(), finalText);
    QVERIFY(boxes.Seen().isEmpty());
}

void TestHexEditing::overwriteOverSelection_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("typedText");
    QTest::addColumn<bool>("incorrect");
    QTest::addColumn<int>("finalCaret");
    QTest::addColumn<bool>("shiftLiftedFirst"); // A typed with Shift, lifted before A

    // The letter replaces both digits and gives #a3456. The release still removes the character
    // after it, leaving #a456, too short for a code, so the message appears.
    QTest::newRow("12 selected") << 1 << 2 << u"#a3456"_s << true << 1 << false;
    // The held text #a23456 looks like a full code, but the release removes one more character and
    // leaves #a3456, which is one digit short.
    QTest::newRow("only the 1 selected") << 1 << 1 << u"#a23456"_s << true << 1 << false;
    // The letter replaces the # too and stands at position 0. That counts as typing in front of
    // the code, so it is taken back without a message.
    QTest::newRow("the whole text selected") << 0 << 7 << u"a"_s << false << 0 << false;
    QTest::newRow("12 selected, Shift lifted first") << 1 << 2 << u"#a3456"_s << true << 1 << true;
}

void TestHexEditing::overwriteOverSelection() {
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, typedText);
    QFETCH(bool, incorrect);
    QFETCH(int, finalCaret);
    QFETCH(bool, shiftLiftedFirst);

    fixture::MainWindow window;
    QVERIFY(StartFrom(Start));
    fixture::BoxWatcher boxes;
    SliderMoves moves;
    // Shift's waiting release must not run while A's release waits for the
    // box to close.
    int keyUpsUnderBox = 0;
    const TKeyEvent handler = Edit()->OnKeyUp;
    Edit()->OnKeyUp = [&keyUpsUnderBox, handler](TObject* sender, WORD& key, TShiftState shift) {
        // A modal widget is active as long as the message box is open, so this counts handler runs
        // that begin under it.
        if (QApplication::activeModalWidget())
            ++keyUpsUnderBox;
        handler(sender, key, shift);
    };
    Edit()->setSelection(start, length);

    QTest::keyPress(Edit(), Qt::Key_A, shiftLiftedFirst ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(Edit()->Text(), typedText);
    // With A still down this release has to wait. It is the one that must not slip in while the
    // box is open.
    if (shiftLiftedFirst)
        QTest::keyRelease(Edit(), Qt::Key_Shift);
    QTest::keyRelease(Edit(), Qt::Key_A);
    QCOMPARE(keyUpsUnderBox, 0);

    if (incorrect) {
        QCOMPARE(boxes.Seen().size(), 1);
        const fixture::BoxSeen& box = boxes.Seen().front();
        QCOMPARE(box.text, u"Incorrect value"_s);
        QCOMPARE(box.title, Application->Title());
        QVERIFY(!box.title.isEmpty());
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.buttons, QStringList{u"OK"_s});
        QCOMPARE(box.defaultButton, u"OK"_s);
        // The only button answers both Enter and Escape, so either key closes the box.
        QCOMPARE(box.escapeButton, u"OK"_s);
    } else {
        QVERIFY(boxes.Seen().isEmpty());
    }
    QCOMPARE(Edit()->Text(), StartCode);
    QCOMPARE(Edit()->SelStart(), finalCaret);
    QVERIFY(!Edit()->hasSelectedText());
    QCOMPARE(SavedCode.Text(), StartCode);
    // Comparing positions alone would not show a slider that moved and came back; none may move at
    // all.
    QCOMPARE(moves.Count(), 0);
    QCOMPARE(SliderPositions(), Start);
}

void TestHexEditing::heldKey_data() {
    QTest::addColumn<bool>("repeatReleases"); // X11 sends one after each repeat

    QTest::newRow("repeated presses only") << false;
    QTest::newRow("auto-repeat releases in between") << true;
}

// A held key types several characters before its one release: the release
// removes one character and the first seven decide.
void TestHexEditing::heldKey() {
    QFETCH(bool, repeatReleases);

    fixture::MainWindow window;
    QVERIFY(StartFrom(Start));
    fixture::BoxWatcher boxes;
    fixture::HandlerCounter keyUps(Edit()->OnKeyUp);
    Edit()->SetSelStart(1);

    QTest::keyPress(Edit(), Qt::Key_A);
    for (int repeat = 0; repeat < 2; ++repeat) {
        if (repeatReleases) {
            // The last argument marks the release as an auto-repeat. Such a release must not reach
            // OnKeyUp, which the count of 0 below confirms.
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, u"a"_s, true);
            QApplication::sendEvent(Edit(), &release);
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, u"a"_s, true);
        QApplication::sendEvent(Edit(), &press);
    }
    // All three letters stand in front of the old digits, in lower case as typed, while the caret
    // stays at 1.
    QCOMPARE(Edit()->Text(), u"#aaa123456"_s);
    QCOMPARE(Edit()->SelStart(), 1);
    QCOMPARE(keyUps.Count(), 0);
    QCOMPARE(SliderPositions(), Start);

    // One of the three letters goes, leaving #aa123456. Its first seven characters are #aa1234, so
    // the channels become 0xAA = 170, 0x12 = 18 and 0x34 = 52, and the old last two digits are cut
    // off.
    QTest::keyRelease(Edit(), Qt::Key_A);
    QCOMPARE(keyUps.Count(), 1);
    QCOMPARE(Edit()->Text(), u"#AA1234"_s);
    QCOMPARE(Edit()->SelStart(), 1);
    QCOMPARE(SliderPositions(), (Channels{170, 18, 52}));
    QCOMPARE(ChannelTexts(), (QStringList{u"170"_s, u"18"_s, u"52"_s}));
    QCOMPARE(SavedCode.Text(), u"#AA1234"_s);
    QVERIFY(boxes.Seen().isEmpty());
}

void TestHexEditing::keyAfterContextMenuChange_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("finalText");
    QTest::addColumn<int>("finalCaret");
    QTest::addColumn<Channels>("channels");
    QTest::addColumn<QString>("savedCode");

    // Left types nothing, so the pasted text is replaced by the last accepted code. Because the
    // text was put back, the caret returns to 3, where it was at the press, instead of staying at
    // 2.
    QTest::newRow("Left arrow restores the accepted code")
        << u"FF00FF00"_s << 3 << int(Qt::Key_Left) << StartCode << 3 << Start << StartCode;
    QTest::newRow("Left arrow at 1 restores too")
        << u"FF00FF00"_s << 1 << int(Qt::Key_Left) << StartCode << 1 << Start << StartCode;
    // Even a modifier on its own ends in a release, and that is enough to take the pasted text
    // back.
    QTest::newRow("Shift alone restores too")
        << u"FF00FF00"_s << 3 << int(Qt::Key_Shift) << StartCode << 3 << Start << StartCode;
    // The 1 goes in at 3 and the 0 behind it goes out: #FF10FF00. The first seven characters,
    // #FF10FF, are a code, with green 0x10 = 16.
    QTest::newRow("digit overwrites in the pasted text")
        << u"#FF00FF00"_s << 3 << int(Qt::Key_1) << u"#FF10FF"_s << 3 << Channels{255, 16, 255}
        << u"#FF10FF"_s;
    // Only the six characters after the first are tested. They still give 18/52/86, so nothing is
    // written anew and the x stays, even in SavedCode.
    QTest::newRow("first character untested, equal digit")
        << u"x123456"_s << 3 << int(Qt::Key_3) << u"x123456"_s << 3 << Start << u"x123456"_s;
    // The 9 changes green from 0x34 to 0x94 = 148. The code is therefore written anew, and this
    // replaces the x by a #.
    QTest::newRow("first character untested, new digit")
        << u"x123456"_s << 3 << int(Qt::Key_9) << u"#129456"_s << 3 << Channels{18, 148, 86}
        << u"#129456"_s;
}

// The context menu changes the text without key events: only the change
// handler runs, and the next key released in the edit decides.
void TestHexEditing::keyAfterContextMenuChange() {
    QFETCH(QString, pasted);
    QFETCH(int, caret);
    QFETCH(int, key);
    QFETCH(QString, finalText);
    QFETCH(int, finalCaret);
    QFETCH(Channels, channels);
    QFETCH(QString, savedCode);

    fixture::MainWindow window;
    QVERIFY(StartFrom(Start));
    fixture::BoxWatcher boxes;
    // A key-down at 5 leaves SavedCaret at 5 and the caret at 4.
    Edit()->SetSelStart(5);
    // Leaves the caret and SavedCaret at different positions, so that the check after the paste
    // can tell which of them the edit uses.
    QTest::keyClick(Edit(), Qt::Key_Left);
    QCOMPARE(SavedCaret, 5);
    QCOMPARE(Edit()->SelStart(), 4);
    fixture::RecomputationCounter counter;

    fixture::PasteFromContextMenu(Edit(), pasted);
    QCOMPARE(Edit()->Text(), pasted);
    // The caret goes to SavedCaret, 5, and neither behind the pasted text nor back to 4.
    QCOMPARE(Edit()->SelStart(), 5);
    QVERIFY(!Edit()->hasSelectedText());
    // A paste alone is not an accepted code: SavedCode and the sliders wait for the next key.
    QCOMPARE(SavedCode.Text(), StartCode);
    QCOMPARE(SliderPositions(), Start);
    QCOMPARE(counter.Count(), 0);

    // Set after the paste, because the paste moves the caret itself.
    Edit()->SetSelStart(caret);
    QTest::keyClick(Edit(), Qt::Key(key));

    QCOMPARE(Edit()->Text(), finalText);
    QCOMPARE(Edit()->SelStart(), finalCaret);
    QCOMPARE(SliderPositions(), channels);
    QCOMPARE(ChannelTexts(), ChannelTextsOf(channels));
    QCOMPARE(SavedCode.Text(), savedCode);
    QVERIFY(boxes.Seen().isEmpty());
}

void TestHexEditing::badTextThenHexKey_data() {
    QTest::addColumn<QString>("text");

    // 1 << 20 is 1,048,576 characters, far beyond the seven that make a code.
    const qsizetype megabyte = 1 << 20;
    QTest::newRow("1 MB of hex digits") << QString(u'#' + QString(megabyte, u'F'));
    QTest::newRow("1 MB behind the accepted code") << QString(StartCode + QString(megabyte, u'7'));
    QTest::newRow("1 MB of other letters") << QString(megabyte, u'x');
    // Unicode classes these characters as digits, so a test by character class would accept them,
    // while an HTML code allows only the plain ones.
    QTest::newRow("fullwidth digits") << u"#\uFF11\uFF12\uFF13\uFF14\uFF15\uFF16"_s;
    QTest::newRow("dotted capital I") << u"#\u0130\u0130\u0130\u0130\u0130\u0130"_s;
    QTest::newRow("Latin-1 letters") << u"#\u00FF\u00E9\u00C4\u00FF\u00E9\u00C4"_s;
    // Each of these characters takes two QChars, so with the # the text is seven units long, the
    // same length as a real code.
    QTest::newRow("outside the basic plane") << u"#\U0001F600\U0001F600\U0001F600"_s;
    // Seven NULs also have the length of a code, so the length alone cannot turn them down.
    QTest::newRow("NUL characters") << QString(7, QChar(0));
    QTest::newRow("lone #") << u"#"_s;
    QTest::newRow("empty") << QString();
}

// Whatever text the context menu left, a hex key ends in an accepted code or
// in the last one, and the only message ever shown is "Incorrect value".
void TestHexEditing::badTextThenHexKey() {
    QFETCH(QString, text);

    fixture::MainWindow window;
    QVERIFY(StartFrom(Start));
    fixture::BoxWatcher boxes;
    // The first character may be anything, since a text such as x123456 is accepted; the six after
    // it must be hexadecimal digits of either case.
    const QRegularExpression code(u"^.[0-9A-Fa-f]{6}$"_s);
    const Qt::Key keys[] = {Qt::Key_A, Qt::Key_5, Qt::Key_F, Qt::Key_0};
    // Covers places before the #, on digits, behind the code and beyond it. For the short texts
    // some of these lie past the end.
    const int carets[] = {0, 1, 2, 4, 6, 7, 9};

    int n = 0;
    // All passes share one window, so each starts from the code the one before it left. The four
    // keys rotate over the seven carets: A at 0, 5 at 1, F at 2, 0 at 4, then A again at 6.
    for (int caret : carets) {
        const Qt::Key key = keys[n++ % 4];
        fixture::PasteFromContextMenu(Edit(), text);
        Edit()->setCursorPosition(caret);
        QTest::keyClick(Edit(), key);

        const QString saved = SavedCode.Text();
        QVERIFY2(code.match(saved).hasMatch(), qPrintable(saved));
        // Only the first seven characters are compared, the length of a code; the sliders and the
        // channel texts must then agree with that same code.
        QCOMPARE(Edit()->Text().left(7), saved);
        const TColor color = HexToColor(saved);
        QCOMPARE(SliderPositions(), (Channels{RedOf(color), GreenOf(color), BlueOf(color)}));
        QCOMPARE(ChannelTexts(), ChannelTextsOf(SliderPositions()));
        for (const fixture::BoxSeen& box : boxes.Seen())
            QCOMPARE(box.text, u"Incorrect value"_s);
    }
}

QTEST_MAIN(TestHexEditing)
#include "tst_hexediting.moc"
