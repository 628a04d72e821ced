// The colours the program remembers, as the swatch's menu offers them on the
// real main window: what goes into "Recent colours", choosing an entry,
// clearing, saving under a name, removing, exporting, and what a damaged
// file leaves to read. Each test has folders of its own for the files.

#include "KeptFolders.h"
#include "MainWindowFixture.h"
#include "ModalDialogs.h"
#include "SwatchMenu.h"
#include "UserInput.h"
#include "model/ColorReport.h"
#include "model/CssColorText.h"
#include "store/ColorStore.h"
#include "swatch/ColorMemory.h"
#include "swatch/ColorsInOut.h"
#include "swatch/ScreenPicking.h"
#include "swatch/SwatchFeatures.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLockFile>
#include <QMenu>
#include <QMimeData>
#include <QTextDocument>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using fixture::ChooseByKeyboard;
using fixture::ReadFile;
using fixture::WriteFile;

// The entries that stand for colours: those with a swatch icon.
QStringList ColorEntries(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->icon().isNull())
            texts << action->text();
    return texts;
}

QStringList HistoryCodes() {
    QStringList codes;
    for (const TNamedColor& color : Form1->ColorMemory->History().Colors())
        codes << CodeOf(color.Color);
    return codes;
}

// Opens the swatch's menu and chooses the entry that test picks out of it,
// or of its submenu of that object name; false when there is none.
[[nodiscard]] bool ChooseInSwatchMenu(const std::function<bool(const QAction*)>& test,
                                      const QString& submenu = {}) {
    QMenu* menu =
        submenu.isEmpty() ? fixture::OpenSwatchMenu() : fixture::OpenSwatchSubmenu(submenu);
    if (!menu)
        return false;
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && !action->menu() && test(action)) {
            ChooseByKeyboard(menu, action);
            return true;
        }
    return false;
}

[[nodiscard]] bool ChooseStartingWith(const QString& start, const QString& submenu = {}) {
    return ChooseInSwatchMenu([start](const QAction* a) { return a->text().startsWith(start); },
                              submenu);
}

// A drop of text on the window, as the platform delivers it.
void DropText(const QString& text) {
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Form1, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Form1, &drop);
}

using Act = std::function<void()>;

} // namespace

Q_DECLARE_METATYPE(Act)

class TestColorMenus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void colorsComingInAndCopiedAreRecent();
    void everyCopyIsRemembered_data();
    void everyCopyIsRemembered();
    void whatIsRemembered_data();
    void whatIsRemembered();
    void choosingAnEntryBringsItIn_data();
    void choosingAnEntryBringsItIn();
    void clearingTheHistory();
    void savingOffersTheNearestName();
    void savedNamesReachTheScreenReader();
    void removingASavedColor();
    void lookAlikesAreNamed_data();
    void lookAlikesAreNamed();
    void exportWritesTheChosenType_data();
    void exportWritesTheChosenType();
    void failedExportSaysWhy();
    void importAddsAndTellsWhatWasRefused();
    void damagedFileIsToldInTheMenu();
    void unwritableFolderIsToldInTheMenu();
    void aWriteUnderWayWhenTheWindowEndsIsFinished();

private:
    fixture::KeptFoldersOfEachTest folders_;
};

void TestColorMenus::init() {
    QVERIFY(folders_.Renew());
}

void TestColorMenus::cleanup() {
    QAccessible::setActive(false);
    folders_.Remove();
}

void TestColorMenus::colorsComingInAndCopiedAreRecent() {
    fixture::MainWindow window;
    // A colour chosen in the list came from no other program: not kept.
    QVERIFY(fixture::ClickEntry(Form1->ColorListBox, u"Gold"_s));
    Form1->ColorsInOut->TakeText(u"steelblue"_s, TColorPassage::Paste);
    Form1->BringColorIn({0x12, 0x34, 0x56});
    QTest::mouseClick(Form1->CopyButton, Qt::LeftButton);
    // The name button copies the list's colour, not the one shown.
    QTest::mouseClick(Form1->ColorNameButton, Qt::LeftButton);
    QCOMPARE(Form1->RedEdit->Text(), u"18"_s);

    // Written aside, in the order the colours came.
    QTRY_COMPARE(ReadFile(folders_->HistoryPath()),
                 QByteArray("tintora history 1\n#FFD700\n#123456\n#4682B4\n"));
    QMenu* recent = fixture::OpenSwatchSubmenu(u"RecentColorsMenu"_s);
    QVERIFY(recent);
    QCOMPARE(ColorEntries(recent), (QStringList{u"#FFD700 Gold"_s, u"#123456 near MidnightBlue"_s,
                                                u"#4682B4 SteelBlue"_s}));
}

