// The contrast of the current colour on a background, in the result swatch's
// menu and its accessible description, on the real main window: setting and
// swapping the background, the lines for known pairs, the nearest passing
// colours coming in through the one door, and the background kept between
// runs in a settings file that nothing can damage.

#include "AccessibleTexts.h"
#include "KeptFolders.h"
#include "MainWindowFixture.h"
#include "SwatchMenu.h"
#include "UserInput.h"
#include "store/BackgroundSetting.h"
#include "swatch/PairReport.h"
#include "swatch/SwatchReport.h"

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLockFile>
#include <QMenu>
#include <QWidgetAction>

using namespace Qt::StringLiterals;

namespace {

using fixture::ChannelTextsOf;
using fixture::Choose;
using fixture::Entry;
using fixture::ReadFile;
using fixture::WriteFile;

// The pair's entries, from its sample to the end.
QStringList PairEntryTexts(const QMenu* menu) {
    const QStringList texts = fixture::EntryTexts(menu);
    // The sample becomes index 0 of the result, so a caller finds the contrast line at index 1 and
    // the APCA line at index 2, whatever entries stand above the pair in the menu.
    return texts.mid(texts.indexOf(u"Sample text on the background"_s));
}

// The same colour as the list entry "SteelBlue" and as the code #4682B4 in the settings texts
// below; the tests compare all three with one another, so they have to change together.
constexpr TRgb SteelBlue{0x46, 0x82, 0xB4};
constexpr TRgb Grey77{0x77, 0x77, 0x77};

} // namespace

// Qt Test runs init and cleanup around each test function and around each data row, so no row sees
// the settings of the one before. A test that needs a stored background writes the file before it
// builds the window, then works on the window through Form1.
class TestPairReport : public QObject {
    Q_OBJECT

private:
    fixture::KeptFoldersOfEachTest folders_;
    // Set by init for each test, since the folders it lies in are renewed each time.
    QString path_;

private Q_SLOTS:
    void init();
    void cleanup();

    void useAsBackgroundTakesTheCurrentColour();
    void swapBringsTheOldBackgroundInThroughTheOneDoor();
    void menuLinesForKnownPairs_data();
    void menuLinesForKnownPairs();
    void choosingAPassingColourBringsItIn();
    void colourVisionSeesThePairAsEachDeficiency();
    void theKeyboardReachesTheBackgroundEntries();
    void backgroundIsKeptBetweenRuns();
    void damagedSettingsReadAsWhite_data();
    void damagedSettingsReadAsWhite();
    void aHeldLockLeavesTheFileAsItWas();
    void anUnreadableFileIsNotOverwritten();
    void descriptionFollowsWhileAScreenReaderListens();
};

void TestPairReport::init() {
    // This has to come before the path is asked for, because the check below expects the path to
    // lie inside the renewed folders.
    QVERIFY(folders_.Renew());
    // Every window of this program reads and writes the settings here only.
    path_ = SettingsFilePath();
    // Stops a test from touching the settings of the person running it: when init fails, Qt Test
    // does not run the test function.
    QVERIFY2(path_.startsWith(folders_->Path(u"config/"_s)), qPrintable(path_));
}

void TestPairReport::cleanup() {
    // The accessibility switch is global to the process, and a failed check leaves a test function
    // early. Turning it off here rather than at the end of the test covers that case too.
    QAccessible::setActive(false);
    folders_.Remove();
}

void TestPairReport::useAsBackgroundTakesTheCurrentColour() {
    fixture::MainWindow window;
    // No settings file has been written in this test, so this is also the check of the background
    // without one.
    QCOMPARE(Form1->PairReport->Background(), DefaultBackground);
    QVERIFY(fixture::ClickEntry(Form1->ColorListBox, u"SteelBlue"_s));
    const int itemIndex = Form1->ColorListBox->ItemIndex();
    const QStringList channels = fixture::ChannelTexts();

    QMenu* menu = fixture::OpenSwatchMenu();
    QVERIFY(menu);
    QVERIFY(Choose(menu, u"Use as background"_s));

    QCOMPARE(Form1->PairReport->Background(), SteelBlue);
    // The write may land after the choice has returned, so the file is polled until it matches or
    // the time runs out.
    QTRY_COMPARE(ReadFile(path_), QByteArray("background=#4682B4\n"));
    // The current colour stays; only the report changes.
    QCOMPARE(fixture::ChannelTexts(), channels);
    QCOMPARE(Form1->ColorListBox->ItemIndex(), itemIndex);
    menu = fixture::OpenSwatchMenu();
    QVERIFY(menu);
    // Text and background are now the same colour, so the two luminances cancel out and the ratio
    // is exactly 1.
    QCOMPARE(PairEntryTexts(menu).at(1), u"On #4682B4: 1.00:1 fails all"_s);
    QTest::keyClick(menu, Qt::Key_Escape);
}

