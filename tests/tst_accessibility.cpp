/*
 * Reads the accessible names that the main window's controls report, first as the window opens and
 * then after sliders, a typed hex digit or the Help action have changed something. Each test makes
 * its own fixture::MainWindow before it touches Form1 or HelpForm, so no colour carries over from
 * one test to the next. AccessibleName does the reading for all of them, and the expected texts
 * are written out in full.
 */
#include "MainWindowFixture.h"

#include <QAccessible>

using namespace Qt::StringLiterals;

namespace {
QString AccessibleName(QObject* object) {
    // Qt can return no interface for an object. The placeholder text then makes the comparison
    // fail with something readable, where a null pointer would crash the run.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : u"<no interface>"_s;
}
} // namespace

// What a screen reader learns of the main window, read through Qt's
// accessibility interfaces rather than from the widgets' own fields.
class AccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyControlHasAName_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        // The first text is the control's object name, the second what a screen reader should
        // hear. The swatch rows hold the start colour, white: #FFFFFF for the result, and one
        // channel at FF with the other two at 00 for each channel swatch.
        const std::pair<const char16_t*, const char16_t*> rows[] = {
            {u"RedTrackBar", u"Red intensity"},
            {u"GreenTrackBar", u"Green intensity"},
            {u"BlueTrackBar", u"Blue intensity"},
            {u"RedEdit", u"Red intensity value"},
            {u"GrnEdit", u"Green intensity value"},
            {u"BlueEdit", u"Blue intensity value"},
            {u"HexColorEdit", u"Hexadecimal colour code"},
            {u"RGBColorEdit", u"rgb colour code"},
            {u"CopyButton", u"Copy hexadecimal code to clipboard"},
            {u"rgbCopyButton", u"Copy rgb code to clipboard"},
            {u"ColorNameButton", u"Copy colour name to clipboard"},
            {u"ExitButton", u"Exit"},
            {u"CheckBox1", u"Keep window on top of all others"},
            {u"ColorListBox", u"Colour names"},
            {u"RedLabel", u"Red"},
            {u"ResultColorLabel", u"Resulting Color"},
            {u"HexHlpLabel", u"HTML code"},
            {u"RGBColorLabel", u"Resulting colour #FFFFFF"},
            {u"RedShowLabel", u"Red channel colour #FF0000"},
            {u"GrnShowLabel", u"Green channel colour #00FF00"},
            {u"BlueShowLabel", u"Blue channel colour #0000FF"},
        };
        for (const auto& [control, name] : rows)
            QTest::newRow(QString::fromUtf16(control).toUtf8())
                << QString::fromUtf16(control) << QString::fromUtf16(name);
    }
    void everyControlHasAName() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        fixture::MainWindow window;
        // findChild goes by object name through the whole tree of children, so renaming a control
        // breaks its row here and not at compile time.
        QWidget* widget = Form1->findChild<QWidget*>(control);
        QVERIFY2(widget, qPrintable(control));
        QCOMPARE(AccessibleName(widget), name);
    }

    // The swatches follow the colour, whichever way it changes.
    void swatchesSayWhatTheyShow() {
        fixture::MainWindow window;
        Form1->RedTrackBar->SetPosition(0x12);
        Form1->GreenTrackBar->SetPosition(0x34);
        Form1->BlueTrackBar->SetPosition(0x56);
        QCOMPARE(AccessibleName(Form1->RGBColorLabel), u"Resulting colour #123456"_s);
        QCOMPARE(AccessibleName(Form1->RedShowLabel), u"Red channel colour #120000"_s);
        QCOMPARE(AccessibleName(Form1->GrnShowLabel), u"Green channel colour #003400"_s);
        QCOMPARE(AccessibleName(Form1->BlueShowLabel), u"Blue channel colour #000056"_s);

        // The caret goes behind the #, so the typed A takes the place of the 1: #123456 becomes
        // #A23456. Only red changes, from 12 to A2, hence the second look at the red swatch alone.
        Form1->HexColorEdit->setFocus();
        Form1->HexColorEdit->SetSelStart(1);
        QTest::keyClick(Form1->HexColorEdit, Qt::Key_A);
        QCOMPARE(AccessibleName(Form1->RGBColorLabel), u"Resulting colour #A23456"_s);
        QCOMPARE(AccessibleName(Form1->RedShowLabel), u"Red channel colour #A20000"_s);
    }

    void helpTextIsNamed() {
        fixture::MainWindow window;
        // The next line reads HelpForm without waiting, so the help text must be in place by the
        // time trigger returns.
        Form1->Help->trigger();
        QCOMPARE(AccessibleName(HelpForm->StaticText1), u"Help text"_s);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
