// The help window: a new one for every choice of Help, its design, the help
// text, and closing and narrowing it.

#include "MainWindowFixture.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Opens help windows through the main window's Help action and follows them by two routes: the
// application's list of forms, where the main window comes first and the help windows follow in
// order of opening, and the global HelpForm, which names the newest. Windows that get closed are
// held by QPointer, because they are deleted on closing and the tests must see that happen. The
// tests of the help text itself read only HelpText and need no window.
THelpForm* HelpWindow(std::size_t index) {
    return qobject_cast<THelpForm*>(Application->Forms().at(index));
}

// HelpText separates paragraphs by two carriage returns, while the window shows two line feeds in
// their place. Both breaks are two characters long, so a caret position is the same in either
// form.
QStringList Paragraphs() {
    return HelpText.split(u"\r\r"_s);
}

// The help window is drawn in the designed place and size.
void ExpectDesign(THelpForm* help) {
    QCOMPARE(help->windowTitle(), u"Help"_s);
    QCOMPARE(help->pos(), QPoint(277, 172));
    // Width counts the frame and the client area does not: 527 outside leaves 519 inside, which is
    // also the width of the text.
    QCOMPARE(help->Width(), 527);
    QCOMPARE(help->Height(), 496);
    QCOMPARE(help->Client()->width(), 519);
    QCOMPARE(help->StaticText1->parentWidget(), help->Client());
    QCOMPARE(help->StaticText1->geometry(), QRect(0, 0, 519, 459));
    QCOMPARE(help->StaticText1->Caption(), HelpText);
    QCOMPARE(help->StaticText1->text(), Paragraphs().join(u"\n\n"_s));
    QVERIFY(help->StaticText1->wordWrap());
    // The text takes the focus, for screen readers, and draws nothing for it.
    QVERIFY(help->StaticText1->focusPolicy() & Qt::TabFocus);
    QCOMPARE(QApplication::focusWidget(), help->StaticText1);
    // Checked only where this font family is installed, as a substitute font need not give the
    // same size.
    if (QFontDatabase::hasFamily(u"Liberation Sans"_s))
        QCOMPARE(help->StaticText1->font().pixelSize(), 13);
    // The help text says that the application's panel is on top of other windows by default; the
    // help window must not take over that flag.
    QVERIFY(!help->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachChoiceOfHelpOpensANewWindow();
    void closingFreesTheWindowAndRevealsTheOlderOne();
    void manyOpenedAndClosedWindowsLeaveNothingBehind();
    void narrowerWindowKeepsTheTextAsWideAsTheClientArea();

    void focusOnTheTextChangesNothingOnScreen();
    void keysMoveTheCaretParagraphByParagraph();
    void escapeClosesTheWindow();

    void helpTextForm();
    void helpTextParagraphs_data();
    void helpTextParagraphs();
    void helpTextLastParagraph();
};

void TestHelpWindow::eachChoiceOfHelpOpensANewWindow() {
    fixture::MainWindow window;
    // Only the main window is listed at first, so the help windows opened below get the indexes 1
    // and 2.
    QCOMPARE(Application->Forms().size(), std::size_t(1));

    Form1->Help->trigger();
    QCOMPARE(Application->Forms().size(), std::size_t(2));
    THelpForm* first = HelpWindow(1);
    QVERIFY(first);
    QCOMPARE(HelpForm, first);
    QVERIFY(first->isVisible());
    // Activation comes back from the window system later, so the comparison is repeated while
    // events are processed.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(first));
    ExpectDesign(first);
    // A failed QCOMPARE in ExpectDesign leaves only that function, so this test has to stop by
    // itself.
    if (QTest::currentTestFailed())
        return;

    // The second choice by a click on the menu bar.
    QTest::mouseClick(Form1->MainMenu1, Qt::LeftButton, {},
                      Form1->MainMenu1->actionGeometry(Form1->Help).center());
    QCOMPARE(Application->Forms().size(), std::size_t(3));
    THelpForm* second = HelpWindow(2);
    QVERIFY(second);
    // The second choice must build a window of its own, not raise the first one again.
    QVERIFY(second != first);
    QCOMPARE(HelpForm, second);
    QVERIFY(first->isVisible());
    QVERIFY(second->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(second));
    ExpectDesign(second);

    // The main window stays what it was.
    QCOMPARE(Application->MainForm(), static_cast<TForm*>(Form1));
    QVERIFY(Form1->isVisible());
}

void TestHelpWindow::closingFreesTheWindowAndRevealsTheOlderOne() {
    fixture::MainWindow window;
    Form1->Help->trigger();
    Form1->Help->trigger();
    // A QPointer turns null when its object is deleted, so the tests below can ask whether a
    // closed window still exists without touching freed memory.
    QPointer<THelpForm> older = HelpWindow(1);
    QPointer<THelpForm> newer = HelpWindow(2);

    // A closed help window is never shown again: it is freed, and HelpForm,
    // which named it, names nothing.
    QVERIFY(newer->close());
    // Deletion may wait for the event loop, so the pointer is polled instead of being read once.
    QTRY_VERIFY(!newer);
    // HelpForm does not fall back to the older window, although that one is still open.
    QCOMPARE(HelpForm, nullptr);
    QCOMPARE(Application->Forms().size(), std::size_t(2));
    QVERIFY(Form1->isVisible());

    QVERIFY(older->isVisible());
    QCOMPARE(older->StaticText1->Caption(), HelpText);
    QCOMPARE(older->StaticText1->text(), Paragraphs().join(u"\n\n"_s));

    // A later choice makes another window; closing the older one (by Alt+F4's
    // path, the window's close) frees it and leaves the newest alone.
    Form1->Help->trigger();
    QCOMPARE(Application->Forms().size(), std::size_t(3));
    QPointer<THelpForm> newest = HelpForm;
    QVERIFY(older->close());
    QTRY_VERIFY(!older);
    // Closing a window that HelpForm does not name must not clear it: only the window it points to
    // may do that.
    QCOMPARE(HelpForm, newest.data());
    QVERIFY(newest->isVisible());
    QCOMPARE(Application->Forms().size(), std::size_t(2));
}

void TestHelpWindow::manyOpenedAndClosedWindowsLeaveNothingBehind() {
    fixture::MainWindow window;
    for (int i = 0; i < 50; ++i) {
        Form1->Help->trigger();
        QPointer<THelpForm> help = HelpForm;
        QVERIFY(help->close());
        // Each round waits until its window is gone, so any form left in the count at the end
        // comes from a failure to free it and not from a pending deletion.
        QTRY_VERIFY(!help);
    }
    QCOMPARE(Application->Forms().size(), std::size_t(1));
    // Qt's own list of top-level widgets is searched as well, since a window could have left the
    // application's list and still be alive.
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(windows.begin(), windows.end(),
                         [](QWidget* w) { return qobject_cast<THelpForm*>(w) != nullptr; }));
}