void TestPairReport::swapBringsTheOldBackgroundInThroughTheOneDoor() {
    WriteFile(path_, "background=#4682B4\n");
    fixture::MainWindow window;
    QCOMPARE(Form1->PairReport->Background(), SteelBlue);
    QVERIFY(fixture::ClickEntry(Form1->ColorListBox, u"Gold"_s));
    const int itemIndex = Form1->ColorListBox->ItemIndex();
    // The counters are set up only after Gold was clicked, so they see the swap's writes alone.
    // From #FFD700 to #4682B4 red goes from 255 to 70 and blue from 0 to 180, so each of them has
    // to be written once.
    fixture::HandlerCounter redWrites(Form1->RedEdit->OnChange);
    fixture::HandlerCounter blueWrites(Form1->BlueEdit->OnChange);

    QMenu* menu = fixture::OpenSwatchMenu();
    QVERIFY(menu);
    QVERIFY(Choose(menu, u"Swap text and background"_s));

    // The extra parentheses keep the macro from taking the commas inside the braces as separators
    // of its own arguments.
    QCOMPARE(Form1->PairReport->Background(), (TRgb{0xFF, 0xD7, 0x00}));
    QTRY_COMPARE(ReadFile(path_), QByteArray("background=#FFD700\n"));
    // In as the list brings a colour: by writing the channels, which run
    // their chains; the list keeps the entry the user chose.
    QCOMPARE(fixture::ChannelTexts(), ChannelTextsOf(SteelBlue));
    QCOMPARE(redWrites.Count(), 1);
    QCOMPARE(blueWrites.Count(), 1);
    QCOMPARE(Form1->HexColorEdit->Text(), u"#4682B4"_s);
    QCOMPARE(Form1->RGBColorLabel->Color(), SteelBlue);
    QCOMPARE(Form1->ColorListBox->ItemIndex(), itemIndex);
}

// An empty "settings" means that no file is written at all. "lines" holds the entries between the
// sample and "Colour vision", in menu order, and "disabled" names those of them that cannot be
// chosen.
void TestPairReport::menuLinesForKnownPairs_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<TRgb>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("disabled");

    // The grey just misses AA: its luminance is about 0.184, and 1.05 / 0.234 gives 4.48 where 4.5
    // is needed. One step darker, #767676, is enough, hence the tiny colour difference in its
    // line.
    QTest::addRow("grey on white, misses three goals")
        << QByteArray() << Grey77
        << QStringList{u"On #FFFFFF: 4.48:1 AA large, UI"_s, u"APCA Lc 71.1: large or bold text"_s,
                       u"Passes AA: #767676 (\u0394E 0.4)"_s,
                       u"Passes AAA: #595959 (\u0394E 11.4)"_s,
                       u"Passes Lc 75: #6E6E6E (\u0394E 3.6)"_s}
        << QStringList();
    // The code is stored in lower case here and reported in upper case, so the reader has to take
    // both. With every goal met, no "Passes" line follows the two results.
    QTest::addRow("black on white meets all")
        << QByteArray("background=#ffffff\n") << TRgb{}
        << QStringList{u"On #FFFFFF: 21.00:1 AAA"_s, u"APCA Lc 106.0: body text, preferred"_s}
        << QStringList();
    // Neither black nor white reaches 7:1 on a mid grey.
    QTest::addRow("mid grey background, no colour passes AAA")
        << QByteArray("background=#808080\n") << TRgb{0x20, 0x20, 0x20}
        << QStringList{u"On #808080: 4.13:1 AA large, UI"_s, u"APCA Lc 34.4: spot text only"_s,
                       u"Passes AA: #171717 (\u0394E 2.8)"_s, u"AAA: no colour passes"_s,
                       u"Lc 75: no colour passes"_s}
        << QStringList{u"AAA: no colour passes"_s, u"Lc 75: no colour passes"_s};
}

