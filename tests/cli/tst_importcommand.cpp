// tintora --import FILE as a script calls it: what it adds to the saved
// colours, each refused line as FILE:LINE: reason, and the status that
// tells all read (0), some refused (1) and nothing readable (2).

#include "cli/ImportCommand.h"
#include "model/ColorNameUnit.h"
#include "store/ColorStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Each row of imports_data describes one palette file, and imports() writes it to a fresh folder,
// runs the command on it and checks the status, both outputs and the store as read again from
// disk. The store starts with one colour, so a row shows both what is added and that the earlier
// colour stays.
class TestImportCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once, before the first row, so the rows share what it sets up.
    void initTestCase() { ColorNameUnit::Initialize(); }

    void imports_data() {
        QTest::addColumn<QByteArray>("file"); // null: no file there
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("errors"); // {file} for the file's path
        QTest::addColumn<QStringList>("saved");

        // The colour imports() saves beforehand, and so the whole store after a run that adds
        // nothing.
        const QStringList before{u"#FFD700 Sun"_s};
        // "#ffd700 Sun" is in the store already and is not added again, but gold is added: the
        // same colour under another name is an entry of its own. The empty line is not counted as
        // refused.
        QTest::newRow("all read") << QByteArray("steelblue Sky\n#ffd700 Sun\n\ngold\n") << 0
                                  << QString()
                                  << QStringList{u"#FFD700 Sun"_s, u"#4682B4 Sky"_s,
                                                 u"#FFD700 Gold"_s};
        QTest::newRow("some lines refused")
            << QByteArray("GIMP Palette\n70 130 180 Sky\n1 2\n255 0 0 Red\n") << 1
            << u"{file}:3: not a palette entry: red, green and blue from 0 to 255, then a name\n"_s
            << QStringList{u"#FFD700 Sun"_s, u"#4682B4 Sky"_s, u"#FF0000 Red"_s};
        // The literal is split because a hex escape takes in as many hex digits as follow: "\x7fd"
        // would be one escape, not DEL and a d.
        QTest::newRow("a reason's control characters")
            << QByteArray("re\x7f"
                          "d\n")
            << 1 << u"{file}:1: holds control characters\n"_s << before;
        QTest::newRow("no file") << QByteArray() << 2
                                 << u"tintora: cannot import {file}: no such file\n"_s << before;
        // The length is given because the third byte is zero, where a length found by scanning
        // would stop at 2.
        QTest::newRow("random bytes")
            << QByteArray("\xff\xfe\x00\x01", 4) << 2
            << u"tintora: cannot import {file}: not UTF-8 text\n"_s << before;
        QByteArray many;
        // Three lines over the limit, so the last message counts 3. The status is 1 although
        // nothing is added.
        for (int i = 0; i < MostToldRefusals + 3; ++i)
            many += "nonsense\n";
        QString told;
        for (int i = 1; i <= MostToldRefusals; ++i)
            told += u"{file}:%1: 'nonsense' is not a CSS colour name\n"_s.arg(i);
        QTest::newRow("many refused")
            << many << 1 << told + u"tintora: {file}: 3 more lines refused\n"_s << before;
    }
    void imports() {
        QFETCH(QByteArray, file);
        QFETCH(int, status);
        QFETCH(QString, errors);
        QFETCH(QStringList, saved);
        QTemporaryDir folder;
        const QString savedPath = folder.filePath(u"colours.txt"_s);
        // This store object is gone at the end of the statement, so the command meets the colour
        // through the file alone.
        QVERIFY(TSavedColors(savedPath).Add({0xFF, 0xD7, 0x00}, u"Sun"_s));
        const QString path = folder.filePath(u"palette"_s);
        if (!file.isNull()) {
            // The file is closed at the end of this block, which puts its bytes on disk before the
            // command reads them.
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file);
        }
        QString printed;
        QString told;
        int result = 0;
        {
            TCommandOutput output(&printed, &told);
            result = RunImportCommand(path, savedPath, output);
        }
        QCOMPARE(result, status);
        QCOMPARE(printed, QString());
        QCOMPARE(told, QString(errors).replace(u"{file}"_s, path));
        QStringList lines;
        // A new store object, so the lines compared are those read back from the file.
        const TSavedColors after(savedPath);
        for (const TNamedColor& color : after.Colors())
            lines << CodeOf(color.Color) + u' ' + color.Name;
        QCOMPARE(lines, saved);
    }
};

QTEST_GUILESS_MAIN(TestImportCommand)
#include "tst_importcommand.moc"
