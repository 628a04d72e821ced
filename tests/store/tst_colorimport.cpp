// Colours brought in from the files other programs write: what each kind of
// file gives and which lines it refuses, that an export comes back as the
// same saved colours, and that no file (random bytes, one far too large, a
// line of megabytes, JSON nested thousands deep) hangs or crashes the
// reading.

#include "model/ColorNameUnit.h"
#include "store/ColorExport.h"
#include "store/ColorImport.h"
#include "store/ColorStore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Feeds texts and files to ReadImportText and ReadImportFile and checks what comes back. A reading
// has two levels of failure: Read is false with a Problem when the whole input is turned down,
// while a single bad line only adds to Refused and the rest is still taken. The round trip goes
// from ExportText through a file into TSavedColors and compares the store with what was saved.
// Random input comes from fixed seeds, so a failing round can be run again. Declaring the
// metatypes lets colour lists and formats be used as data columns.
Q_DECLARE_METATYPE(std::vector<TNamedColor>)
Q_DECLARE_METATYPE(TExportFormat)

char* toString(const std::vector<TNamedColor>& colors) {
    // QCOMPARE calls this to print two lists that differ. The text must come from qstrdup, because
    // Qt Test frees it with delete[].
    QStringList lines;
    for (const TNamedColor& color : colors)
        lines << CodeOf(color.Color) + u' ' + color.Name;
    return qstrdup(qPrintable(lines.join(u", "_s)));
}

namespace {

constexpr TRgb SteelBlue{0x46, 0x82, 0xB4};
constexpr TRgb Gold{0xFF, 0xD7, 0x00};

// Puts the refused line numbers into one string, such as "7 8", so one comparison covers which
// lines, how many and in what order. No refusals give an empty string.
QString Refusals(const TImportReading& reading) {
    QStringList lines;
    for (const TImportRefusal& refusal : reading.Refused)
        lines << QString::number(refusal.Line);
    return lines.join(u' ');
}

} // namespace