void TestColorMenus::everyCopyIsRemembered_data() {
    QTest::addColumn<QString>("copy");
    for (const char* copy : {"hex button", "rgb button", "report line", "copy as"})
        QTest::addRow("%s", copy) << QString::fromLatin1(copy);
}

void TestColorMenus::everyCopyIsRemembered() {
    QFETCH(QString, copy);
    fixture::MainWindow window;
    Form1->BringColorIn({0x12, 0x34, 0x56});
    QVERIFY(!QFile::exists(folders_->HistoryPath()));
    if (copy == u"hex button"_s) {
        QTest::mouseClick(Form1->CopyButton, Qt::LeftButton);
    } else if (copy == u"rgb button"_s) {
        QTest::mouseClick(Form1->rgbCopyButton, Qt::LeftButton);
    } else {
        QMenu* menu = fixture::OpenSwatchMenu();
        QVERIFY(menu);
        if (copy == u"report line"_s) {
            ChooseByKeyboard(menu, menu->actions().at(5));
        } else {
            auto* copyAs = menu->findChild<QMenu*>(u"CopyAsMenu"_s);
            QVERIFY(copyAs);
            menu->setActiveAction(copyAs->menuAction());
            QTest::keyClick(menu, Qt::Key_Right);
            QTRY_VERIFY(copyAs->isVisible());
            ChooseByKeyboard(copyAs, copyAs->actions().at(0));
        }
    }
    QTRY_COMPARE(ReadFile(folders_->HistoryPath()), QByteArray("tintora history 1\n#123456\n"));
}

