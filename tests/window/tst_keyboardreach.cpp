// Every function of the main window from the keyboard: the colour report,
// which lives on a swatch that takes no focus, the help window, whose menu
// item has no mnemonic, and the buttons, pressed by Enter as by Space.

#include "MainWindowFixture.h"
#include "swatch/SwatchReport.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

#include <memory>
#include <vector>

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

// The names of the window's push buttons, as the window has them.
QStringList PushButtonNames() {
    fixture::MainWindow window;
    QStringList names;
    for (const QPushButton* button : Form1->findChildren<QPushButton*>())
        names << button->objectName();
    return names;
}

// What a key on the focused button leaves behind, in order: Qt's signals of
// the button, the runs of its bound handler, and then what the handler did.
QStringList PressWithKey(const QString& name, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    fixture::MainWindow window;
    QApplication::clipboard()->clear();
    auto* button = Form1->findChild<TButton*>(name);
    if (!button)
        return {u"no button "_s + name};
    button->setFocus();
    QStringList log;
    QObject context;
    QObject::connect(button, &QAbstractButton::pressed, &context, [&log] { log << u"pressed"_s; });
    QObject::connect(button, &QAbstractButton::released, &context,
                     [&log] { log << u"released"_s; });
    QObject::connect(button, &QAbstractButton::clicked, &context, [&log] { log << u"clicked"_s; });
    const TNotifyEvent original = button->OnClick;
    button->OnClick = [&log, original](TObject* sender) {
        log << u"handler"_s;
        original(sender);
    };
    const QPointer<TButton> alive = button;
    QTest::keyClick(button, key, modifiers);
    if (alive)
        alive->OnClick = original;
    log << u"clipboard: "_s + QApplication::clipboard()->text()
        << u"window shown: "_s + (Form1->isVisible() ? u"yes"_s : u"no"_s);
    return log;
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

    // Enter on a focused button does what Space does there: the same
    // signals in the same order, and its handler once.
    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const QStringList names = PushButtonNames();
        QVERIFY(names.size() >= 4);
        for (const QString& name : names) {
            QTest::addRow("%s, Return", qPrintable(name)) << name << int(Qt::Key_Return) << 0;
            QTest::addRow("%s, keypad Enter", qPrintable(name))
                << name << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        }
    }
    void enterPressesTheFocusedButton() {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        const QStringList bySpace = PressWithKey(button, Qt::Key_Space, Qt::NoModifier);
        QCOMPARE(bySpace.count(u"handler"_s), 1);
        QCOMPARE(PressWithKey(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers)), bySpace);
    }

    // Enter stays the edit's where an edit has the focus, and Enter with a
    // modifier is not the button's.
    void enterElsewherePressesNothing_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("modifiers");
        for (const char* edit : {"RedEdit", "GrnEdit", "BlueEdit", "HexColorEdit", "RGBColorEdit"})
            QTest::addRow("%s", edit) << QString::fromLatin1(edit) << 0;
        QTest::newRow("button, Ctrl+Return") << u"CopyButton"_s << int(Qt::ControlModifier);
        QTest::newRow("button, Shift+Return") << u"ExitButton"_s << int(Qt::ShiftModifier);
    }
    void enterElsewherePressesNothing() {
        QFETCH(QString, control);
        QFETCH(int, modifiers);
        fixture::MainWindow window;
        QApplication::clipboard()->clear();
        auto* focused = Form1->findChild<QWidget*>(control);
        QVERIFY(focused);
        focused->setFocus();
        std::vector<std::unique_ptr<QSignalSpy>> clicks;
        for (QPushButton* button : Form1->findChildren<QPushButton*>())
            clicks.push_back(std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked));
        std::unique_ptr<QSignalSpy> returns;
        if (auto* edit = qobject_cast<QLineEdit*>(focused))
            returns = std::make_unique<QSignalSpy>(edit, &QLineEdit::returnPressed);
        const QStringList texts = fixture::ChannelTexts();
        const QString hex = Form1->HexColorEdit->Text();

        QTest::keyClick(focused, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
        DeliverHeldKeyReleases();

        for (const auto& spy : clicks)
            QCOMPARE(spy->count(), 0);
        if (returns)
            QCOMPARE(returns->count(), 1);
        QVERIFY(Form1->isVisible());
        QCOMPARE(QApplication::focusWidget(), focused);
        QCOMPARE(fixture::ChannelTexts(), texts);
        QCOMPARE(Form1->HexColorEdit->Text(), hex);
        QCOMPARE(QApplication::clipboard()->text(), QString());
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