void TestPairReport::menuLinesForKnownPairs() {
    QFETCH(QByteArray, settings);
    QFETCH(TRgb, text);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, disabled);
    if (!settings.isEmpty())
        WriteFile(path_, settings);
    fixture::MainWindow window;
    Form1->BringColorIn(text);

    QMenu* menu = fixture::OpenSwatchMenu();
    QVERIFY(menu);
    // The whole tail of the menu is compared, so a goal line too many, or one in the wrong place,
    // fails as surely as a missing one.
    const QStringList expected = QStringList{u"Sample text on the background"_s} + lines +
                                 QStringList{u"Colour vision"_s, u"--"_s, u"Use as background"_s,
                                             u"Swap text and background"_s};
    QCOMPARE(PairEntryTexts(menu), expected);
    // A goal that no colour can meet has nothing to bring in, so its entry is disabled. On #808080
    // black reaches about 5.3:1 and white about 3.9:1, both short of the 7:1 that AAA asks for.
    for (const QString& line : lines)
        QCOMPARE(Entry(menu, line)->isEnabled(), !disabled.contains(line));

    // The sample is drawn in the pair.
    auto* sample = qobject_cast<QWidgetAction*>(Entry(menu, u"Sample text on the background"_s));
    QVERIFY(sample);
    auto* label = qobject_cast<QLabel*>(sample->defaultWidget());
    QVERIFY(label && label->isVisible());
    const QImage drawn = label->grab().toImage();
    const QColor background = label->palette().color(QPalette::Window);
    // A pixel this close to the corner shows the fill, not a letter of the sample text.
    QCOMPARE(drawn.pixelColor(1, 1), background);
    // From "On #FFFFFF: 4.48:1 ..." this takes the seven characters after "On ", which is the
    // code. QColor gives its name in lower case, hence toUpper.
    QCOMPARE(background.name(QColor::HexRgb).toUpper(), lines.first().mid(3, 7));
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(text.Red, text.Green, text.Blue));
    QTest::keyClick(menu, Qt::Key_Escape);
}

void TestPairReport::choosingAPassingColourBringsItIn() {
    fixture::MainWindow window;
    // SlateGray on the default white has a contrast of about 4:1, below 7:1, so the menu has an
    // AAA entry to offer.
    QVERIFY(fixture::ClickEntry(Form1->ColorListBox, u"SlateGray"_s));
    const int itemIndex = Form1->ColorListBox->ItemIndex();
    // Other entries of the menu copy their text when chosen. This known text shows afterwards that
    // a passing colour is brought in without touching the clipboard.
    QGuiApplication::clipboard()->setText(u"sentinel"_s);

    QMenu* menu = fixture::OpenSwatchMenu();
    QVERIFY(menu);
    QAction* aaa = nullptr;
    for (QAction* action : menu->actions())
        if (action->text().startsWith(u"Passes AAA: "_s))
            aaa = action;
    QVERIFY(aaa);
    // "Passes AAA: " is 12 characters long, and the code after it, such as #595959, is 7.
    const QString code = aaa->text().mid(12, 7);
    QVERIFY(Choose(menu, aaa->text()));

    QCOMPARE(Form1->HexColorEdit->Text(), code);
    QCOMPARE(Form1->ColorListBox->ItemIndex(), itemIndex);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"sentinel"_s);
    // The colour it brought in meets the goal: no AAA entry is offered now.
    menu = fixture::OpenSwatchMenu();
    QVERIFY(menu);
    // The space before AAA matters little to a full pass, but the end of the line does: "AA, AAA
    // large" also contains AAA and must not count.
    QVERIFY(PairEntryTexts(menu).at(1).endsWith(u" AAA"_s));
    QTest::keyClick(menu, Qt::Key_Escape);
}