// Every way a colour is copied or comes in, from a window showing #123456
// (or the colour the row starts from) with two recent colours and a saved
// one: what the window shows after, and the recent colours, newest first.
// The copies and the colours from other programs join the front; what the
// window's own controls make, the pair's lines and suggestions, and a
// remembered colour chosen again do not.
void TestColorMenus::whatIsRemembered_data() {
    QTest::addColumn<TRgb>("start");
    QTest::addColumn<Act>("act");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("recent");

    const TRgb start{0x12, 0x34, 0x56};
    const QStringList before{u"#4682B4"_s, u"#FFD700"_s};
    const QStringList copied = QStringList{u"#123456"_s} + before;
    // By the button's name: the window is made anew for each row.
    const auto click = [](const char* button) {
        return Act([button] {
            QTest::mouseClick(Form1->findChild<TButton*>(QLatin1StringView(button)),
                              Qt::LeftButton);
        });
    };

    // The copy buttons remember the colour their text names.
    QTest::addRow("hex button") << start << click("CopyButton") << u"#123456"_s << copied;
    QTest::addRow("rgb button") << start << click("rgbCopyButton") << u"#123456"_s << copied;
    QTest::addRow("name button") << start << Act([] {
        QVERIFY(fixture::ClickEntry(Form1->ColorListBox, u"Tomato"_s));
        Form1->BringColorIn({0x12, 0x34, 0x56});
        QTest::mouseClick(Form1->ColorNameButton, Qt::LeftButton);
    }) << u"#123456"_s << QStringList{u"#FF6347"_s} + before;
    // The hex edit keeps a code pasted from its context menu without taking
    // it: the button copies that code, not the colour shown.
    QTest::addRow("hex button, another code in the edit") << start << Act([] {
        fixture::PasteFromContextMenu(Form1->HexColorEdit, u"#00FF00"_s);
        QTest::mouseClick(Form1->CopyButton, Qt::LeftButton);
    }) << u"#00FF00"_s << QStringList{u"#00FF00"_s} + before;
    QTest::addRow("hex button, no colour in the edit") << start << Act([] {
        fixture::PasteFromContextMenu(Form1->HexColorEdit, u"#12345"_s);
        QTest::mouseClick(Form1->CopyButton, Qt::LeftButton);
    }) << u"#12345"_s << before;

    for (int line = 0; line < ColorReportLineCount; ++line)
        QTest::addRow("report line %d", line) << start << Act([line] {
            QMenu* menu = fixture::OpenSwatchMenu();
            QVERIFY(menu);
            // After the pick entry and its separator.
            ChooseByKeyboard(menu, menu->actions().at(2 + line));
        }) << u"#123456"_s << copied;
    for (const QString& format : CssFormatNames())
        QTest::addRow("copy as %s", qPrintable(format)) << start << Act([format] {
            QVERIFY(ChooseInSwatchMenu(
                [format](const QAction* a) { return a->data().toString() == format; },
                u"CopyAsMenu"_s));
        }) << u"#123456"_s << copied;
    QTest::addRow("pair's contrast line")
        << start << Act([] { QVERIFY(ChooseStartingWith(u"On #FFFFFF: "_s)); }) << u"#123456"_s
        << before;
    QTest::addRow("pair's APCA line")
        << start << Act([] { QVERIFY(ChooseStartingWith(u"APCA Lc "_s)); }) << u"#123456"_s
        << before;

    QTest::addRow("list") << start << Act([] {
        QVERIFY(fixture::ClickEntry(Form1->ColorListBox, u"Tomato"_s));
    }) << u"#FF6347"_s << before;
    QTest::addRow("channel edit") << start << Act([] {
        Form1->RedEdit->setFocus();
        fixture::ReplaceTextByKeys(Form1->RedEdit, u"200"_s);
    }) << u"#C83456"_s << before;
    QTest::addRow("hex edit") << start << Act([] {
        Form1->HexColorEdit->setFocus();
        Form1->HexColorEdit->setCursorPosition(1);
        QTest::keyClick(Form1->HexColorEdit, Qt::Key_A);
    }) << u"#A23456"_s << before;
    QTest::addRow("paste") << start << Act([] {
        QGuiApplication::clipboard()->setText(u"rebeccapurple"_s);
        QTest::keyClick(Form1, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    }) << u"#663399"_s << QStringList{u"#663399"_s} + before;
    QTest::addRow("drop") << start << Act([] { DropText(u"tomato"_s); }) << u"#FF6347"_s
                          << QStringList{u"#FF6347"_s} + before;
    // What the picker brings is its own test's; here, what follows from it.
    QTest::addRow("picker") << start << Act([] {
        Q_EMIT Form1->ScreenPicking->ColorPassed({1, 2, 3}, TColorPassage::Pick);
    }) << u"#010203"_s << QStringList{u"#010203"_s} + before;
    QTest::addRow("command line") << start << Act([] {
        PassColor(*Form1, {1, 2, 3}, TColorPassage::CommandLine);
    }) << u"#010203"_s << QStringList{u"#010203"_s} + before;
    QTest::addRow("recent colour")
        << start << Act([] { QVERIFY(ChooseStartingWith(u"#FFD700"_s, u"RecentColorsMenu"_s)); })
        << u"#FFD700"_s << before;
    QTest::addRow("saved colour") << start << Act([] {
        QVERIFY(ChooseStartingWith(u"#FF6347"_s, u"SavedColorsMenu"_s));
    }) << u"#FF6347"_s << before;
    QTest::addRow("pair's passing colour")
        << TRgb{0x77, 0x77, 0x77} << Act([] { QVERIFY(ChooseStartingWith(u"Passes AA: "_s)); })
        << u"#767676"_s << before;
    QTest::addRow("pair's swap") << start << Act([] {
        QVERIFY(ChooseStartingWith(u"Swap text and background"_s));
    }) << u"#FFFFFF"_s << before;
}

void TestColorMenus::whatIsRemembered() {
    QFETCH(TRgb, start);
    QFETCH(Act, act);
    QFETCH(QString, shown);
    QFETCH(QStringList, recent);
    WriteFile(folders_->HistoryPath(), "tintora history 1\n#4682B4\n#FFD700\n");
    WriteFile(folders_->SavedPath(), "tintora colours 1\n#FF6347 Tomato\n");
    fixture::MainWindow window;
    Form1->BringColorIn(start);

    act();
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(Form1->HexColorEdit->Text(), shown);
    QTRY_COMPARE(HistoryCodes(), recent);
    // And so the file, once written aside.
    QByteArray file("tintora history 1\n");
    for (const QString& code : recent)
        file += code.toLatin1() + '\n';
    QTRY_COMPARE(ReadFile(folders_->HistoryPath()), file);
}

void TestColorMenus::choosingAnEntryBringsItIn_data() {
    QTest::addColumn<QString>("menu");
    QTest::addRow("recent") << u"RecentColorsMenu"_s;
    QTest::addRow("saved") << u"SavedColorsMenu"_s;
}

void TestColorMenus::choosingAnEntryBringsItIn() {
    QFETCH(QString, menu);
    WriteFile(folders_->HistoryPath(), "tintora history 1\n#4682B4\n");
    WriteFile(folders_->SavedPath(), "tintora colours 1\n#4682B4 Sky at dusk\n");
    fixture::MainWindow window;
    QSignalSpy doors(Form1->RedEdit, &QLineEdit::textChanged);

    QMenu* sub = fixture::OpenSwatchSubmenu(menu);
    QVERIFY(sub);
    QCOMPARE(ColorEntries(sub).size(), 1);
    ChooseByKeyboard(sub, sub->actions().at(0));
    QTRY_COMPARE(fixture::ChannelTexts(), (QStringList{u"70"_s, u"130"_s, u"180"_s}));
    // Through the channel edits, as the one door writes them.
    QCOMPARE(doors.count(), 1);
    QCOMPARE(Form1->HexColorEdit->Text(), u"#4682B4"_s);
}

void TestColorMenus::clearingTheHistory() {
    WriteFile(folders_->HistoryPath(), "tintora history 1\n#4682B4\n#FFD700\n");
    fixture::MainWindow window;
    QMenu* recent = fixture::OpenSwatchSubmenu(u"RecentColorsMenu"_s);
    QVERIFY(recent);
    QCOMPARE(ColorEntries(recent).size(), 2);
    QCOMPARE(recent->actions().constLast()->text(), u"Clear history"_s);
    ChooseByKeyboard(recent, recent->actions().constLast());
    QTRY_COMPARE(ReadFile(folders_->HistoryPath()), QByteArray("tintora history 1\n"));

    QTRY_VERIFY(!Form1->SwatchReport->Menu()->isVisible());
    recent = fixture::OpenSwatchSubmenu(u"RecentColorsMenu"_s);
    QVERIFY(recent);
    QVERIFY(ColorEntries(recent).isEmpty());
    QVERIFY(!recent->actions().constLast()->isEnabled());
}

void TestColorMenus::savingOffersTheNearestName() {
    fixture::MainWindow window;
    Form1->BringColorIn({0x46, 0x82, 0xB5});
    QString offered;
    fixture::WhenOpen<QInputDialog>([&offered](QInputDialog* dialog) {
        offered = dialog->textValue();
        dialog->accept();
    });
    QMenu* saved = fixture::OpenSwatchSubmenu(u"SavedColorsMenu"_s);
    QVERIFY(saved);
    ChooseByKeyboard(saved, fixture::Entry(saved, u"Save colour…"_s));
    QTRY_COMPARE(ReadFile(folders_->SavedPath()),
                 QByteArray("tintora colours 1\n#4682B5 SteelBlue\n"));
    QCOMPARE(offered, u"SteelBlue"_s);
}

void TestColorMenus::savedNamesReachTheScreenReader() {
    fixture::MainWindow window;
    QAccessible::setActive(true);
    Form1->BringColorIn({0x46, 0x82, 0xB4});
    fixture::WhenOpen<QInputDialog>([](QInputDialog* dialog) {
        dialog->setTextValue(u"Sky & sea"_s);
        dialog->accept();
    });
    QMenu* saved = fixture::OpenSwatchSubmenu(u"SavedColorsMenu"_s);
    QVERIFY(saved);
    ChooseByKeyboard(saved, fixture::Entry(saved, u"Save colour…"_s));
    QTRY_COMPARE(ReadFile(folders_->SavedPath()),
                 QByteArray("tintora colours 1\n#4682B4 Sky & sea\n"));

    QTRY_VERIFY(!Form1->SwatchReport->Menu()->isVisible());
    saved = fixture::OpenSwatchSubmenu(u"SavedColorsMenu"_s);
    QVERIFY(saved);
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(saved);
    QVERIFY(menu);
    QStringList names;
    for (int i = 0; i < menu->childCount(); ++i)
        names << menu->child(i)->text(QAccessible::Name);
    // The '&' is the name's, not a mnemonic's.
    QVERIFY2(names.contains(u"#4682B4 Sky & sea"_s), qPrintable(names.join(u" | "_s)));
}

void TestColorMenus::removingASavedColor() {
    WriteFile(folders_->SavedPath(), "tintora colours 1\n#4682B4 Sky at dusk\n#FFD700 Gold\n");
    fixture::MainWindow window;
    QMenu* saved = fixture::OpenSwatchSubmenu(u"SavedColorsMenu"_s);
    QVERIFY(saved);
    auto* remove = saved->findChild<QMenu*>(u"RemoveSavedColorMenu"_s);
    QVERIFY(remove);
    QCOMPARE(ColorEntries(remove), (QStringList{u"#4682B4 Sky at dusk"_s, u"#FFD700 Gold"_s}));
    saved->setActiveAction(remove->menuAction());
    QTest::keyClick(saved, Qt::Key_Right);
    QTRY_VERIFY(remove->isVisible());
    ChooseByKeyboard(remove, remove->actions().at(0));
    QTRY_COMPARE(ReadFile(folders_->SavedPath()), QByteArray("tintora colours 1\n#FFD700 Gold\n"));
    // Removing brings nothing in.
    QCOMPARE(fixture::ChannelTexts(), (QStringList{u"255"_s, u"255"_s, u"255"_s}));
}

// Chart colours that a protan eye confuses, named with who sees them so and
// how close; a list with none says so, and one colour alone has nothing to
// compare.
void TestColorMenus::lookAlikesAreNamed_data() {
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("said");
    QTest::addRow("orange and green")
        << QByteArray("tintora colours 1\n#FF7F0E Orange\n#000000 Ink\n#2CA02C Green\n") << true
        << u"Saved colours closer than \u0394E OK 0.05, by who sees them so:\n"
           "#FF7F0E Orange and #2CA02C Green: protan 0.007"_s;
    // A name that looks like markup is shown as it is written.
    QTest::addRow("a name with a tag")
        << QByteArray("tintora colours 1\n#FF7F0E <img src=x>\n#2CA02C Green\n") << true
        << u"Saved colours closer than \u0394E OK 0.05, by who sees them so:\n"
           "#FF7F0E <img src=x> and #2CA02C Green: protan 0.007"_s;
    QTest::addRow("none alike") << QByteArray("tintora colours 1\n#000000 Ink\n#FFFFFF Paper\n")
                                << true
                                << u"No two saved colours look alike: for normal vision and every "
                                   "colour vision deficiency they are \u0394E OK 0.05 or more "
                                   "apart."_s;
    QTest::addRow("one colour") << QByteArray("tintora colours 1\n#000000 Ink\n") << false
                                << QString();
}

void TestColorMenus::lookAlikesAreNamed() {
    QFETCH(QByteArray, saved);
    QFETCH(bool, enabled);
    QFETCH(QString, said);
    WriteFile(folders_->SavedPath(), saved);
    fixture::MainWindow window;
    const QStringList channels = fixture::ChannelTexts();
    QMenu* menu = fixture::OpenSwatchSubmenu(u"SavedColorsMenu"_s);
    QVERIFY(menu);
    auto* entry = menu->findChild<QAction*>(u"LookAlikesEntry"_s);
    QVERIFY(entry);
    QCOMPARE(entry->text(), u"Check for look-alikes"_s);
    QCOMPARE(entry->isEnabled(), enabled);
    if (!enabled) {
        QTest::keyClick(menu, Qt::Key_Escape);
        return;
    }
    fixture::BoxWatcher boxes;
    ChooseByKeyboard(menu, entry);
    QTRY_COMPARE(boxes.Seen().size(), 1);
    QCOMPARE(boxes.Seen().front().text, said);
    QVERIFY(!Qt::mightBeRichText(said));
    QCOMPARE(fixture::ChannelTexts(), channels);
}

void TestColorMenus::exportWritesTheChosenType_data() {
    // The type is chosen with Down in the dialog's list of types.
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("expected");
    QTest::addRow("css") << 0 << u"out.css"_s
                         << QByteArray(":root {\n  --sky-at-dusk: #4682b4;\n}\n");
    QTest::addRow("gpl") << 1 << u"out.gpl"_s << QByteArray(" 70 130 180\tSky at dusk\n");
    QTest::addRow("json") << 2 << u"out.json"_s << QByteArray("\"name\": \"Sky at dusk\"");
    QTest::addRow("tailwind") << 3 << u"out.css"_s
                              << QByteArray("@theme {\n  --color-sky-at-dusk: oklch(");
    QTest::addRow("scss") << 4 << u"out.scss"_s << QByteArray("$sky-at-dusk: #4682b4;\n");
    QTest::addRow("tokens") << 5 << u"out.tokens.json"_s
                            << QByteArray("\"sky-at-dusk\": {\"$type\": \"color\"");
}

void TestColorMenus::exportWritesTheChosenType() {
    QFETCH(int, downs);
    QFETCH(QString, file);
    QFETCH(QByteArray, expected);
    WriteFile(folders_->SavedPath(), "tintora colours 1\n#4682B4 Sky at dusk\n");
    // The history is exported only when nothing is saved.
    WriteFile(folders_->HistoryPath(), "tintora history 1\n#FFD700\n");
    fixture::MainWindow window;
    const QString target = folders_->Path(u"out"_s);
    fixture::WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
        auto* types = dialog->findChild<QComboBox*>(u"fileTypeCombo"_s);
        QVERIFY(types);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(types, Qt::Key_Down);
        // The type chosen gives the suffix.
        dialog->selectFile(target);
        // QFileDialog makes its accept() protected; QDialog's reaches it.
        static_cast<QDialog*>(dialog)->accept();
    });
    QMenu* saved = fixture::OpenSwatchSubmenu(u"SavedColorsMenu"_s);
    QVERIFY(saved);
    ChooseByKeyboard(saved, fixture::Entry(saved, u"Export colours…"_s));
    const QString written = folders_->Path(file);
    QTRY_VERIFY(QFile::exists(written));
    const QByteArray text = ReadFile(written);
    QVERIFY2(text.contains(expected), text.constData());
    QVERIFY(!text.contains("ffd700") && !text.contains("255 215 0"));
}