void TestHelpWindow::narrowerWindowKeepsTheTextAsWideAsTheClientArea() {
    fixture::MainWindow window;
    Form1->Help->trigger();
    THelpForm* help = HelpForm;
    QVERIFY(QTest::qWaitForWindowExposed(help));

    // QWidget::resize sets the size without the frame, so 300 here is directly the width expected
    // of the client area.
    help->resize(300, help->height());
    QTRY_COMPARE(help->Client()->width(), 300);
    QCOMPARE(help->StaticText1->geometry(), QRect(0, 0, 300, 459));

    // Taller than the text: the text keeps its height.
    help->resize(300, 700);
    QTRY_COMPARE(help->Client()->height(), 700);
    QCOMPARE(help->StaticText1->geometry(), QRect(0, 0, 300, 459));

    help->resize(519, 469);
    QTRY_COMPARE(help->Client()->width(), 519);
    QCOMPARE(help->StaticText1->geometry(), QRect(0, 0, 519, 459));
}

void TestHelpWindow::focusOnTheTextChangesNothingOnScreen() {
    fixture::MainWindow window;
    Form1->Help->trigger();
    TStaticText* text = HelpForm->StaticText1;
    QTRY_COMPARE(QApplication::focusWidget(), text);
    // Taken with the focus on the text and its caret at the start. The later picture has no focus
    // and a moved caret, so equal images mean that neither a caret nor a focus frame is drawn.
    const QImage focused = text->grab().toImage();
    QTest::keyClick(text, Qt::Key_Down);
    QTest::keyClick(text, Qt::Key_Right);
    text->clearFocus();
    QVERIFY(!text->hasFocus());
    QCOMPARE(text->grab().toImage(), focused);
}

void TestHelpWindow::keysMoveTheCaretParagraphByParagraph() {
    fixture::MainWindow window;
    Form1->Help->trigger();
    TStaticText* text = HelpForm->StaticText1;
    // Collects where each paragraph starts: the previous start, plus that paragraph's length, plus
    // 2 for the break. The first paragraph has 61 characters, so the second starts at 63. Seven
    // lengths give the starts of eight paragraphs.
    QList<int> starts{0};
    for (const QString& paragraph : Paragraphs().mid(0, 7))
        starts << starts.back() + static_cast<int>(paragraph.size()) + 2;

    QCOMPARE(text->Caret(), 0);
    for (int i = 1; i < starts.size(); ++i) {
        QTest::keyClick(text, Qt::Key_Down);
        QCOMPARE(text->Caret(), starts[i]);
    }
    QTest::keyClick(text, Qt::Key_Down); // the last paragraph has no next one
    QCOMPARE(text->Caret(), starts.back());
    QTest::keyClick(text, Qt::Key_Up);
    QCOMPARE(text->Caret(), starts[6]);
    // End goes to the end of the whole paragraph, not of the wrapped line: two characters before
    // the next start, just ahead of the break.
    QTest::keyClick(text, Qt::Key_End);
    QCOMPARE(text->Caret(), starts[7] - 2);
    QTest::keyClick(text, Qt::Key_Home);
    QCOMPARE(text->Caret(), starts[6]);
    QTest::keyClick(text, Qt::Key_Right, Qt::ControlModifier); // "By default" -> "default"
    QCOMPARE(text->Caret(), starts[6] + 3);
    QTest::keyClick(text, Qt::Key_Left);
    QCOMPARE(text->Caret(), starts[6] + 2);
    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(text->Caret(), static_cast<int>(text->ShownText().size()));
    QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(text->Caret(), 0);
}

