// The three copy commands of the real main window, read back from the system
// clipboard after real clicks on their buttons.

#include "MainWindowFixture.h"
#include "UserInput.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString ClipboardText() {
    return QGuiApplication::clipboard()->text();
}

// Clicks the button with a clean clipboard and gives what it copied.
QString CopiedBy(TButton* button) {
    QGuiApplication::clipboard()->setText(u"sentinel"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    return ClipboardText();
}

} // namespace

class TestClipboard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void copyCommands_data();
    void copyCommands();
    void hexCopyIsVerbatim_data();
    void hexCopyIsVerbatim();
    void copySelectsWholeTextWithoutFocus_data();
    void copySelectsWholeTextWithoutFocus();
};

void TestClipboard::copyCommands_data() {
    QTest::addColumn<QString>("chosen");     // entry clicked first, if any
    QTest::addColumn<QList<int>>("sliders"); // red, green, blue set afterwards, if any
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("rgb");
    QTest::addColumn<QString>("name");

    QTest::newRow("right after start-up")
        << QString() << QList<int>() << u"#FFFFFF"_s << u"rgb(255,255,255)"_s << u"White"_s;
    QTest::newRow("slider moved") << QString() << QList<int>{10, 255, 255} << u"#0AFFFF"_s
                                  << u"rgb(10,255,255)"_s << u"White"_s;
    QTest::newRow("name chosen") << u"Navy"_s << QList<int>() << u"#000080"_s << u"rgb(0,0,128)"_s
                                 << u"Navy"_s;
    QTest::newRow("name chosen, then sliders moved away")
        << u"Navy"_s << QList<int>{200, 0, 128} << u"#C80080"_s << u"rgb(200,0,128)"_s << u"Navy"_s;
    QTest::newRow("name chosen, then sliders moved to another name")
        << u"Navy"_s << QList<int>{255, 255, 255} << u"#FFFFFF"_s << u"rgb(255,255,255)"_s
        << u"Navy"_s;
    // Aqua comes first in the table with the same code.
    QTest::newRow("second name of a shared code")
        << u"Cyan"_s << QList<int>() << u"#00FFFF"_s << u"rgb(0,255,255)"_s << u"Cyan"_s;
}

void TestClipboard::copyCommands() {
    QFETCH(QString, chosen);
    QFETCH(QList<int>, sliders);
    QFETCH(QString, hex);
    QFETCH(QString, rgb);
    QFETCH(QString, name);

    fixture::MainWindow window;
    if (!chosen.isEmpty())
        QVERIFY(fixture::ClickEntry(Form1->ColorListBox, chosen));
    if (!sliders.isEmpty()) {
        Form1->RedTrackBar->SetPosition(sliders[0]);
        Form1->GreenTrackBar->SetPosition(sliders[1]);
        Form1->BlueTrackBar->SetPosition(sliders[2]);
    }

    QCOMPARE(CopiedBy(Form1->CopyButton), hex);
    QCOMPARE(CopiedBy(Form1->rgbCopyButton), rgb);
    QCOMPARE(CopiedBy(Form1->ColorNameButton), name);
    // Copying changes nothing but the selection.
    QCOMPARE(Form1->HexColorEdit->Text(), hex);
    QCOMPARE(Form1->RGBColorEdit->Text(), rgb);
    QCOMPARE(Form1->ColorListBox->currentItem()->text(), name);
}

void TestClipboard::hexCopyIsVerbatim_data() {
    QTest::addColumn<QString>("pasted");

    QTest::newRow("lower case") << u"#abcdef"_s;
    QTest::newRow("longer than a code") << u"#12345678 and more"_s;
    QTest::newRow("no code at all") << u"x y"_s;
}

// The hex command copies what the edit holds, not a code rebuilt from the
// colour: here a text put in through the edit's context menu.
void TestClipboard::hexCopyIsVerbatim() {
    QFETCH(QString, pasted);

    fixture::MainWindow window;
    fixture::PasteFromContextMenu(Form1->HexColorEdit, pasted);
    QCOMPARE(Form1->HexColorEdit->Text(), pasted);

    QCOMPARE(CopiedBy(Form1->CopyButton), pasted);
    QCOMPARE(Form1->HexColorEdit->Text(), pasted);
    QCOMPARE(QString(u'#' + ColorToHex(CurrentColor.Value())), u"#FFFFFF"_s);
}

void TestClipboard::copySelectsWholeTextWithoutFocus_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("edit");

    QTest::newRow("hex") << u"CopyButton"_s << u"HexColorEdit"_s;
    QTest::newRow("rgb") << u"rgbCopyButton"_s << u"RGBColorEdit"_s;
}

void TestClipboard::copySelectsWholeTextWithoutFocus() {
    QFETCH(QString, button);
    QFETCH(QString, edit);

    fixture::MainWindow window;
    auto* copy = Form1->findChild<TButton*>(button);
    auto* target = Form1->findChild<TEdit*>(edit);
    QVERIFY(copy && target);
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    target->SetSelStart(2);

    QTest::mouseClick(copy, Qt::LeftButton);

    QCOMPARE(ClipboardText(), target->Text());
    QVERIFY(!target->hasFocus());
    QCOMPARE(target->selectedText(), target->Text());
    QCOMPARE(target->selectionStart(), 0);

    // The selection shows only while the edit has the focus: until then it
    // is painted in the edit's own colours.
    const QPalette unfocused = target->palette();
    QCOMPARE(unfocused.color(QPalette::Highlight), unfocused.color(QPalette::Base));
    QCOMPARE(unfocused.color(QPalette::HighlightedText), unfocused.color(QPalette::Text));
    target->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(target->hasFocus());
    QVERIFY(target->palette().color(QPalette::Highlight) !=
            target->palette().color(QPalette::Base));
}

QTEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"
