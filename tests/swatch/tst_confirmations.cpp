// What the program tells a screen reader once an action is done that shows
// nothing of itself, on the real main window: the entries of the result
// swatch's menu, chosen from the keyboard, and a channel edit that takes
// another number than the one typed. Each test has folders of its own for
// the settings and the kept colours.

#include "Announcements.h"
#include "KeptFolders.h"
#include "MainWindowFixture.h"
#include "ModalDialogs.h"
#include "SwatchMenu.h"
#include "UserInput.h"
#include "model/IntegerText.h"
#include "store/BackgroundSetting.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using fixture::WriteFile;

TEdit* ChannelEdit(const QString& name) {
    return Form1->findChild<TEdit*>(name);
}

} // namespace

class TestConfirmations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void menuEntriesSayWhatTheyDid_data();
    void menuEntriesSayWhatTheyDid();
    void channelEditsSayWhatTheyTook_data();
    void channelEditsSayWhatTheyTook();

private:
    fixture::KeptFoldersOfEachTest folders_;
};

void TestConfirmations::init() {
    QVERIFY(folders_.Renew());
}

void TestConfirmations::cleanup() {
    folders_.Remove();
}

void TestConfirmations::menuEntriesSayWhatTheyDid_data() {
    QTest::addColumn<QByteArray>("background");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QByteArray>("history");
    // The way to the entry: submenus first, each by a part of its text.
    QTest::addColumn<QStringList>("path");
    // What the dialog the entry opens is given: a name to save under, or
    // the file to export to.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("said");

    const QByteArray none;
    const QByteArray twoSaved = "tintora colours 1\n#4682B4 Sky at dusk\n#FFD700 Gold\n";
    QTest::addRow("use as background")
        << none << none << none << QStringList{u"Use as background"_s} << QString()
        << u"Background #4682B4"_s;
    QTest::addRow("swap") << QByteArray("background=#FFD700\n") << none << none
                          << QStringList{u"Swap text and background"_s} << QString()
                          << u"Swapped: text #FFD700, background #4682B4"_s;
    QTest::addRow("save under the name offered")
        << none << none << none << QStringList{u"Saved colours"_s, u"Save colour"_s}
        << u"<offered>"_s << u"Saved SteelBlue"_s;
    // As the store keeps it: no spaces at either end.
    QTest::addRow("save under a name of one's own")
        << none << none << none << QStringList{u"Saved colours"_s, u"Save colour"_s}
        << u"  Sky & sea "_s << u"Saved Sky & sea"_s;
    QTest::addRow("save with the name emptied")
        << none << none << none << QStringList{u"Saved colours"_s, u"Save colour"_s} << QString()
        << u"Saved SteelBlue"_s;
    QTest::addRow("remove") << none << twoSaved << none
                            << QStringList{u"Saved colours"_s, u"Remove a saved colour"_s,
                                           u"#FFD700 Gold"_s}
                            << QString() << u"Removed Gold"_s;
    QTest::addRow("clear history")
        << none << none << QByteArray("tintora history 1\n#4682B4\n#FFD700\n")
        << QStringList{u"Recent colours"_s, u"Clear history"_s} << QString()
        << u"History cleared"_s;
    // The file's name alone: the folder is the one the user just chose.
    QTest::addRow("export") << none << twoSaved << none
                            << QStringList{u"Saved colours"_s, u"Export colours"_s}
                            << u"colours.css"_s << u"Exported 2 colours to colours.css"_s;
    QTest::addRow("export of one colour")
        << none << none << QByteArray("tintora history 1\n#4682B4\n")
        << QStringList{u"Saved colours"_s, u"Export colours"_s} << u"one.css"_s
        << u"Exported 1 colour to one.css"_s;
}