// Red on black meets AA, but a protan eye sees its red as a dark olive that
// misses it; the simulated codes are python3-colorspacious's. Reached from
// the keyboard, as a screen reader user reaches it, and a line chosen is
// copied while the colour stays.
void TestPairReport::colourVisionSeesThePairAsEachDeficiency() {
    WriteFile(path_, "background=#000000\n");
    fixture::MainWindow window;
    Form1->BringColorIn({0xFF, 0, 0});
    const QStringList channels = fixture::ChannelTexts();
    QMenu* vision = fixture::OpenSwatchSubmenuByKeyboard({u"Colour vision"_s});
    QVERIFY(vision);
    // Red on black is about 5.25:1 to normal vision. Only the protan pair falls below both 4.5:1
    // and Lc 30, with 3.29 and 20.3, so only its group carries a warning. The Lc values are
    // negative because the text is lighter than its background.
    QCOMPARE(fixture::EntryTexts(vision),
             (QStringList{u"Protan: #6D5F00 on #000000: 3.29:1 AA large, UI"_s,
                          u"Protan: APCA Lc -20.3: dividers only"_s,
                          u"Warning: protan misses AA and Lc 30, which normal vision passes"_s,
                          u"--"_s, u"Deutan: #A39000 on #000000: 6.55:1 AA, AAA large"_s,
                          u"Deutan: APCA Lc -42.6: spot text only"_s, u"--"_s,
                          u"Tritan: #FF000F on #000000: 5.26:1 AA, AAA large"_s,
                          u"Tritan: APCA Lc -37.6: spot text only"_s, u"--"_s,
                          u"Achromatopsia: #7F7F7F on #000000: 5.24:1 AA, AAA large"_s,
                          u"Achromatopsia: APCA Lc -34.3: spot text only"_s}));
    QVERIFY(fixture::ArrowTo(vision, u"Warning"_s));
    QTest::keyClick(vision, Qt::Key_Return);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(),
                 u"Warning: protan misses AA and Lc 30, which normal vision passes"_s);
    QCOMPARE(fixture::ChannelTexts(), channels);
}

void TestPairReport::theKeyboardReachesTheBackgroundEntries() {
    WriteFile(path_, "background=#4682B4\n");
    fixture::MainWindow window;
    QMenu* menu = fixture::OpenSwatchMenuByKeyboard();
    QVERIFY(menu);
    // Up from the first entry wraps round to the last.
    QTest::keyClick(menu, Qt::Key_Up);
    // Checked before Return is pressed, so a changed menu order fails here and not as a puzzling
    // colour further down.
    QCOMPARE(fixture::ActiveText(menu), u"Swap text and background"_s);
    QTest::keyClick(menu, Qt::Key_Return);

    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(Form1->HexColorEdit->Text(), u"#4682B4"_s);
    // The window starts with white as its current colour, so the swap makes white the background,
    // which is also the default.
    QCOMPARE(Form1->PairReport->Background(), DefaultBackground);
    QTRY_COMPARE(QApplication::focusWidget(), Form1->RedTrackBar);
}

void TestPairReport::backgroundIsKeptBetweenRuns() {
    // Keys of other settings survive the background's writes.
    WriteFile(path_, "other=kept\nbackground=#000000\n");
    {
        // The inner block destroys the window before the file is read. Its pending write has to be
        // finished by then, which is why the comparison after the block does not wait.
        fixture::MainWindow window;
        QCOMPARE(Form1->PairReport->Background(), (TRgb{0, 0, 0}));
        QVERIFY(fixture::ClickEntry(Form1->ColorListBox, u"SteelBlue"_s));
        QMenu* menu = fixture::OpenSwatchMenu();
        QVERIFY(menu);
        QVERIFY(Choose(menu, u"Use as background"_s));
    }
    QCOMPARE(ReadFile(path_), QByteArray("other=kept\nbackground=#4682B4\n"));
    QVERIFY(!QFile::exists(path_ + u".lock"_s));
    // A second window stands for the next run: it can know the background only from the file.
    fixture::MainWindow window;
    QCOMPARE(Form1->PairReport->Background(), SteelBlue);
}

void TestPairReport::damagedSettingsReadAsWhite_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("directory");
    // The length is given because the text starts with a zero byte, which would otherwise end it
    // at once.
    QTest::addRow("binary junk") << QByteArray("\x00\xFF\xFE=\x01#\n", 7) << false;
    QTest::addRow("cut short") << QByteArray("background=#4682") << false;
    QTest::addRow("not hex") << QByteArray("background=#GG82B4\n") << false;
    // Number parsers often accept a leading sign, so "+6" could pass for a red of 6 unless each
    // character is checked to be a hex digit.
    QTest::addRow("signed") << QByteArray("background=#+682B4\n") << false;
    QTest::addRow("no hash") << QByteArray("background=4682B4\n") << false;
    // The first line is a sound setting and a mebibyte of filler follows, so a reader that only
    // looked for the key would return steel blue instead of the default.
    QTest::addRow("far too large")
        << QByteArray("background=#4682B4\n") + QByteArray(1 << 20, 'x') << false;
    QTest::addRow("a folder in its place") << QByteArray() << true;
}

