// The colour report on the real main window: the menu that a right-click on
// the result swatch opens, what its entries copy, the swatch's accessible
// description, and that none of it changes the window.

#include "AccessibleTexts.h"
#include "MainWindowFixture.h"
#include "SwatchMenu.h"
#include "UserInput.h"
#include "model/ColorReport.h"
#include "swatch/SwatchReport.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

using fixture::Choose;
using fixture::WindowState;

// The report's own lines of the description; the contrast on the chosen
// background follows them (tst_pairreport).
QString Description(QWidget* widget) {
    return fixture::AccessibleDescription(widget)
        .split(u'\n')
        .mid(0, ColorReportLineCount)
        .join(u'\n');
}

const QStringList SteelBlueReport = {
    u"Nearest name: SteelBlue = exact"_s,
    u"Contrast on white: 4.11:1 AA large, UI"_s,
    u"Contrast on black: 5.11:1 AA, AAA large"_s,
    u"hsl(207,44%,49%)"_s,
};

} // namespace

class TestSwatchReport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QAccessible::setActive(false); }

    void rightClickOpensTheReport();
    void choosingALineCopiesIt_data();
    void choosingALineCopiesIt();
    void reportWaitsForNoKeyRelease();
    void closingTheMenuChangesNothing();
    void pickEntryRunsTheHook();
    void descriptionFollowsTheColour();
    void descriptionCatchesUpWhenAScreenReaderStarts();
};

void TestSwatchReport::rightClickOpensTheReport() {
    fixture::MainWindow window;
    QVERIFY(fixture::ClickEntry(Form1->ColorListBox, u"SteelBlue"_s));
    const WindowState before = WindowState::Now();
    QWidget* const focus = QApplication::focusWidget();
    fixture::RecomputationCounter recomputations;

    QMenu* menu = fixture::OpenSwatchMenu();
    QVERIFY(menu);
    const QStringList expected =
        QStringList{u"Pick a colour from the screen"_s, u"--"_s} + SteelBlueReport +
        QStringList{u"--"_s, u"Paste colour\tCtrl+Shift+V"_s, u"Copy as"_s};
    // The contrast on the chosen background comes after them, past a
    // separator (tst_pairreport).
    QCOMPARE(fixture::EntryTexts(menu).mid(0, expected.size()), expected);
    QCOMPARE(fixture::EntryTexts(menu).value(expected.size()), u"--"_s);
    // The window has connected the screen picker to the first entry.
    QVERIFY(menu->actions().front()->isEnabled());
    QCOMPARE(WindowState::Now(), before);
    QCOMPARE(QApplication::focusWidget(), focus);
    QCOMPARE(recomputations.Count(), 0);

    // The report is made when the menu opens, for the colour shown then.
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    Form1->RedTrackBar->SetPosition(0);
    menu = fixture::OpenSwatchMenu();
    QVERIFY(menu);
    QCOMPARE(menu->actions().at(2)->text(), u"Nearest name: SteelBlue (\u0394E 5.5)"_s);
    QCOMPARE(menu->actions().at(5)->text(), u"hsl(196.7,100%,35.3%)"_s);
    // The list of the window's keys comes once, past the window's other
    // entries and before the contrast (tst_pairreport), each time it opens.
    const QStringList texts = fixture::EntryTexts(menu);
    const qsizetype keyboard = texts.indexOf(u"Keyboard shortcuts\u2026"_s);
    QCOMPARE(texts.count(u"Keyboard shortcuts\u2026"_s), 1);
    QCOMPARE(texts.mid(keyboard - 4, 6),
             (QStringList{u"Saved colours"_s, u"--"_s, u"Colour space\u2026\tF8"_s, u"--"_s,
                          u"Keyboard shortcuts\u2026"_s, u"--"_s}));
    QCOMPARE(texts.value(keyboard + 2), u"Sample text on the background"_s);
    QVERIFY(menu->actions().at(keyboard)->isEnabled());
}

void TestSwatchReport::choosingALineCopiesIt_data() {
    QTest::addColumn<int>("line");
    for (int line = 0; line < SteelBlueReport.size(); ++line)
        QTest::addRow("%s", qPrintable(SteelBlueReport[line])) << line;
}

void TestSwatchReport::choosingALineCopiesIt() {
    QFETCH(int, line);
    fixture::MainWindow window;
    QVERIFY(fixture::ClickEntry(Form1->ColorListBox, u"SteelBlue"_s));
    QGuiApplication::clipboard()->setText(u"sentinel"_s);
    const WindowState before = WindowState::Now();
    QWidget* const focus = QApplication::focusWidget();
    fixture::RecomputationCounter recomputations;

    QMenu* menu = fixture::OpenSwatchMenu();
    QVERIFY(menu);
    Choose(menu, menu->actions().at(2 + line));

    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(QGuiApplication::clipboard()->text(), SteelBlueReport[line]);
    QCOMPARE(WindowState::Now(), before);
    QCOMPARE(QApplication::focusWidget(), focus);
    QCOMPARE(recomputations.Count(), 0);
}

