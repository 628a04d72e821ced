// tintora --export FORMAT as a style sheet's build or a drawing program's
// user calls it: which of the kept files it prints, the line it gives for
// a file it cannot read whole, and that it leaves every file as it was.

#include "cli/ExportCommand.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Where a kept file stands: nowhere when the text is null, a folder in its
// place for this text, otherwise a file holding it.
const QByteArray FolderInPlace = "(a folder)";

const QByteArray Saved = "tintora colours 1\n#4682B4 Sky at dusk\n#FFD700\n";
const QByteArray History = "tintora history 1\n#123456\n#ABCDEF\n";

const QString SavedCss = u":root {\n  --sky-at-dusk: #4682b4;\n  --gold: #ffd700;\n}\n"_s;
const QString HistoryCss =
    u":root {\n  --midnightblue: #123456;\n  --lightsteelblue: #abcdef;\n}\n"_s;

void Place(const QString& path, const QByteArray& text) {
    if (text.isNull())
        return;
    if (text == FolderInPlace) {
        QVERIFY(QDir().mkpath(path));
        return;
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(text), text.size());
}

// What stands at path, as Place put it there.
QByteArray Found(const QString& path) {
    if (QFileInfo(path).isDir())
        return FolderInPlace;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

class TestExportCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exports_data();
    void exports();
};

void TestExportCommand::exports_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QByteArray>("history");
    QTest::addColumn<QString>("output");
    // {saved} and {history} stand for the files' paths.
    QTest::addColumn<QString>("errors");
    QTest::addColumn<int>("status");

    const QByteArray none;
    QTest::newRow("the saved colours, a colour with no name under its CSS name")
        << u"css"_s << Saved << History << SavedCss << QString() << Exit::Done;
    QTest::newRow("the format in any letter case")
        << u"GPL"_s << Saved << none
        << u"GIMP Palette\nName: Tintora\nColumns: 0\n#\n"
           u" 70 130 180\tSky at dusk\n255 215   0\tGold\n"_s
        << QString() << Exit::Done;
    QTest::newRow("the history where nothing is saved")
        << u"json"_s << none << "tintora history 1\n#123456\n"_ba
        << u"[\n    {\n        \"hex\": \"#123456\",\n        \"name\": \"MidnightBlue\"\n    }\n]\n"_s
        << QString() << Exit::Done;
    QTest::newRow("a saved file with no colours in it")
        << u"css"_s << "tintora colours 1\n"_ba << History << HistoryCss << QString() << Exit::Done;
    QTest::newRow("nothing kept") << u"json"_s << none << none << u"[\n]\n"_s << QString()
                                  << Exit::Done;

    // A file read in part is no error: what could be read is printed, as
    // the window would show it.
    QTest::newRow("a saved file read in part")
        << u"css"_s << "tintora colours 1\n#4682B4 Sky\nnot a colour\n"_ba << History
        << u":root {\n  --sky: #4682b4;\n}\n"_s
        << u"tintora: {saved} could not be read (line 3 is not a colour); the colours that "
           u"could be read are printed (1)\n"_s
        << Exit::Done;
    QTest::newRow("a saved file of which nothing could be read gives the history")
        << u"css"_s << "tintora colours 1\nnot a colour\n"_ba << History << HistoryCss
        << u"tintora: {saved} could not be read (line 2 is not a colour); the colours that "
           u"could be read are printed (0)\n"_s
        << Exit::Done;
    QTest::newRow("a saved file from a later version gives the history")
        << u"css"_s << "tintora colours 9\n#4682B4 Sky\n"_ba << History << HistoryCss
        << u"tintora: {saved} could not be read (it is in version 9 of the format, from a later "
           u"version of the program); the colours that could be read are printed (0)\n"_s
        << Exit::Done;
    QTest::newRow("a folder in the saved file's place gives the history")
        << u"css"_s << FolderInPlace << History << HistoryCss
        << u"tintora: cannot read {saved}: a folder is in its place\n"_s << Exit::Done;
    QTest::newRow("both files damaged, a line for each")
        << u"css"_s << "tintora colours 1\nnot a colour\n"_ba
        << "tintora history 1\n#123456\n#12345\n"_ba
        << u":root {\n  --midnightblue: #123456;\n}\n"_s
        << u"tintora: {saved} could not be read (line 2 is not a colour); the colours that "
           u"could be read are printed (0)\n"
           u"tintora: {history} could not be read (line 3 is not a colour); the colours that "
           u"could be read are printed (1)\n"_s
        << Exit::Done;

    // An unknown format is found before any file is read: a damaged one
    // gives no line of its own.
    QTest::newRow("an unknown format")
        << u"cmyk"_s << "tintora colours 1\nnot a colour\n"_ba << History << QString()
        << u"tintora: unknown export format \"cmyk\"; use one of css, gpl, json, tailwind, scss, tokens\n"_s
        << Exit::Error;
    QTest::newRow("a long unknown format is cut short")
        << QString(200, u'x') << Saved << History << QString()
        << u"tintora: unknown export format \""_s + QString(60, u'x') +
               u"\"; use one of css, gpl, json, tailwind, scss, tokens\n"_s
        << Exit::Error;
    QTest::newRow("an unknown format's control characters are shown as '?'")
        << u"c\u001bs\ns"_s << Saved << History << QString()
        << u"tintora: unknown export format \"c?s?s\"; use one of css, gpl, json, tailwind, scss, tokens\n"_s
        << Exit::Error;
}

void TestExportCommand::exports() {
    QFETCH(QString, format);
    QFETCH(QByteArray, saved);
    QFETCH(QByteArray, history);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    QFETCH(int, status);

    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const TKeptColorPaths paths{folder.filePath(u"colours.txt"_s),
                                folder.filePath(u"history.txt"_s)};
    Place(paths.Saved, saved);
    Place(paths.History, history);

    QString printed;
    QString told;
    {
        TCommandOutput out(&printed, &told);
        QCOMPARE(RunExportCommand(format, paths, out), status);
    }
    QCOMPARE(printed, output);
    QCOMPARE(
        told,
        QString(errors).replace(u"{saved}"_s, paths.Saved).replace(u"{history}"_s, paths.History));
    // Only read: a damaged file stays as it is for the window to mend, and
    // nothing is written beside it.
    QCOMPARE(Found(paths.Saved), saved);
    QCOMPARE(Found(paths.History), history);
    QStringList placed;
    if (!saved.isNull())
        placed << u"colours.txt"_s;
    if (!history.isNull())
        placed << u"history.txt"_s;
    QCOMPARE(QDir(folder.path())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
             placed);
}

QTEST_GUILESS_MAIN(TestExportCommand)
#include "tst_exportcommand.moc"