void TestColorMenus::failedExportSaysWhy() {
    fixture::MainWindow window;
    // A folder where the file should be: the old one is never replaced.
    const QString target = folders_->Path(u"taken.css"_s);
    QVERIFY(QDir().mkpath(target));
    QString error;
    QVERIFY(!Form1->ColorMemory->ExportTo(target, TExportFormat::Css, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(QFileInfo(target).isDir());

    fixture::BoxWatcher boxes;
    fixture::WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
        dialog->selectFile(folders_->Path(u"no folder/colours.css"_s));
        // QFileDialog makes its accept() protected; QDialog's reaches it.
        static_cast<QDialog*>(dialog)->accept();
    });
    QMenu* saved = fixture::OpenSwatchSubmenu(u"SavedColorsMenu"_s);
    QVERIFY(saved);
    ChooseByKeyboard(saved, fixture::Entry(saved, u"Export colours…"_s));
    QTRY_COMPARE(boxes.Seen().size(), 1);
    QVERIFY2(boxes.Seen()[0].text.startsWith(u"The colours were not exported to "_s),
             qPrintable(boxes.Seen()[0].text));
}

void TestColorMenus::importAddsAndTellsWhatWasRefused() {
    WriteFile(folders_->SavedPath(), "tintora colours 1\n#FFD700 Gold\n");
    const QString palette = folders_->Path(u"brand.gpl"_s);
    WriteFile(palette, "GIMP Palette\n 70 130 180\tSky at dusk\n1 2 x\n255 215 0\tGold\n");
    fixture::MainWindow window;
    const QStringList before = fixture::ChannelTexts();
    fixture::BoxWatcher boxes;
    fixture::WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
        dialog->selectFile(palette);
        static_cast<QDialog*>(dialog)->accept();
    });
    QMenu* saved = fixture::OpenSwatchSubmenu(u"SavedColorsMenu"_s);
    QVERIFY(saved);
    ChooseByKeyboard(saved, fixture::Entry(saved, u"Import colours…"_s));
    QTRY_COMPARE(boxes.Seen().size(), 1);
    QCOMPARE(boxes.Seen()[0].text,
             u"Some lines of brand.gpl were not imported:\nbrand.gpl:3: not a palette entry: "
             "red, green and blue from 0 to 255, then a name"_s);
    // After the colours saved, none twice; nothing comes into the window.
    QTRY_COMPARE(ReadFile(folders_->SavedPath()),
                 QByteArray("tintora colours 1\n#FFD700 Gold\n#4682B4 Sky at dusk\n"));
    QCOMPARE(fixture::ChannelTexts(), before);
}

