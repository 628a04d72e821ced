// The greyed lines of the result swatch's menu, on the real main window, as
// a keyboard user and a screen reader meet them: the arrows rest on each,
// it answers as a greyed entry of its text, choosing it does nothing, and
// the keyboard's place shows on it. Each test has folders of its own for
// the settings and the kept colours.

#include "Announcements.h"
#include "KeptFolders.h"
#include "MainWindowFixture.h"
#include "SwatchMenu.h"
#include "controls/Style.h"
#include "store/BackgroundSetting.h"
#include "swatch/ColorsInOut.h"
#include "swatch/SwatchReport.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

using fixture::WriteFile;

QAccessibleInterface* AccessibleEntry(QMenu* menu, QAction* entry) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(menu);
    return accessible ? accessible->child(int(menu->actions().indexOf(entry))) : nullptr;
}

QImage Row(QMenu* menu, QAction* entry) {
    return menu->grab(menu->actionGeometry(entry)).toImage();
}

} // namespace

class TestGreyedEntries : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void theKeyboardRestsOnGreyedEntries_data();
    void theKeyboardRestsOnGreyedEntries();
    void aSubmenuOfGreyedEntriesOpensOnItsFirst();

private:
    fixture::KeptFoldersOfEachTest folders_;
};

void TestGreyedEntries::init() {
    QVERIFY(folders_.Renew());
}

void TestGreyedEntries::cleanup() {
    QAccessible::setActive(false);
    folders_.Remove();
}

void TestGreyedEntries::theKeyboardRestsOnGreyedEntries_data() {
    QTest::addColumn<QString>("setup");
    // The submenu the entry stands in, if any, and a part of its text.
    QTest::addColumn<QString>("submenu");
    QTest::addColumn<QString>("entry");
    // Whether it is the first the keyboard finds on entering its submenu.
    QTest::addColumn<bool>("first");

    // Neither black nor white reaches 7:1 on a mid grey.
    QTest::addRow("a goal no colour meets")
        << u"mid grey background"_s << QString() << u"AAA: no colour passes"_s << false;
    QTest::addRow("empty history")
        << QString() << u"Recent colours"_s << u"No colours yet"_s << true;
    QTest::addRow("nothing to clear")
        << QString() << u"Recent colours"_s << u"Clear history"_s << false;
    QTest::addRow("nothing saved")
        << QString() << u"Saved colours"_s << u"No saved colours yet"_s << true;
    // A submenu itself greyed: reached, and it does not open.
    QTest::addRow("nothing to remove")
        << QString() << u"Saved colours"_s << u"Remove a saved colour"_s << false;
    QTest::addRow("a file that cannot be written") << u"unwritable history"_s << u"Recent colours"_s
                                                   << u"only while the program runs"_s << true;
}

void TestGreyedEntries::theKeyboardRestsOnGreyedEntries() {
    QFETCH(QString, setup);
    QFETCH(QString, submenu);
    QFETCH(QString, entry);
    QFETCH(bool, first);
    if (setup == u"mid grey background"_s)
        WriteFile(SettingsFilePath(), "background=#808080\n");
    if (setup == u"unwritable history"_s)
        // A file where the folder should be: no one can write there.
        WriteFile(folders_->Path(u"state/tintora"_s), "in the way");
    fixture::MainWindow window;
    if (setup == u"mid grey background"_s)
        Form1->BringColorIn({0x20, 0x20, 0x20});
    if (setup == u"unwritable history"_s)
        Form1->ColorsInOut->TakeText(u"steelblue"_s, TColorPassage::Paste);
    fixture::Announcements announcements;
    QGuiApplication::clipboard()->setText(u"sentinel"_s);
    const QStringList channels = fixture::ChannelTexts();

    QMenu* menu = fixture::OpenSwatchSubmenuByKeyboard(submenu.isEmpty() ? QStringList()
                                                                         : QStringList{submenu});
    QVERIFY2(menu, qPrintable(submenu));
    if (!submenu.isEmpty()) {
        // A notice joins the open menu once the write aside has failed.
        if (setup == u"unwritable history"_s)
            QTRY_VERIFY(menu->actions().constFirst()->text().contains(entry));
        // Never nowhere, greyed entries or not.
        QVERIFY2(menu->activeAction(), "no entry chosen on entering");
        QCOMPARE(fixture::ActiveText(menu).contains(entry), first);
    }
    QVERIFY2(fixture::ArrowTo(menu, entry), qPrintable(fixture::ActiveText(menu)));
    QAction* greyed = menu->activeAction();
    QVERIFY(!greyed->isEnabled());

    // What a screen reader reads of it: its text, greyed, where the
    // keyboard is.
    QAccessibleInterface* accessible = AccessibleEntry(menu, greyed);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), QString(greyed->text()).replace(u"&&"_s, u"&"_s));
    QVERIFY(accessible->state().disabled);
    QVERIFY(accessible->state().focused);

    // Choosing it does nothing, and nothing opens.
    const QImage chosen = Row(menu, greyed);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Right}) {
        QTest::keyClick(menu, key);
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->activeAction(), greyed);
        if (greyed->menu())
            QVERIFY(!greyed->menu()->isVisible());
    }
    QCOMPARE(fixture::ChannelTexts(), channels);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"sentinel"_s);
    QCOMPARE(announcements.Said(), QStringList());

    // The keyboard's place shows on it.
    QTest::keyClick(menu, Qt::Key_Down);
    QVERIFY(menu->activeAction() != greyed);
    QVERIFY(Row(menu, greyed) != chosen);
}

void TestGreyedEntries::aSubmenuOfGreyedEntriesOpensOnItsFirst() {
    // The style alone, on a submenu whose entries were all made before it
    // opened (the report's are made as they open).
    QApplication::setStyle(new TStyle);
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QMenu menu(&window);
    menu.addAction(u"Enabled"_s);
    QMenu* submenu = menu.addMenu(u"Greyed only"_s);
    for (const QString& text : {u"First"_s, u"Second"_s})
        submenu->addAction(text)->setEnabled(false);
    menu.popup(window.mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    menu.setActiveAction(submenu->menuAction());

    QTest::keyClick(&menu, Qt::Key_Right);
    QTRY_VERIFY(submenu->isVisible());
    QCOMPARE(fixture::ActiveText(submenu), u"First"_s);
    QTest::keyClick(submenu, Qt::Key_Down);
    QCOMPARE(fixture::ActiveText(submenu), u"Second"_s);
}

QTEST_MAIN(TestGreyedEntries)
#include "tst_greyedentries.moc"