class TestColorImport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, ahead of all reading of colour names.
    void initTestCase() { ColorNameUnit::Initialize(); }

    void readsEachKind_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<std::vector<TNamedColor>>("colors");
        QTest::addColumn<QString>("refused"); // the lines, in order

        // Lines count from 1 with the header included, so the colours stand on 5 and 6 and the
        // refusals are 7, where 256 is out of range, and 8, which has two numbers. A colour
        // without a name is taken with an empty one.
        QTest::newRow("a GIMP palette")
            << QByteArray("GIMP Palette\r\nName: Mine\r\nColumns: 4\r\n# a comment\r\n"
                          " 70 130 180\tSky at dusk\r\n255 215   0\r\n256 0 0 Too red\r\n"
                          "1 2\r\n")
            << std::vector<TNamedColor>{{SteelBlue, u"Sky at dusk"_s}, {Gold, u""_s}} << u"7 8"_s;
        QTest::newRow("a style sheet")
            << QByteArray(":root {\n  --sky: #4682b4; /* a --comment: red; */\n  --gap: 4px;\n"
                          "  $not-here: 1;\n}\na:hover { color: GOLD !important;\n"
                          "  background-color: var(--sky); }\n@media (color) { b { fill: red } }\n")
            << std::vector<TNamedColor>{{SteelBlue, u"sky"_s}, {Gold, u""_s}} << u"7"_s;
        // The map is neither read nor refused, so the #fff inside it does not appear.
        QTest::newRow("SCSS variables") << QByteArray("$sky: #4682b4;\n$map: (50: #fff);\n")
                                        << std::vector<TNamedColor>{{SteelBlue, u"sky"_s}} << u""_s;
        // An entry without a hex and one whose hex is no colour are refused by the line they stand
        // on. Members the reader has no use for, whatever their type, do no harm.
        QTest::newRow("the program's JSON")
            << QByteArray("[{\"hex\": \"#4682b4\", \"name\": \"Sky \\u00e0 l'aube\"},\n"
                          " {\"name\": \"no hex\"},\n {\"hex\": \"#ffd700\", \"n\": -12.5e3, "
                          "\"on\": [true, null]},\n"
                          " {\"hex\": \"blau\", \"name\": \"x\"}]")
            << std::vector<TNamedColor>{{SteelBlue, u"Sky à l'aube"_s}, {Gold, u""_s}} << u"2 4"_s;
        QTest::newRow("design tokens, nested")
            << QByteArray("{\n \"brand\": {\n  \"$type\": \"color\",\n  \"blue\": {\n"
                          "   \"500\": {\"$value\": \"#4682b4\"},\n"
                          "   \"600\": {\"$value\": \"nope\"}\n  },\n"
                          "  \"gold\": {\"$value\": {\"colorSpace\": \"srgb\", \"hex\": "
                          "\"#ffd700\"}}\n },\n"
                          " \"space\": {\"$type\": \"dimension\", \"s\": {\"$value\": \"4px\"}},\n"
                          " \"$description\": \"passed over\"\n}\n")
            << std::vector<TNamedColor>{{SteelBlue, u"brand-blue-500"_s}, {Gold, u"brand-gold"_s}}
            << u"6"_s;
        // The byte order mark is skipped, an empty line is not a refusal but still counts, and the
        // 50% alpha is dropped, leaving plain Gold. All that follows the colour is the name, comma
        // included.
        QTest::newRow("plain text")
            << QByteArray("\xEF\xBB\xBFsteelblue Sky at dusk\n\nrgb(255 215 0 / 50%) Gold, "
                          "half\nnot a colour\n#4682b4x\n  oklch(0.5 0.1 20\n")
            << std::vector<TNamedColor>{{SteelBlue, u"Sky at dusk"_s}, {Gold, u"Gold, half"_s}}
            << u"4 5 6"_s;
        // One character over LongestColorLine refuses that line alone, and the lines after it are
        // still read. The \x01 escape ends before "name" because n is not a hex digit; a letter
        // from a to f there would be taken into it.
        QTest::newRow("a line too long and one with a control")
            << (QByteArray("gold\n") + QByteArray(LongestColorLine + 1, 'x') +
                "\nsteelblue A\x01name\n#4682b4\n")
            << std::vector<TNamedColor>{{Gold, u""_s}, {SteelBlue, u""_s}} << u"2 3"_s;
    }
    void readsEachKind() {
        QFETCH(QByteArray, text);
        QFETCH(std::vector<TNamedColor>, colors);
        QFETCH(QString, refused);
        const TImportReading reading = ReadImportText(text);
        // Read stays true although lines were refused, so the refusals have to be checked
        // separately.
        QVERIFY2(reading.Read, qPrintable(reading.Problem));
        QCOMPARE(reading.Colors, colors);
        QCOMPARE(Refusals(reading), refused);
        for (const TImportRefusal& refusal : reading.Refused)
            QVERIFY(!refusal.Reason.isEmpty());
    }

    // An export read into an empty store gives the same saved colours, in
    // the same order; the formats that make the names identifiers do so
    // for names that are identifiers already.
    void exportComesBack_data() {
        // JSON and GIMP palettes carry a name as it is, so those rows use quotes, a backslash and
        // an emoji. The other three would rewrite such a name, and it could not come back equal.
        QTest::addColumn<TExportFormat>("format");
        QTest::addColumn<bool>("anyName");
        QTest::newRow("json") << TExportFormat::Json << true;
        QTest::newRow("gpl") << TExportFormat::Gpl << true;
        QTest::newRow("css") << TExportFormat::Css << false;
        QTest::newRow("scss") << TExportFormat::Scss << false;
        QTest::newRow("tokens") << TExportFormat::Tokens << false;
    }
    void exportComesBack() {
        QFETCH(TExportFormat, format);
        QFETCH(bool, anyName);
        std::vector<TNamedColor> saved;
        // A fixed seed gives the same 300 colours on each run.
        QRandomGenerator random(7);
        for (int i = 0; i < 300; ++i) {
            const TRgb color{std::uint8_t(random.bounded(256)), std::uint8_t(random.bounded(256)),
                             std::uint8_t(random.bounded(256))};
            const QString name =
                anyName ? u"Colour n°%1: «%2» \"quoted\" \\ 🎨"_s.arg(i).arg(CodeOf(color))
                        : u"brand-%1"_s.arg(i);
            saved.push_back({color, name});
        }
        // The first colour under a second name is a separate entry: the store tells entries apart
        // by colour and name together. That makes 301 saved.
        saved.push_back({saved.front().Color, u"again"_s});
        std::vector<TNamedColor> written = saved;
        // The same colour and name twice comes back once; a style sheet's
        // names are told apart ("brand-0-2") instead.
        if (anyName)
            written.push_back(saved.front());
        QTemporaryDir folder;
        const QString exported = folder.filePath(u"exported"_s);
        QFile file(exported);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ExportText(written, format).toUtf8());
        // Closing writes out what is still buffered; the reader opens the same path on its own and
        // could otherwise find the file short.
        file.close();

        TSavedColors store(folder.filePath(u"colours.txt"_s));
        const TImportReading reading = ReadImportFile(exported);
        QVERIFY2(reading.Read, qPrintable(reading.Problem));
        QCOMPARE(Refusals(reading), QString());
        // The result counts colours left out for want of room. The repeated entry is dropped
        // without being counted, so 302 written entries still give 0.
        QCOMPARE(store.AddAll(reading.Colors), 0);
        QCOMPARE(store.Colors(), saved);
        // Again: nothing twice.
        QCOMPARE(store.AddAll(ReadImportFile(exported).Colors), 0);
        QCOMPARE(store.Colors(), saved);
        // A second store on the same path shows that the colours reached the disk and not just the
        // first object.
        QCOMPARE(TSavedColors(folder.filePath(u"colours.txt"_s)).Colors(), saved);
    }

    // The saved colours stay where they were, the new ones after them, no
    // more than the store holds.
    void addsAfterTheSavedOnes() {
        QTemporaryDir folder;
        TSavedColors store(folder.filePath(u"colours.txt"_s));
        QVERIFY(store.Add(Gold, u"Sun"_s));
        QVERIFY(store.Add(SteelBlue, u"Sky"_s));
        std::vector<TNamedColor> many;
        // Red and green hold i in base 256, so no two of these colours are equal: 300 becomes 44 1
        // 9.
        for (int i = 0; i < MostSavedColors + 5; ++i)
            many.push_back({{std::uint8_t(i % 256), std::uint8_t(i / 256), 9}, u"n%1"_s.arg(i)});
        // Already saved, so it must take no room and not be counted. It also shifts the list by
        // one, which is why n0 is many[1] below.
        many.insert(many.begin(), {SteelBlue, u"Sky"_s});
        // Two places are taken, which leaves MostSavedColors - 2 for MostSavedColors + 5 new
        // colours: 7 do not fit.
        QCOMPARE(store.AddAll(many), 7);
        QCOMPARE(int(store.Colors().size()), MostSavedColors);
        QCOMPARE(store.Colors()[0], (TNamedColor{Gold, u"Sun"_s}));
        QCOMPARE(store.Colors()[1], (TNamedColor{SteelBlue, u"Sky"_s}));
        QCOMPARE(store.Colors()[2], (TNamedColor{many[1].Color, u"n0"_s}));
    }

    void hostileFiles_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("read");
        // The brackets balance, so this is valid JSON and the depth is the only ground for turning
        // it down.
        QTest::newRow("JSON nested 10,000 deep in arrays")
            << QByteArray(10000, '[') + QByteArray(10000, ']') << false;
        // Built as text so that the nesting is closed properly and ends in a real colour, which
        // must still not be read.
        QByteArray objects;
        for (int i = 0; i < 10000; ++i)
            objects += "{\"a\":";
        objects += "{\"$value\": \"red\"}" + QByteArray(10000, '}');
        QTest::newRow("JSON nested 10,000 deep in groups") << objects << false;
        QTest::newRow("JSON left open") << QByteArray("{\"a\": {\"$value\": \"red") << false;
        // Each array is valid alone; a second value after the first spoils the whole text.
        QTest::newRow("JSON with more after it") << QByteArray("[] []") << false;
        QTest::newRow("not UTF-8") << QByteArray("red\n\xff\xfe\n") << false;
        // Turned down as a whole, unlike the overlong line in readsEachKind, which costs only
        // itself.
        QTest::newRow("a 10 MB line") << QByteArray(10 << 20, 'a') << false;
        // Line breaks alone, so nothing but the size can be the reason.
        QTest::newRow("one byte too many") << QByteArray(LargestImport + 1, '\n') << false;
        // "red" and its line break are four bytes, so this fills the limit without passing it. It
        // is read, and the cap on the number of colours is what gets tested.
        QTest::newRow("as large as may be, all refused")
            << QByteArray("red\n").repeated(LargestImport / 4) << true;
        // Faults inside a style sheet or plain text do not fail the reading, so this row and the
        // next expect true.
        QTest::newRow("a comment that never ends") << QByteArray("a { color: red; /* ") << true;
        QTest::newRow("an unclosed colour function") << QByteArray("rgb(").repeated(200) << true;
    }
    void hostileFiles() {
        QFETCH(QByteArray, text);
        QFETCH(bool, read);
        const TImportReading reading = ReadImportText(text);
        QCOMPARE(reading.Read, read);
        QVERIFY(read || !reading.Problem.isEmpty());
        // The limit is kept by the reading itself, before any store is involved.
        QVERIFY(int(reading.Colors.size()) <= MostSavedColors);
    }

    // Random bytes, and valid files with random bytes changed: a reading,
    // never a crash, whatever they hold.
    void randomBytes() {
        QRandomGenerator random(11);
        const QByteArray samples[] = {
            "GIMP Palette\n70 130 180 Sky\n",
            "[{\"hex\": \"#4682b4\", \"name\": \"Sky\"}]",
            "{\"a\": {\"$type\": \"color\", \"b\": {\"$value\": \"#4682b4\"}}}",
            ":root { --a: rgb(1 2 3); }\nb { color: red }",
            "oklch(0.5 0.1 20) Name\nsteelblue\n",
        };
        // Every third round is pure noise, 1000 in all; the other 2000 damage a valid sample,
        // which gets further into the reader for its kind.
        for (int round = 0; round < 3000; ++round) {
            QByteArray text;
            if (round % 3 == 0) {
                // The upper bound is excluded, so the length runs from 1 to 399 and the text is
                // never empty.
                text.resize(random.bounded(1, 400));
                for (char& c : text)
                    c = char(random.bounded(256));
            } else {
                // Assigned as a copy, so the changes below leave the sample whole for later
                // rounds.
                text = samples[random.bounded(int(std::size(samples)))];
                // Changes one to three bytes, possibly the same one twice.
                for (int n = random.bounded(1, 4); n > 0; --n)
                    text[random.bounded(int(text.size()))] = char(random.bounded(256));
            }
            const TImportReading reading = ReadImportText(text);
            // What was read is left open, since a changed byte may still give a valid colour; a
            // failed reading must say why.
            QVERIFY(reading.Read || !reading.Problem.isEmpty());
        }
    }

    // A file far larger than any palette is refused without being read to
    // its end, and what is not a regular file is not opened at all.
    void largeAndOddFiles() {
        QTemporaryDir folder;
        const QString large = folder.filePath(u"large.txt"_s);
        QFile file(large);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Sets the length to 100 MiB without writing that much data from here.
        QVERIFY(file.resize(qint64(100) << 20));
        file.close();
        TImportReading reading = ReadImportFile(large);
        QVERIFY(!reading.Read);
        // The wording is checked so that the refusal is known to be about size and not about the
        // content.
        QVERIFY2(reading.Problem.startsWith(u"larger than"_s), qPrintable(reading.Problem));
        // A folder and then a path with nothing there: both must come back as failed readings.
        reading = ReadImportFile(folder.path());
        QVERIFY(!reading.Read);
        reading = ReadImportFile(folder.filePath(u"missing"_s));
        QVERIFY(!reading.Read);
    }
};

QTEST_GUILESS_MAIN(TestColorImport)
#include "tst_colorimport.moc"