void TestHelpWindow::escapeClosesTheWindow() {
    fixture::MainWindow window;
    Form1->Help->trigger();
    QPointer<THelpForm> help = HelpForm;
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(help));
    QTest::keyClick(help->StaticText1, Qt::Key_Escape);
    // Accepts a window that is already freed as well as one that is only hidden so far. The null
    // test comes first, so that a freed window is not asked for its visibility.
    QTRY_VERIFY(!help || !help->isVisible());
    QVERIFY(Form1->isVisible());
}

void TestHelpWindow::helpTextForm() {
    // The checks in this test make the split at double carriage returns unambiguous: three in a
    // row would leave a stray one inside a paragraph, and four would give an empty paragraph.
    QCOMPARE(Paragraphs().size(), 8);
    for (const QString& paragraph : Paragraphs()) {
        QVERIFY(!paragraph.isEmpty());
        QVERIFY(!paragraph.contains(u'\r'));
    }
    QVERIFY(!HelpText.contains(u'\n'));
    QVERIFY(!HelpText.contains(u'\t'));
    QVERIFY(!HelpText.contains(u'&'));
    QVERIFY(!HelpText.endsWith(u'\r'));
    QVERIFY(!HelpText.endsWith(u'\n'));
}

// The paragraphs are compared letter for letter, wording and spaces included (the fourth ends in a
// space), so a change to HelpText needs the same change here.
void TestHelpWindow::helpTextParagraphs_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");

    QTest::newRow("1") << 0 << u"This application allows to get RGB color code for HTML pages."_s;
    QTest::newRow("2")
        << 1
        << u"Three track bars is used for red, green and blue colors. They allow to select part of "
           u"each of base colors in the resulting one. The intensity each of base color also may "
           u"be set by means text editors that are placed above corresponding track bar."_s;
    QTest::newRow("3")
        << 2
        << u"The resulting color is shown in edit righter of the track bars. The HTML code in hex "
           u"and rgb formats for resulting color is presented."_s;
    QTest::newRow("4")
        << 3
        << u"The hex format is preceded by means # character. The rgb format is preceded by means "
           u"key word \"rgb\". "_s;
    QTest::newRow("5")
        << 4
        << u"Each format may be saved in clipboard by means corresponding button. Besides the "
           u"resulting HTML code may be changed in the hex edit placed righter trackbars by means "
           u"keyboard. Only hexadecimal digits may be entered in this edit. In this case states of "
           u"trackbars and other elements are changing automatically."_s;
    QTest::newRow("6")
        << 5 << u"The rgb format can not edit. Use trackbar or edits for each base color."_s;
    QTest::newRow("7")
        << 6
        << u"By default the panel of this application is placed on top of all other windows. To "
           u"change this unslect check box."_s;
}

void TestHelpWindow::helpTextParagraphs() {
    QFETCH(int, index);
    QFETCH(QString, expected);
    // value() gives an empty string for an index out of range, so a missing paragraph fails the
    // comparison instead of stopping the program.
    QCOMPARE(Paragraphs().value(index), expected);
}

void TestHelpWindow::helpTextLastParagraph() {
    const QString last = Paragraphs().value(7);
    const QString before =
        u"147 color names are defined in the HTML and CSS color specification (17 standard colors "
        u"plus 130 more). For detail see "_s;
    const QString after =
        u". List of these colors is placed in the bottom of window. You may select any of them. "
        u"It characteristics will be shown in all tools. The selected color name may be copied "
        u"into clipboard by means corresponding button."_s;
    QVERIFY(last.startsWith(before));
    QVERIFY(last.endsWith(after));
    // What remains between the two known parts is the address, cut out by their lengths. This
    // relies on the two checks above having passed.
    const QString address = last.mid(before.size(), last.size() - before.size() - after.size());
    static const QRegularExpression web(u"^https://[A-Za-z0-9.-]+\\.[A-Za-z]+(/[^\\s]*)?$"_s);
    QVERIFY2(web.match(address).hasMatch(), qPrintable(address));
    // The full stop after the address belongs to the sentence, as the first character of the part
    // that follows, and must not slip into the address.
    QVERIFY(!address.endsWith(u'.'));
}

QTEST_MAIN(TestHelpWindow)
#include "tst_helpformunit.moc"