void TestPairReport::damagedSettingsReadAsWhite() {
    QFETCH(QByteArray, content);
    QFETCH(bool, directory);
    if (directory)
        QVERIFY(QDir().mkpath(path_));
    else
        WriteFile(path_, content);
    // The reader is called directly first, then through a window, so a failure shows which of the
    // two is at fault.
    QCOMPARE(LoadBackground(path_), DefaultBackground);

    fixture::MainWindow window;
    QCOMPARE(Form1->PairReport->Background(), DefaultBackground);
    QVERIFY(fixture::ClickEntry(Form1->ColorListBox, u"SteelBlue"_s));
    QMenu* menu = fixture::OpenSwatchMenu();
    QVERIFY(menu);
    QVERIFY(Choose(menu, u"Use as background"_s));
    QCOMPARE(Form1->PairReport->Background(), SteelBlue);
    if (directory) {
        // Nothing to write to: the choice holds for this run only.
        QVERIFY(QFileInfo(path_).isDir());
    } else {
        // A damaged file is replaced by a sound one.
        QTRY_COMPARE(LoadBackground(path_), SteelBlue);
    }
}

void TestPairReport::aHeldLockLeavesTheFileAsItWas() {
    WriteFile(path_, "background=#000000\n");
    // As a second instance holds it while it writes.
    QLockFile other(path_ + u".lock"_s);
    // The lock has the name that SaveBackground uses, the settings path with ".lock" added. A
    // timeout of 0 takes it at once or fails.
    QVERIFY(other.tryLock(0));
    QVERIFY(!SaveBackground(SteelBlue, path_));
    QCOMPARE(ReadFile(path_), QByteArray("background=#000000\n"));
    other.unlock();
    // The same call succeeds once the lock is free, so the lock alone was what held the first one
    // back.
    QVERIFY(SaveBackground(SteelBlue, path_));
    QCOMPARE(LoadBackground(path_), SteelBlue);
}

void TestPairReport::anUnreadableFileIsNotOverwritten() {
    WriteFile(path_, "other=kept\nbackground=#000000\n");
    // Writing stays allowed and only reading is denied. A save that went ahead regardless would
    // lose the "other" key, which it could not have read.
    QVERIFY(QFile::setPermissions(path_, QFile::WriteOwner));
    if (QFileInfo(path_).isReadable())
        QSKIP("This user reads every file (root)");
    QCOMPARE(LoadBackground(path_), DefaultBackground);
    QVERIFY(!SaveBackground(SteelBlue, path_));
    // Reading has to be allowed again before the test itself can compare the content.
    QVERIFY(QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(ReadFile(path_), QByteArray("other=kept\nbackground=#000000\n"));
}

void TestPairReport::descriptionFollowsWhileAScreenReaderListens() {
    fixture::MainWindow window;
    Form1->BringColorIn(Grey77);
    // Nothing is written while no screen reader listens.
    QCOMPARE(fixture::AccessibleDescription(Form1->RGBColorLabel), QString());

    QAccessible::setActive(true);
    const QStringList lines = fixture::AccessibleDescription(Form1->RGBColorLabel).split(u'\n');
    // The first four lines of the description tell of the colour itself; the pair's lines follow
    // from index 4, without the menu's sample entry.
    QCOMPARE(
        lines.mid(4),
        (QStringList{u"On #FFFFFF: 4.48:1 AA large, UI"_s, u"APCA Lc 71.1: large or bold text"_s,
                     u"Passes AA: #767676 (\u0394E 0.4)"_s, u"Passes AAA: #595959 (\u0394E 11.4)"_s,
                     u"Passes Lc 75: #6E6E6E (\u0394E 3.6)"_s}));

    // A new background is told at once, and so is a new colour on it.
    QMenu* menu = fixture::OpenSwatchMenu();
    QVERIFY(menu);
    QVERIFY(Choose(menu, u"Use as background"_s));
    QCOMPARE(
        fixture::AccessibleDescription(Form1->RGBColorLabel).split(u'\n').mid(4, 2),
        (QStringList{u"On #777777: 1.00:1 fails all"_s, u"APCA Lc 0.0: too low for any use"_s}));
    Form1->BringColorIn({0, 0, 0});
    // Black on #777777 gives 0.234 / 0.05, about 4.69. That is above 4.5, the limit both for AA
    // and for AAA in large text.
    QCOMPARE(fixture::AccessibleDescription(Form1->RGBColorLabel).split(u'\n').at(4),
             u"On #777777: 4.69:1 AA, AAA large"_s);
}

QTEST_MAIN(TestPairReport)
#include "tst_pairreport.moc"
