/*
 * Checks what assistive technology is told about the main and help windows: names, descriptions,
 * roles, states, texts and the messages spoken after a copy. Each test builds its own
 * fixture::MainWindow and then works through the global Form1, so the fixture must come first and
 * outlive every use of the form. Actions go in as clicks, keys or control calls, and the answers
 * are read back from the accessible side. Expected texts are mostly written out here, so a changed
 * name or caption in the design has to be changed here as well. A slot ending in _data supplies
 * the rows for the test it is named after.
 */
#include "AccessibleTexts.h"
#include "Announcements.h"
#include "MainWindowFixture.h"
#include "swatch/SwatchReport.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {
// The interface stays in the keeping of Qt's accessibility cache, so callers must not delete it.
QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

using fixture::AccessibleDescription;
using fixture::AccessibleName;

// The tab stops of the main window, in order.
QList<QWidget*> TabStops() {
    // The focus chain is a ring through all the window's widgets, labels and containers included,
    // so the walk ends when it comes back to the red slider. That slider is put in unchecked as
    // the starting point; the others must be visible, enabled and reachable by Tab.
    QList<QWidget*> stops{Form1->RedTrackBar};
    for (QWidget* w = Form1->RedTrackBar->nextInFocusChain(); w != Form1->RedTrackBar;
         w = w->nextInFocusChain())
        if (w->isVisibleTo(Form1) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            stops << w;
    return stops;
}

// Roles that tell a screen reader it has reached a window of its own.
bool IsWindowRole(QAccessible::Role role) {
    return role == QAccessible::Window || role == QAccessible::Dialog ||
           role == QAccessible::Border;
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
        QTest::addColumn<QString>("description");
        // The row count is part of the type: one row too many does not compile, while too high a
        // count would add rows of null pointers. The swatch rows hold the white start colour, each
        // channel swatch showing its own channel with the other two at zero. The list has a tool
        // tip, yet no description is expected of it.
        const std::array<std::array<const char16_t*, 3>, 21> rows{{
            {u"RedTrackBar", u"Red intensity", u""},
            {u"GreenTrackBar", u"Green intensity", u""},
            {u"BlueTrackBar", u"Blue intensity", u""},
            {u"RedEdit", u"Red intensity value", u""},
            {u"GrnEdit", u"Green intensity value", u""},
            {u"BlueEdit", u"Blue intensity value", u""},
            {u"HexColorEdit", u"Hexadecimal colour code", u"hexadecimal format of code"},
            {u"RGBColorEdit", u"rgb colour code", u"rgb format of code"},
            // Buttons go by their captions, which voice control needs.
            {u"CopyButton", u"Hex to clipboard", u"Copy hexadecimal code to clipboard"},
            {u"rgbCopyButton", u"rgb to clipboard", u"Copy rgb code to clipboard"},
            {u"ColorNameButton", u"Color name to clipboard", u"Copy colour name to clipboard"},
            {u"ExitButton", u"Exit", u""},
            {u"CheckBox1", u"Top on all window", u"Keep window on top of all others"},
            {u"ColorListBox", u"Colour names", u""},
            {u"RedLabel", u"Red", u""},
            {u"ResultColorLabel", u"Resulting Color", u""},
            {u"HexHlpLabel", u"HTML code", u""},
            {u"RGBColorLabel", u"Resulting colour #FFFFFF", u""},
            {u"RedShowLabel", u"Red channel colour #FF0000", u""},
            {u"GrnShowLabel", u"Green channel colour #00FF00", u""},
            {u"BlueShowLabel", u"Blue channel colour #0000FF", u""},
        }};
        // Each row is tagged with its control, so a failure names the control at fault. Qt Test
        // copies the tag, so the temporary UTF-8 string may die with the statement.
        for (const auto& [control, name, description] : rows)
            QTest::newRow(QString::fromUtf16(control).toUtf8())
                << QString::fromUtf16(control) << QString::fromUtf16(name)
                << QString::fromUtf16(description);
    }
    void everyControlHasAName() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, description);
        fixture::MainWindow window;
        QWidget* widget = Form1->findChild<QWidget*>(control);
        // A name missing from the design ends the test here, before the null pointer is used.
        QVERIFY2(widget, qPrintable(control));
        QCOMPARE(AccessibleName(widget), name);
        QCOMPARE(AccessibleDescription(widget), description);
    }

    // What is said contains what is shown, so that a voice-control user can
    // say what they see.
    void namesContainTheCaptions() {
        fixture::MainWindow window;
        QList<QObject*> captioned;
        // The check box is a QAbstractButton too, so its caption is checked with those of the
        // buttons.
        for (QAbstractButton* button : Form1->findChildren<QAbstractButton*>())
            captioned << button;
        // Labels without text, such as the swatches, are left out: every name contains the empty
        // string, so checking them would prove nothing.
        for (TLabel* label : Form1->findChildren<TLabel*>())
            if (!label->text().isEmpty())
                captioned << label;
        for (QObject* control : captioned) {
            // Buttons and labels share no class that declares a text, so it is read as a Qt
            // property. The ampersand that marks a mnemonic is not seen as part of the caption and
            // is dropped. Case is ignored below, so "Exit" passes for the caption EXIT.
            const QString caption = control->property("text").toString().remove(u'&');
            QVERIFY2(AccessibleName(control).contains(caption, Qt::CaseInsensitive),
                     qPrintable(AccessibleName(control) + u" lacks "_s + caption));
        }
    }

    // Nothing on screen shows a copy; a screen reader is told what was put
    // on the clipboard.
    void copiesAreConfirmed_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("said");
        // All three rows copy the same entry, AliceBlue: F0, F8 and FF in the hex code are 240,
        // 248 and 255 in the rgb text.
        QTest::newRow("hex code") << u"CopyButton"_s << u"Copied #F0F8FF"_s;
        QTest::newRow("rgb text") << u"rgbCopyButton"_s << u"Copied rgb(240,248,255)"_s;
        QTest::newRow("colour name") << u"ColorNameButton"_s << u"Copied AliceBlue"_s;
    }
    void copiesAreConfirmed() {
        QFETCH(QString, button);
        QFETCH(QString, said);
        fixture::MainWindow window;
        // Item rectangles are in viewport coordinates, so the click goes to the viewport and not
        // to the list box itself.
        QTest::mouseClick(
            Form1->ColorListBox->viewport(), Qt::LeftButton, {},
            Form1->ColorListBox->visualItemRect(Form1->ColorListBox->item(0)).center());
        // Makes sure the click chose the entry, so that a wrong message later points to the copy
        // and not to the choice.
        QCOMPARE(Form1->HexColorEdit->Text(), "#F0F8FF"_L1);
        // Listening begins only after the colour is chosen. The comparison below is with a whole
        // list, so a second message would fail it as well as a missing one.
        fixture::Announcements announcements;
        QTest::mouseClick(Form1->findChild<QAbstractButton*>(button), Qt::LeftButton);
        QCOMPARE(announcements.Said(), QStringList{said});
    }

    void reportEntriesAreConfirmed() {
        fixture::MainWindow window;
        fixture::Announcements announcements;
        Form1->RedTrackBar->setFocus();
        // Shift+F10 is the keyboard's way to a context menu, here opened from a slider and not
        // from the swatch itself.
        QTest::keyClick(Form1->RedTrackBar, Qt::Key_F10, Qt::ShiftModifier);
        QMenu* menu = Form1->SwatchReport->Menu();
        // The menu may take a moment to show, so its visibility is polled. The pointer is fetched
        // only once, before the polling.
        QTRY_VERIFY(menu && menu->isVisible());
        // The first Down lands on the first entry, the second on the contrast entry. The start
        // colour is white, and white on white gives (1 + 0.05) / (1 + 0.05) = 1.00, the lowest
        // ratio there is, so it fails every level.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        QCOMPARE(announcements.Said(),
                 QStringList{u"Copied Contrast on white: 1.00:1 fails all"_s});
    }

    // Without a screen reader nothing is prepared for one.
    void silentWithoutAScreenReader() {
        fixture::MainWindow window;
        QTest::mouseClick(Form1->CopyButton, Qt::LeftButton);
        // The search is by type alone, under any object name. No fixture::Announcements is made in
        // this test, and the copy must then leave no announcement object behind.
        QVERIFY(!Form1->findChild<TAnnouncement*>());
    }

    // The swatches follow the colour, whichever way it changes.
    void swatchesSayWhatTheyShow() {
        fixture::MainWindow window;
        // Setting a slider runs its change handler, so the swatches are reached by the same path
        // as when a user drags it.
        Form1->RedTrackBar->SetPosition(0x12);
        Form1->GreenTrackBar->SetPosition(0x34);
        Form1->BlueTrackBar->SetPosition(0x56);
        QCOMPARE(AccessibleName(Form1->RGBColorLabel), u"Resulting colour #123456"_s);
        QCOMPARE(AccessibleName(Form1->RedShowLabel), u"Red channel colour #120000"_s);
        QCOMPARE(AccessibleName(Form1->GrnShowLabel), u"Green channel colour #003400"_s);
        QCOMPARE(AccessibleName(Form1->BlueShowLabel), u"Blue channel colour #000056"_s);

        Form1->HexColorEdit->setFocus();
        // The caret goes just behind the "#", and the typed A replaces the digit after it: #123456
        // becomes #A23456, not a longer code. Only red changes, from 12 to A2.
        Form1->HexColorEdit->SetSelStart(1);
        QTest::keyClick(Form1->HexColorEdit, Qt::Key_A);
        QCOMPARE(AccessibleName(Form1->RGBColorLabel), u"Resulting colour #A23456"_s);
        QCOMPARE(AccessibleName(Form1->RedShowLabel), u"Red channel colour #A20000"_s);
    }

    // Both windows are windows to a screen reader; nothing between a control
    // and its window claims to be one, or the screen reader takes the
    // controls for those of another, inactive window and says nothing.
    void onlyTheWindowsAreWindows() {
        fixture::MainWindow window;
        // The help window has to be opened before HelpForm is asked for its role.
        Form1->Help->trigger();
        QCOMPARE(Accessible(Form1)->role(), QAccessible::Window);
        QCOMPARE(Accessible(HelpForm)->role(), QAccessible::Window);
        QCOMPARE(Accessible(Form1->RGBPanel)->role(), QAccessible::Grouping);

        const QList<QWidget*> stops = TabStops();
        // Equals the number of controls chained by setTabOrder in the design. It also keeps the
        // loop below from passing over too short a list.
        QCOMPARE(stops.size(), 14);
        for (QWidget* stop : stops) {
            QAccessibleInterface* node = Accessible(stop);
            QVERIFY2(!IsWindowRole(node->role()), qPrintable(stop->objectName()));
            // Climbs from the control's parent up to Form1, which is itself allowed to be a
            // window. If the climb runs out of parents first, node ends up null and the check
            // after the loop fails: the control is then not in the form's accessible tree.
            for (node = node->parent(); node && node->object() != Form1; node = node->parent())
                QVERIFY2(
                    !IsWindowRole(node->role()),
                    qPrintable(stop->objectName() + u" inside "_s + node->text(QAccessible::Name)));
            QVERIFY2(node, qPrintable(stop->objectName()));
        }
    }

    // A read-only edit is not also editable; every edit offers its text.
    void editsSayWhatTheyAllow_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("text");
        QTest::newRow("channel edit") << u"RedEdit"_s << false << u"255"_s;
        QTest::newRow("hex code") << u"HexColorEdit"_s << false << u"#FFFFFF"_s;
        QTest::newRow("rgb text") << u"RGBColorEdit"_s << true << u"rgb(255,255,255)"_s;
    }
    void editsSayWhatTheyAllow() {
        QFETCH(QString, control);
        QFETCH(bool, readOnly);
        QFETCH(QString, text);
        fixture::MainWindow window;
        QAccessibleInterface* edit = Accessible(Form1->findChild<QWidget*>(control));
        QCOMPARE(edit->role(), QAccessible::EditableText);
        // The state flags are bit-fields of an integer type, so each is made a bool to match the
        // type it is compared with.
        QCOMPARE(bool(edit->state().readOnly), readOnly);
        QCOMPARE(bool(edit->state().editable), !readOnly);
        QAccessibleTextInterface* reader = edit->textInterface();
        QVERIFY(reader);
        QCOMPARE(reader->characterCount(), text.size());
        QCOMPARE(reader->text(0, reader->characterCount()), text);
        QCOMPARE(edit->text(QAccessible::Value), text);
        // One run of attributes over the whole text, or a screen reader
        // drops the characters after the last run.
        int runStart = -1;
        int runEnd = -1;
        // Asked at the last character, where a run that stops short would show. The end is
        // exclusive: for "#FFFFFF" the question is about offset 6 and the answer must be 0 and 7.
        reader->attributes(text.size() - 1, &runStart, &runEnd);
        QCOMPARE(runStart, 0);
        QCOMPARE(runEnd, text.size());
    }

    // Each entry of the list says its code beside its name.
    void listEntriesSayTheirCode_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::newRow("first") << 0 << u"AliceBlue"_s << u"#F0F8FF"_s;
        QTest::newRow("selected at start") << 143 << u"White"_s << u"#FFFFFF"_s;
        // Indexes count from zero, so the last of the 147 entries is 146. A colour added to the
        // list shifts these rows and the count in the test.
        QTest::newRow("last") << 146 << u"YellowGreen"_s << u"#9ACD32"_s;
    }
    void listEntriesSayTheirCode() {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QString, code);
        fixture::MainWindow window;
        QAccessibleInterface* list = Accessible(Form1->ColorListBox);
        QCOMPARE(list->childCount(), 147);
        QAccessibleInterface* entry = list->child(index);
        QVERIFY(entry);
        QCOMPARE(entry->role(), QAccessible::ListItem);
        QCOMPARE(entry->text(QAccessible::Name), name);
        // The code comes from the function the design hands to SetEntryDescription.
        QCOMPARE(entry->text(QAccessible::Description), code);
    }

    // The help text is read as text, paragraph by paragraph, not by a name.
    void helpTextIsReadable() {
        fixture::MainWindow window;
        Form1->Help->trigger();
        QAccessibleInterface* text = Accessible(HelpForm->StaticText1);
        // The name is a short fixed one; the help text itself must come through the text interface
        // checked below.
        QCOMPARE(text->text(QAccessible::Name), u"Help text"_s);
        QVERIFY(text->state().readOnly);
        QVERIFY(text->state().multiLine);
        QVERIFY(!text->state().editable);
        QAccessibleTextInterface* reader = text->textInterface();
        QVERIFY(reader);
        // HelpText parts its paragraphs with two carriage returns, the accessible text with two
        // line feeds. Both are two characters long, so offsets are the same in either.
        const QString shown = HelpText.split(u"\r\r"_s).join(u"\n\n"_s);
        QCOMPARE(reader->text(0, reader->characterCount()), shown);

        int start = 0;
        for (const QString& paragraph : HelpText.split(u"\r\r"_s)) {
            int from = -1;
            int to = -1;
            // A line must be the whole paragraph, even where it wraps on screen. Trimming allows
            // for a line break returned with it, while the start offset must match exactly.
            const QString line = reader->textAtOffset(start, QAccessible::LineBoundary, &from, &to);
            QCOMPARE(line.trimmed(), paragraph.trimmed());
            QCOMPARE(from, start);
            QVERIFY(reader->characterRect(start).isValid());
            // Steps over the paragraph and the two characters after it: after one of 40 characters
            // at offset 0, the next begins at 42.
            start += static_cast<int>(paragraph.size()) + 2;
        }
    }
};

// Makes the application object that widgets need and runs the slots. The test class is declared in
// a source file, not a header, so its moc output has to be included below for its meta-object to
// be built.
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
