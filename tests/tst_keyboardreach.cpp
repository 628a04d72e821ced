// Every function of the main window from the keyboard: the colour report,
// which lives on a swatch that takes no focus, and the help window, whose
// menu item has no mnemonic.

#include "MainWindowFixture.h"
#include "SwatchReport.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

QMenu* ReportMenu() {
    return Form1->SwatchReport->Menu();
}

// How a user asks for a context menu from the keyboard. The menu key
// reaches a control as the X11 and Windows platforms deliver it: as a
// context-menu request to the focused control.
void AskForMenu(QWidget* control, const QString& key) {
    if (key == "Shift+F10"_L1) {
        QTest::keyClick(control, Qt::Key_F10, Qt::ShiftModifier);
    } else if (key == "Menu"_L1) {
        const QPoint centre = control->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, centre,
                                  control->mapToGlobal(centre));
        QApplication::sendEvent(control, &request);
    } else {
        QTest::keySequence(control, QKeySequence(key));
    }
}

} // namespace

class KeyboardReachTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A control without a menu of its own opens the report at the swatch,
    // keyboard in it; the edits keep their own menu, and Ctrl+M opens the
    // report from anywhere. Escape goes back to where the focus was.
    void menuKeysOpenTheReport_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("report");
        QTest::newRow("slider, Shift+F10") << u"RedTrackBar"_s << u"Shift+F10"_s << true;
        QTest::newRow("slider, menu key") << u"BlueTrackBar"_s << u"Menu"_s << true;
        QTest::newRow("button, Shift+F10") << u"CopyButton"_s << u"Shift+F10"_s << true;
        QTest::newRow("check box, menu key") << u"CheckBox1"_s << u"Menu"_s << true;
        QTest::newRow("list, Shift+F10") << u"ColorListBox"_s << u"Shift+F10"_s << true;
        QTest::newRow("hex edit, Shift+F10: its own menu")
            << u"HexColorEdit"_s << u"Shift+F10"_s << false;
        QTest::newRow("channel edit, menu key: its own menu") << u"RedEdit"_s << u"Menu"_s << false;
        QTest::newRow("hex edit, Ctrl+M") << u"HexColorEdit"_s << u"Ctrl+M"_s << true;
        QTest::newRow("rgb edit, Ctrl+M") << u"RGBColorEdit"_s << u"Ctrl+M"_s << true;
        QTest::newRow("list, Ctrl+M") << u"ColorListBox"_s << u"Ctrl+M"_s << true;
    }
    void menuKeysOpenTheReport() {
        QFETCH(QString, control);
        QFETCH(QString, key);
        QFETCH(bool, report);
        fixture::MainWindow window;
        auto* focused = Form1->findChild<QWidget*>(control);
        QVERIFY(focused);
        focused->setFocus();
        const fixture::Channels before = fixture::SliderPositions();

        AskForMenu(focused, key);
        QTRY_VERIFY(QApplication::activePopupWidget());
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu == ReportMenu(), report);
        if (report) {
            // At the swatch, with the first entry chosen.
            QVERIFY(menu->geometry().intersects(
                QRect(Form1->RGBColorLabel->mapToGlobal(QPoint(0, 0)), Form1->RGBColorLabel->size())
                    .adjusted(-1, -1, 1, 1)));
            QCOMPARE(menu->activeAction(), menu->actions().constFirst());
            QTest::keyClick(menu, Qt::Key_Down);
            QCOMPARE(menu->activeAction()->text(), "Nearest name: White = exact"_L1);
        }
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTRY_COMPARE(QApplication::focusWidget(), focused);
        QCOMPARE(fixture::SliderPositions(), before);
    }

    // Choosing an entry from the keyboard does what a click does.
    void keyboardChoosesAnEntry() {
        fixture::MainWindow window;
        Form1->GreenTrackBar->setFocus();
        AskForMenu(Form1->GreenTrackBar, u"Shift+F10"_s);
        QTRY_VERIFY(ReportMenu() && ReportMenu()->isVisible());
        for (int down = 0; down < 4; ++down)
            QTest::keyClick(ReportMenu(), Qt::Key_Down);
        QTest::keyClick(ReportMenu(), Qt::Key_Return);
        QTRY_VERIFY(!ReportMenu()->isVisible());
        QCOMPARE(QApplication::clipboard()->text(), "hsl(0,0%,100%)"_L1);
    }

    // F1 opens a help window wherever the focus is, the edits included.
    void f1OpensHelp_data() {
        QTest::addColumn<QString>("control");
        for (const char* name :
             {"RedTrackBar", "GrnEdit", "HexColorEdit", "ColorListBox", "ExitButton"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void f1OpensHelp() {
        QFETCH(QString, control);
        fixture::MainWindow window;
        auto* focused = Form1->findChild<QWidget*>(control);
        focused->setFocus();
        const QString hex = Form1->HexColorEdit->Text();
        QTest::keyClick(focused, Qt::Key_F1);
        QVERIFY(HelpForm);
        QTRY_VERIFY(HelpForm->isVisible());
        QCOMPARE(Form1->HexColorEdit->Text(), hex);
    }
};

QTEST_MAIN(KeyboardReachTest)
#include "tst_keyboardreach.moc"