void TestConfirmations::menuEntriesSayWhatTheyDid() {
    QFETCH(QByteArray, background);
    QFETCH(QByteArray, saved);
    QFETCH(QByteArray, history);
    QFETCH(QStringList, path);
    QFETCH(QString, answer);
    QFETCH(QString, said);
    if (!background.isEmpty())
        WriteFile(SettingsFilePath(), background);
    if (!saved.isEmpty())
        WriteFile(folders_->SavedPath(), saved);
    if (!history.isEmpty())
        WriteFile(folders_->HistoryPath(), history);
    fixture::MainWindow window;
    Form1->BringColorIn({0x46, 0x82, 0xB4});
    if (path.constLast() == u"Save colour"_s)
        fixture::WhenOpen<QInputDialog>([answer](QInputDialog* dialog) {
            if (answer != u"<offered>"_s)
                dialog->setTextValue(answer);
            dialog->accept();
        });
    if (path.constLast() == u"Export colours"_s)
        fixture::WhenOpen<QFileDialog>([answer, this](QFileDialog* dialog) {
            dialog->selectFile(folders_->Path(answer));
            // QFileDialog makes its accept() protected; QDialog's reaches it.
            static_cast<QDialog*>(dialog)->accept();
        });
    fixture::Announcements announcements;

    QMenu* menu = fixture::OpenSwatchSubmenuByKeyboard(path.first(path.size() - 1));
    QVERIFY2(menu, qPrintable(path.join(u" > "_s)));
    QVERIFY2(fixture::ArrowTo(menu, path.constLast()), qPrintable(fixture::ActiveText(menu)));
    QTest::keyClick(menu, Qt::Key_Return);
    // Once, and as soon as the action is taken: the files are written aside.
    QTRY_COMPARE(announcements.Said(), QStringList{said});
    QTRY_VERIFY(!Form1->SwatchReport->Menu()->isVisible());
    QCOMPARE(announcements.Said(), QStringList{said});
}

void TestConfirmations::channelEditsSayWhatTheyTook_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QStringList>("said");

    QTest::addRow("more than 255") << u"RedEdit"_s << 100 << u"300"_s << u"255"_s
                                   << QStringList{u"Red 255: 300 is more than 255"_s};
    // The slider does not move; the edit is put right all the same.
    QTest::addRow("more than 255, at 255") << u"RedEdit"_s << 255 << u"300"_s << u"255"_s
                                           << QStringList{u"Red 255: 300 is more than 255"_s};
    QTest::addRow("less than 0") << u"BlueEdit"_s << 100 << u"-5"_s << u"0"_s
                                 << QStringList{u"Blue 0: -5 is less than 0"_s};
    QTest::addRow("letters") << u"GrnEdit"_s << 100 << u"abc"_s << u"255"_s
                             << QStringList{u"Green 255: abc is not a number from 0 to 255"_s};
    QTest::addRow("letters, at 255")
        << u"GrnEdit"_s << 255 << u"abc"_s << u"255"_s
        << QStringList{u"Green 255: abc is not a number from 0 to 255"_s};
    // Beyond what the conversion reads at all.
    QTest::addRow("far too large")
        << u"RedEdit"_s << 100 << u"99999999999"_s << u"255"_s
        << QStringList{u"Red 255: 99999999999 is not a number from 0 to 255"_s};
    QTest::addRow("emptied") << u"RedEdit"_s << 100 << QString() << u"255"_s
                             << QStringList{u"Red 255: no number"_s};
    // Another form of the number typed is taken as it is meant.
    QTest::addRow("leading zero") << u"RedEdit"_s << 100 << u"07"_s << u"7"_s << QStringList();
    QTest::addRow("hexadecimal") << u"BlueEdit"_s << 100 << u"0x10"_s << u"16"_s << QStringList();
    QTest::addRow("in range") << u"RedEdit"_s << 100 << u"128"_s << u"128"_s << QStringList();
}

void TestConfirmations::channelEditsSayWhatTheyTook() {
    QFETCH(QString, edit);
    QFETCH(int, position);
    QFETCH(QString, typed);
    QFETCH(QString, taken);
    QFETCH(QStringList, said);
    fixture::MainWindow window;
    TEdit* channel = ChannelEdit(edit);
    QVERIFY(channel);
    channel->SetText(IntegerToText(position));
    channel->setFocus();
    fixture::Announcements announcements;

    fixture::ReplaceTextByKeys(channel, typed);
    QCOMPARE(channel->Text(), taken);
    QCOMPARE(announcements.Said(), said);
}

QTEST_MAIN(TestConfirmations)
#include "tst_confirmations.moc"
