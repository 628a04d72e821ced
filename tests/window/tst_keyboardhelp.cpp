// The keyboard list: reached from the colour report by the keyboard alone,
// one line a key of the main window, every key the window binds among them,
// read by a screen reader row by row, and closed by Escape.

#include "MainWindowFixture.h"
#include "SwatchMenu.h"
#include "swatch/SwatchReport.h"
#include "window/KeyboardHelp.h"

#include <QAccessible>
#include <QListWidget>
#include <QMenu>
#include <QShortcut>

using namespace Qt::StringLiterals;

namespace {

// Opens the list as a keyboard user does: Ctrl+M from a control, Down to
// the entry, and Enter. Null when it did not open.
TKeyboardHelp* OpenByKeyboard(QWidget* from) {
    QMenu* menu = fixture::OpenSwatchMenuByKeyboard(from);
    const QString entry = u"Keyboard shortcuts\u2026"_s;
    if (!menu || !fixture::ArrowTo(menu, entry) || fixture::ActiveText(menu) != entry)
        return nullptr;
    QTest::keyClick(menu, Qt::Key_Return);
    if (!QTest::qWaitFor([] { return KeyboardHelp && KeyboardHelp->isActiveWindow(); }))
        return nullptr;
    return KeyboardHelp;
}

// The list's rows as a screen reader reads them: the names of its items.
QStringList SpokenRows(QWidget* list) {
    QStringList rows;
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list);
    if (!view)
        return rows;
    for (int i = 0; i < view->childCount(); ++i) {
        QAccessibleInterface* item = view->child(i);
        if (item && item->role() == QAccessible::ListItem)
            rows << item->text(QAccessible::Name);
    }
    return rows;
}

// What a screen reader hears on the row that has the focus.
QString FocusedRow(QWidget* list) {
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list);
    QAccessibleInterface* item = view ? view->focusChild() : nullptr;
    return item ? item->text(QAccessible::Name) : QString();
}

// The keys of a row, "Shift+F10 or Menu — ..." giving Shift+F10 and Menu.
QStringList KeysOf(const QString& row) {
    return row.section(u" \u2014 "_s, 0, 0).split(u" or "_s);
}

QStringList ListedKeys(const QStringList& rows) {
    QStringList keys;
    for (const QString& row : rows)
        keys << KeysOf(row);
    return keys;
}

// Every key the main window binds: its shortcuts, the shortcuts of its
// actions, and the menu key, which the platform turns into a context-menu
// request that the window answers.
QStringList BoundKeys() {
    QStringList keys;
    for (const QShortcut* shortcut : Form1->findChildren<QShortcut*>())
        keys << shortcut->key().toString(QKeySequence::NativeText);
    for (const QAction* action : Form1->findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts())
            keys << key.toString(QKeySequence::NativeText);
    }
    keys << QKeySequence(Qt::Key_Menu).toString(QKeySequence::NativeText);
    return keys;
}

} // namespace

class KeyboardHelpTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // From any control, the edits included; the focus lands in the list, on
    // its first row. A second choice brings the same window back.
    void opensFromTheReport_data() {
        QTest::addColumn<QString>("control");
        for (const char* name : {"RedTrackBar", "HexColorEdit", "CopyButton", "ColorListBox"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void opensFromTheReport() {
        QFETCH(QString, control);
        fixture::MainWindow window;
        auto* from = Form1->findChild<QWidget*>(control);
        QVERIFY(from);
        const QString hex = Form1->HexColorEdit->Text();
        TKeyboardHelp* help = OpenByKeyboard(from);
        QVERIFY(help);
        QCOMPARE(help->windowTitle(), u"Keyboard shortcuts"_s);
        QCOMPARE(QApplication::focusWidget(), help->KeyList);
        QCOMPARE(FocusedRow(help->KeyList), u"F1 \u2014 Open the help window"_s);
        QCOMPARE(Form1->HexColorEdit->Text(), hex);

        QVERIFY(fixture::Activate(Form1));
        QCOMPARE(OpenByKeyboard(from), help);
        int open = 0;
        for (const QWidget* top : QApplication::topLevelWidgets())
            open += qobject_cast<const TKeyboardHelp*>(top) && top->isVisible();
        QCOMPARE(open, 1);
    }

    // Each row names its keys and what they do, as a screen reader reads it,
    // and Down walks through them.
    void readsOneKeyARow() {
        fixture::MainWindow window;
        TKeyboardHelp* help = OpenByKeyboard(Form1->RedTrackBar);
        QVERIFY(help);
        const QStringList expected{
            u"F1 \u2014 Open the help window"_s,
            u"F7 \u2014 Pick a colour from the screen"_s,
            u"F8 \u2014 Open the colour space window"_s,
            u"Ctrl+M \u2014 Open the colour report, from any control"_s,
            u"Shift+F10 or Menu \u2014 Open the colour report, or an edit's own menu in an edit"_s,
            u"Ctrl+Shift+V \u2014 Paste a colour from the clipboard"_s,
        };
        QCOMPARE(SpokenRows(help->KeyList), expected);
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(help->KeyList);
        QCOMPARE(view->role(), QAccessible::List);
        QCOMPARE(view->text(QAccessible::Name), u"Keyboard shortcuts"_s);
        for (qsizetype row = 1; row < expected.size(); ++row) {
            QTest::keyClick(help->KeyList, Qt::Key_Down);
            QCOMPARE(FocusedRow(help->KeyList), expected.at(row));
        }
    }

    // A key bound without a line in the list, or a line whose key is bound
    // nowhere, fails here.
    void listsEveryBoundKey() {
        fixture::MainWindow window;
        TKeyboardHelp* help = OpenByKeyboard(Form1->RedTrackBar);
        QVERIFY(help);
        const QStringList listed = ListedKeys(SpokenRows(help->KeyList));
        const QStringList bound = BoundKeys();
        QVERIFY(bound.size() > 5);
        for (const QString& key : bound)
            QVERIFY2(listed.contains(key), qPrintable(key + u" is bound but not listed"_s));
        for (const QString& key : listed)
            QVERIFY2(bound.contains(key), qPrintable(key + u" is listed but not bound"_s));
    }

    // Escape closes the window; the main window takes the keyboard back.
    void escapeClosesIt() {
        fixture::MainWindow window;
        TKeyboardHelp* help = OpenByKeyboard(Form1->GreenTrackBar);
        QVERIFY(help);
        QTest::keyClick(help->KeyList, Qt::Key_Escape);
        QTRY_VERIFY(!KeyboardHelp);
        QVERIFY(fixture::Activate(Form1));
        QCOMPARE(QApplication::focusWidget(), Form1->GreenTrackBar);
    }
};

QTEST_MAIN(KeyboardHelpTest)
#include "tst_keyboardhelp.moc"