void TestColorMenus::damagedFileIsToldInTheMenu() {
    WriteFile(folders_->HistoryPath(), "tintora history 1\n#4682B4\nnot a colour\n");
    fixture::MainWindow window;
    QMenu* recent = fixture::OpenSwatchSubmenu(u"RecentColorsMenu"_s);
    QVERIFY(recent);
    // What could be read is still there, after the notice, which joins the
    // open menu when the file has been moved aside.
    QCOMPARE(ColorEntries(recent), QStringList{u"#4682B4 SteelBlue"_s});
    QTRY_VERIFY(recent->actions().at(0)->text().contains(u"damaged-"_s));
    QVERIFY(!recent->actions().at(0)->isEnabled());
    QCOMPARE(ColorEntries(recent), QStringList{u"#4682B4 SteelBlue"_s});
    // Told once on standard error, but it stays in the menu.
    QTest::keyClick(recent, Qt::Key_Escape);
    QTRY_VERIFY(!Form1->SwatchReport->Menu()->isVisible() || !recent->isVisible());
    QTest::keyClick(Form1->SwatchReport->Menu(), Qt::Key_Escape);
    QTRY_VERIFY(!Form1->SwatchReport->Menu()->isVisible());
    recent = fixture::OpenSwatchSubmenu(u"RecentColorsMenu"_s);
    QVERIFY(recent);
    QVERIFY(recent->actions().at(0)->text().contains(u"damaged-"_s));
}