// A digit typed into the hex code takes effect at its release, which the
// edits hold back a moment for a twin press where the platform sends one
// (X11). A right-click straight after the digit still reports, and copies,
// the colour with the digit in.
void TestSwatchReport::reportWaitsForNoKeyRelease() {
    fixture::MainWindow window;
    QVERIFY(fixture::ClickEntry(Form1->ColorListBox, u"SteelBlue"_s));
    QGuiApplication::clipboard()->setText(u"sentinel"_s);
    fixture::ReleasesHeldBack held;
    TEdit* hex = Form1->HexColorEdit;
    hex->setFocus();
    QTRY_VERIFY(hex->hasFocus());
    hex->SetSelStart(1);
    fixture::HandlerCounter keyUps(hex->OnKeyUp);

    QTest::keyClick(hex, Qt::Key_7);
    // Typed, its release held back: the swatch still shows SteelBlue.
    QCOMPARE(hex->Text(), u"#74682B4"_s);
    QCOMPARE(keyUps.Count(), 0);
    QCOMPARE(fixture::SliderPositions(), (fixture::Channels{70, 130, 180}));

    QMenu* menu = fixture::OpenSwatchMenu();
    QVERIFY(menu);
    QCOMPARE(keyUps.Count(), 1);
    QCOMPARE(hex->Text(), u"#7682B4"_s);
    QCOMPARE(fixture::SliderPositions(), (fixture::Channels{118, 130, 180}));
    QCOMPARE(menu->actions().at(2)->text(), u"Nearest name: LightSlateGray (\u0394E 10.3)"_s);

    Choose(menu, menu->actions().at(2));
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(QGuiApplication::clipboard()->text(),
             u"Nearest name: LightSlateGray (\u0394E 10.3)"_s);
    QCOMPARE(keyUps.Count(), 1);
}

void TestSwatchReport::closingTheMenuChangesNothing() {
    fixture::MainWindow window;
    QGuiApplication::clipboard()->setText(u"sentinel"_s);
    const WindowState before = WindowState::Now();
    QWidget* const focus = QApplication::focusWidget();

    QMenu* menu = fixture::OpenSwatchMenu();
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_Escape);

    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(QGuiApplication::clipboard()->text(), u"sentinel"_s);
    QCOMPARE(WindowState::Now(), before);
    QCOMPARE(QApplication::focusWidget(), focus);
}

void TestSwatchReport::pickEntryRunsTheHook() {
    fixture::MainWindow window;
    TSwatchReport* report = Form1->SwatchReport;
    QVERIFY(report);
    // In place of the window's screen picking, which would start a picker.
    QObject::disconnect(report, &TSwatchReport::PickFromScreenChosen, nullptr, nullptr);
    int runs = 0;
    bool menuWasClosed = false;
    QObject context;
    QObject::connect(report, &TSwatchReport::PickFromScreenChosen, &context, [&] {
        ++runs;
        menuWasClosed = !report->Menu()->isVisible();
    });
    const WindowState before = WindowState::Now();
    QWidget* const focus = QApplication::focusWidget();

    QMenu* menu = fixture::OpenSwatchMenu();
    QVERIFY(menu);
    QAction* pick = menu->actions().front();
    QVERIFY(pick->isEnabled());
    Choose(menu, pick);

    QTRY_COMPARE(runs, 1);
    QVERIFY(menuWasClosed);
    QCOMPARE(WindowState::Now(), before);
    QCOMPARE(QApplication::focusWidget(), focus);
}

// A screen reader that reads the swatch hears the report of the colour it
// shows, however that colour came in.
void TestSwatchReport::descriptionFollowsTheColour() {
    fixture::MainWindow window;
    QAccessible::setActive(true);
    QCOMPARE(Description(Form1->RGBColorLabel),
             u"Nearest name: White = exact\nContrast on white: 1.00:1 fails all\n"
             u"Contrast on black: 21.00:1 AAA\nhsl(0,0%,100%)"_s);

    QVERIFY(fixture::ClickEntry(Form1->ColorListBox, u"SteelBlue"_s));
    QCOMPARE(Description(Form1->RGBColorLabel), SteelBlueReport.join(u'\n'));

    Form1->HexColorEdit->setFocus();
    Form1->HexColorEdit->SetSelStart(1);
    QTest::keyClick(Form1->HexColorEdit, Qt::Key_7);
    QCOMPARE(Form1->HexColorEdit->Text(), u"#7682B4"_s);
    QCOMPARE(Description(Form1->RGBColorLabel).section(u'\n', 0, 0),
             u"Nearest name: LightSlateGray (\u0394E 10.3)"_s);
    // The name the screen reader gives the swatch stays as it was.
    QCOMPARE(fixture::AccessibleName(Form1->RGBColorLabel), u"Resulting colour #7682B4"_s);
}

void TestSwatchReport::descriptionCatchesUpWhenAScreenReaderStarts() {
    fixture::MainWindow window;
    QVERIFY(fixture::ClickEntry(Form1->ColorListBox, u"SteelBlue"_s));
    QAccessible::setActive(true);
    QCOMPARE(Description(Form1->RGBColorLabel), SteelBlueReport.join(u'\n'));
}

QTEST_MAIN(TestSwatchReport)
#include "tst_swatchreport.moc"