void TestColorMenus::unwritableFolderIsToldInTheMenu() {
    // A file where the folder should be: no one can write there, root
    // included.
    WriteFile(folders_->Path(u"state/tintora"_s), "in the way");
    fixture::MainWindow window;
    Form1->ColorsInOut->TakeText(u"steelblue"_s, TColorPassage::Paste);
    QMenu* recent = fixture::OpenSwatchSubmenu(u"RecentColorsMenu"_s);
    QVERIFY(recent);
    // The colour is still there for this run.
    QCOMPARE(ColorEntries(recent), QStringList{u"#4682B4 SteelBlue"_s});
    QTRY_VERIFY(recent->actions().at(0)->text().contains(u"only while the program runs"_s));
    QVERIFY(!recent->actions().at(0)->isEnabled());
}

void TestColorMenus::aWriteUnderWayWhenTheWindowEndsIsFinished() {
    // A damaged file: the write that moves it aside has a notice to tell.
    WriteFile(folders_->HistoryPath(), "tintora history 1\n#4682B4\nnot a colour\n");
    // Held as by another instance, until the window's menus are gone: the
    // write is still under way when the window ends.
    QLockFile other(folders_->HistoryPath() + u".lock"_s);
    QVERIFY(other.tryLock(0));
    {
        fixture::MainWindow window;
        QMenu* menu = fixture::OpenSwatchMenu();
        QVERIFY(menu);
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        Form1->ColorsInOut->TakeText(u"gold"_s, TColorPassage::Paste);
        connect(menu, &QObject::destroyed, this, [&other] { other.unlock(); });
    }
    QCOMPARE(ReadFile(folders_->HistoryPath()),
             QByteArray("tintora history 1\n#FFD700\n#4682B4\n"));
}

QTEST_MAIN(TestColorMenus)
#include "tst_colormemory.moc"
