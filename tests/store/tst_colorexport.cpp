// The remembered colours written out for a style sheet, a drawing program
// or a script, and read back by each one's own rules.

#include "model/ColorNameUnit.h"
#include "model/CssColorText.h"
#include "store/ColorExport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

// Runs the colour exporters over fixed colours and checks their text, partly against exact strings
// and partly by parsing it again. ReadGpl and ScalePairs are small readers that give an empty
// result for text they cannot follow, so a broken export shows up as a wrong count in the test
// that called them. The tests lean on the order of Fixture: entry i of an export is compared with
// colour i. The scale tests do the same with the steps of LightnessScale, once against a table of
// values read elsewhere. Declaring the metatype lets a format travel through a data column to
// QFETCH.
Q_DECLARE_METATYPE(TExportFormat)

namespace {

// 70 130 180 in decimal, the form the palette test looks for, and #4682b4 in the style sheets.
constexpr TRgb SteelBlue{0x46, 0x82, 0xB4};
constexpr TRgb Gold{0xFF, 0xD7, 0x00};
constexpr TRgb Black{0, 0, 0};

// Names as a user may type them, and the same name twice.
const std::vector<TNamedColor> Fixture{
    {SteelBlue, u"SteelBlue"_s},
    {Gold, u"  Sun at noon! "_s},
    {Black, u"Steel blue"_s},
    {{1, 2, 3}, u"steel-blue"_s},
    {{250, 128, 114}, u"Gelb – jaune 金"_s},
    {{10, 20, 30}, u""_s},
    {{11, 21, 31}, u"!!!"_s},
    {{12, 22, 32}, u"42"_s},
    {{13, 23, 33}, u"zero\u200bwidth\tand\nbreak"_s},
    {{14, 24, 34}, u"Café 🎨 palette"_s},
};

// "GIMP Palette", then optional "Name:" and "Columns:" lines and '#'
// comments, then "R G B name" a line: how the drawing programs read one.
std::vector<TNamedColor> ReadGpl(const QString& text) {
    // Splitting keeps empty parts, so even an empty text gives one line and takeFirst has
    // something to take.
    QStringList lines = text.split(u'\n');
    std::vector<TNamedColor> colors;
    if (lines.takeFirst() != u"GIMP Palette"_s)
        return colors;
    // Needs white space after the third number, so a colour line that ends right after it does not
    // match. The run before the last group is greedy, which keeps the separating tab out of the
    // name.
    static const QRegularExpression entry(uR"(^\s*(\d+)\s+(\d+)\s+(\d+)\s+(.*)$)"_s);
    for (const QString& line : lines) {
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u"Name:"_s) ||
            line.startsWith(u"Columns:"_s))
            continue;
        const QRegularExpressionMatch match = entry.match(line);
        // One unreadable line empties the whole result, so the callers' size check fails instead
        // of passing on the lines that did parse.
        if (!match.hasMatch())
            return {};
        colors.push_back(
            {{std::uint8_t(match.captured(1).toInt()), std::uint8_t(match.captured(2).toInt()),
              std::uint8_t(match.captured(3).toInt())},
             match.captured(4)});
    }
    return colors;
}

// The [key, value] pairs of an export of a scale named "brand", read by the
// file's own structure; empty where the text is not that kind of file
// throughout.
QList<QStringList> ScalePairs(const QString& text, TExportFormat format) {
    // Tokens go through the JSON parser, the three text formats through an opening line, a closing
    // line and one pattern for each line between. Each path gives up with an empty list at the
    // first thing out of place.
    QList<QStringList> pairs;
    if (format == TExportFormat::Tokens) {
        QJsonParseError error;
        // Besides valid JSON, the top level must hold the one group "brand" and nothing beside it.
        const QJsonDocument json = QJsonDocument::fromJson(text.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError ||
            json.object().keys() != QStringList{u"brand"_s})
            return {};
        const QJsonObject group = json.object().value(u"brand"_s).toObject();
        // The steps in the order written, which QJsonObject does not keep.
        static const QRegularExpression key(uR"re(^    "(\d+)": )re"_s,
                                            QRegularExpression::MultilineOption);
        // The text gives the order and the parsed group gives the values. The pattern wants
        // exactly four spaces before the quoted digits, the depth of a step inside the group.
        for (QRegularExpressionMatchIterator it = key.globalMatch(text); it.hasNext();) {
            const QString step = it.next().captured(1);
            const QJsonObject token = group.value(step).toObject();
            // The type is looked up on the step itself, so a "$type" set once on the group would
            // not be enough here.
            if (token.value(u"$type"_s).toString() != u"color"_s)
                return {};
            pairs.append({step, token.value(u"$value"_s).toString()});
        }
        // A step the pattern missed, through another indent or a key that is not all digits, makes
        // the counts differ and empties the result.
        return pairs.size() == group.size() ? pairs : QList<QStringList>();
    }
    QStringList lines = text.split(u'\n');
    // A text that ends in a line break leaves an empty last part, which is taken off here; without
    // that final break the export is turned down.
    if (lines.takeLast() != QString())
        return {};
    // A scale in SCSS is one map named after the scale, unlike the separate variables that
    // ExportText writes for saved colours.
    const QString opening = format == TExportFormat::Css        ? u":root {"_s
                            : format == TExportFormat::Tailwind ? u"@theme {"_s
                                                                : u"$brand: ("_s;
    const QString closing = format == TExportFormat::Scss ? u");"_s : u"}"_s;
    // The order of these tests matters: takeFirst shortens the list, so it must be checked for
    // emptiness again before takeLast. A text of the opening line alone stops at that second
    // check.
    if (lines.isEmpty() || lines.takeFirst() != opening || lines.isEmpty() ||
        lines.takeLast() != closing)
        return {};
    // The key is all that follows the two dashes, the scale's name included, while the SCSS
    // pattern below captures the step number alone. The keys in the reference table have to be in
    // these same forms.
    static const QRegularExpression property(uR"(^  --([a-z0-9-]+): ([^;]+);$)"_s);
    static const QRegularExpression entry(uR"(^  (\d+): (#[0-9a-f]{6}),$)"_s);
    for (const QString& line : lines) {
        const QRegularExpressionMatch match =
            (format == TExportFormat::Scss ? entry : property).match(line);
        if (!match.hasMatch())
            return {};
        pairs.append({match.captured(1), match.captured(2)});
    }
    return pairs;
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data feeds rows to
// the one that shares its name.
class TestColorExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Called once before the first test, ahead of every export that has to find a name for a
    // colour.
    void initTestCase() { ColorNameUnit::Initialize(); }
    void cssCustomProperties();
    void gimpPaletteReadsBack();
    void jsonReadsBack();
    void historyWhereNothingIsSaved();
    void formatsByName();
    void newFormatsOfTheSavedColours_data();
    void newFormatsOfTheSavedColours();
    void scaleExportsReadBackByColorjs();
    void scaleAsPaletteAndJson();
};

// Shows how names become identifiers. "Steel blue" and "steel-blue" both turn into steel-blue, so
// the later one gets -2, while "SteelBlue" has no break in it and stays steelblue. The empty name
// and "!!!" leave nothing to use and become colour and colour-2. A zero-width space, a tab and a
// line break each part words like a blank.
void TestColorExport::cssCustomProperties() {
    const QString css = ExportText(Fixture, TExportFormat::Css);
    QCOMPARE(css, u":root {\n"
                  "  --steelblue: #4682b4;\n"
                  "  --sun-at-noon: #ffd700;\n"
                  "  --steel-blue: #000000;\n"
                  "  --steel-blue-2: #010203;\n"
                  "  --gelb-jaune-金: #fa8072;\n"
                  "  --colour: #0a141e;\n"
                  "  --colour-2: #0b151f;\n"
                  "  --42: #0c1620;\n"
                  "  --zero-width-and-break: #0d1721;\n"
                  "  --café-palette: #0e1822;\n"
                  "}\n"_s);

    // CSS Syntax: "--" and then ident code points only (letters, digits, '-',
    // '_' and anything beyond ASCII), each name once.
    static const QRegularExpression property(
        uR"(^  (--[a-zA-Z0-9_\-\x{80}-\x{10FFFF}]+): #[0-9a-f]{6};$)"_s);
    QStringList lines = css.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.takeFirst(), u":root {"_s);
    QCOMPARE(lines.takeLast(), u"}"_s);
    // A set drops repeats, so its size equals the number of lines only if no name occurs twice.
    QSet<QString> names;
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = property.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        names.insert(match.captured(1));
    }
    QCOMPARE(names.size(), lines.size());
}

void TestColorExport::gimpPaletteReadsBack() {
    const QString gpl = ExportText(Fixture, TExportFormat::Gpl);
    // Checked as exact text because ReadGpl takes any spacing: numbers are padded to three places,
    // and a tab stands before the name.
    QVERIFY(gpl.contains(u"\n 70 130 180\tSteelBlue\n"_s));
    const std::vector<TNamedColor> read = ReadGpl(gpl);
    // A failed QCOMPARE leaves the test, so the loop below never indexes past either list.
    QCOMPARE(read.size(), Fixture.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        QCOMPARE(read[i].Color, Fixture[i].Color);
        // One line each; an empty name stands as the code.
        const QString name = CleanColorName(Fixture[i].Name);
        // For the colour 10 20 30, saved without a name, the palette must show what CodeOf gives
        // for it. The others are compared with their cleaned names, since a raw line break would
        // cut an entry in two.
        QCOMPARE(read[i].Name, name.isEmpty() ? CodeOf(Fixture[i].Color) : name);
    }
}

void TestColorExport::jsonReadsBack() {
    QJsonParseError error;
    const QJsonDocument json =
        QJsonDocument::fromJson(ExportText(Fixture, TExportFormat::Json).toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray array = json.array();
    QCOMPARE(array.size(), qsizetype(Fixture.size()));
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonObject entry = array[i].toObject();
        // JSON keeps the name as typed, outer blanks and line break included, so it is compared
        // with the raw name and not the cleaned one.
        QCOMPARE(entry.value(u"name"_s).toString(), Fixture[i].Name);
        QCOMPARE(entry.value(u"hex"_s).toString(), CodeOf(Fixture[i].Color).toLower());
    }
}

void TestColorExport::historyWhereNothingIsSaved() {
    // The first colour is one step of green away from SteelBlue (0x83 against 0x82) and still
    // takes that name. Coming first it keeps the plain steelblue, and the exact match after it
    // becomes steelblue-2.
    const std::vector<TNamedColor> history{{{0x46, 0x83, 0xB4}, {}}, {SteelBlue, {}}};
    QCOMPARE(ExportText(ColorsToExport({}, history), TExportFormat::Css),
             u":root {\n  --steelblue: #4683b4;\n  --steelblue-2: #4682b4;\n}\n"_s);
    // With anything saved, the history is left out altogether, and a saved colour without a name
    // is given one.
    const std::vector<TNamedColor> saved{{Gold, u"Sun"_s}, {SteelBlue, {}}};
    QCOMPARE(ColorsToExport(saved, history),
             (std::vector<TNamedColor>{{Gold, u"Sun"_s}, {SteelBlue, u"SteelBlue"_s}}));
    // No colours at all still make a complete, empty rule.
    QCOMPARE(ExportText({}, TExportFormat::Css), u":root {\n}\n"_s);
}

void TestColorExport::formatsByName() {
    QCOMPARE(ExportFormatNames(),
             (QStringList{u"css"_s, u"gpl"_s, u"json"_s, u"tailwind"_s, u"scss"_s, u"tokens"_s}));
    // Names match whatever their case, as "GPL" and "Tokens" show, and an unknown one gives an
    // empty optional.
    QCOMPARE(ExportFormatNamed(u"css"), std::optional(TExportFormat::Css));
    QCOMPARE(ExportFormatNamed(u"GPL"), std::optional(TExportFormat::Gpl));
    QCOMPARE(ExportFormatNamed(u"json"), std::optional(TExportFormat::Json));
    QCOMPARE(ExportFormatNamed(u"Tokens"), std::optional(TExportFormat::Tokens));
    QCOMPARE(ExportFormatNamed(u"xml"), std::optional<TExportFormat>());
}

// Tailwind's theme, SCSS variables and design tokens of the saved colours:
// each name an identifier of its format, once, and each value the colour.
void TestColorExport::newFormatsOfTheSavedColours_data() {
    QTest::addColumn<TExportFormat>("format");
    QTest::newRow("tailwind") << TExportFormat::Tailwind;
    QTest::newRow("scss") << TExportFormat::Scss;
    QTest::newRow("tokens") << TExportFormat::Tokens;
}

// Each format is first reduced to name and value pairs in the order written; the checks after that
// are shared.
void TestColorExport::newFormatsOfTheSavedColours() {
    QFETCH(TExportFormat, format);
    const QString text = ExportText(Fixture, format);
    QList<QStringList> pairs;
    if (format == TExportFormat::Tokens) {
        QJsonParseError error;
        const QJsonObject tokens = QJsonDocument::fromJson(text.toUtf8(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        // Two spaces of indent single out the top-level names, since the members of each token sit
        // deeper.
        static const QRegularExpression key(uR"re(^  "([^"]+)": )re"_s,
                                            QRegularExpression::MultilineOption);
        for (QRegularExpressionMatchIterator it = key.globalMatch(text); it.hasNext();) {
            const QString name = it.next().captured(1);
            QCOMPARE(tokens.value(name).toObject().value(u"$type"_s).toString(), u"color"_s);
            pairs.append({name, tokens.value(name).toObject().value(u"$value"_s).toString()});
        }
        // A name written twice would be found twice in the text but kept once by the JSON object,
        // so the counts would differ.
        QCOMPARE(pairs.size(), tokens.size());
    } else {
        // Sass and CSS take the same ident code points; a Sass variable
        // may not start with a digit.
        const QRegularExpression line(
            format == TExportFormat::Scss
                ? uR"(^\$([a-zA-Z_\x{80}-\x{10FFFF}][a-zA-Z0-9_\-\x{80}-\x{10FFFF}]*): (#[0-9a-f]{6});$)"_s
                : uR"(^  --color-([a-zA-Z0-9_\-\x{80}-\x{10FFFF}]+): (oklch\([^;]+\));$)"_s);
        QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
        // The SCSS export has no enclosing block: every line of it is a variable.
        if (format == TExportFormat::Tailwind) {
            QCOMPARE(lines.takeFirst(), u"@theme {"_s);
            QCOMPARE(lines.takeLast(), u"}"_s);
        }
        for (const QString& text : lines) {
            const QRegularExpressionMatch match = line.match(text);
            QVERIFY2(match.hasMatch(), qPrintable(text));
            pairs.append({match.captured(1), match.captured(2)});
        }
    }
    QCOMPARE(pairs.size(), qsizetype(Fixture.size()));
    QSet<QString> names;
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        names.insert(pairs[i][0]);
        const TRgb color = Fixture[std::size_t(i)].Color;
        // Tailwind's theme holds oklch() text, compared with what CssColorText writes; the other
        // two hold the code in lower case.
        if (format == TExportFormat::Tailwind)
            QCOMPARE(pairs[i][1], CssColorText(color, TCssFormat::Oklch));
        else
            QCOMPARE(pairs[i][1], CodeOf(color).toLower());
    }
    QCOMPARE(names.size(), pairs.size());
    // The name "42" may stand as --42 in a style sheet, but here it needs a word in front.
    if (format == TExportFormat::Scss)
        QVERIFY(names.contains(u"colour-42"_s));
}

// The exports of 200 scales as colorjs.io and JSON.parse read them
// (tests/reference/scale-exports.tsv, made by
// scripts/reference/make-export-table.mjs from the program's own exports):
// the same keys and values, each read as its step's colour.
void TestColorExport::scaleExportsReadBackByColorjs() {
    QFile file(QFINDTESTDATA("../reference/scale-exports.tsv"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QMap<QString, QList<QStringList>> expected; // "colour format" to its lines
    // QMap sorts its keys, so the order of the table is kept separately.
    QStringList order;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // The blank after '#' is part of the test, so a row beginning with a code such as #4682b4
        // is not taken for a comment.
        if (line.isEmpty() || line.startsWith(u"# "_s))
            continue;
        const QStringList fields = line.split(u'\t');
        // Colour and format make the key, joined by a blank that is split again below, so neither
        // may contain one. What mid(2) leaves is the step's key, its value and the colour read
        // from it.
        const QString key = fields[0] + u' ' + fields[1];
        if (!expected.contains(key))
            order.append(key);
        expected[key].append(fields.mid(2));
    }
    // 200 scales in the four formats ScalePairs reads make 800. Without this, an empty table would
    // pass with nothing compared.
    QVERIFY(order.size() >= 800);
    for (const QString& key : order) {
        const QStringList parts = key.split(u' ');
        // Both results are dereferenced directly, so the table's first two columns must hold a
        // code RgbOfCode reads and a format name known to ExportFormatNamed.
        const TRgb color = *RgbOfCode(parts[0]);
        const TExportFormat format = *ExportFormatNamed(parts[1]);
        const TScale scale = LightnessScale(color);
        const QList<QStringList> pairs =
            ScalePairs(ScaleExportText(u"brand"_s, scale, format), format);
        const QList<QStringList>& lines = expected[key];
        // Text that ScalePairs could not follow arrives as an empty list and fails here, before
        // any indexing.
        QCOMPARE(pairs.size(), lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QCOMPARE(pairs[i][0], lines[i][0]);
            QCOMPARE(pairs[i][1], lines[i][1]);
            // Compares the colour read from the value with the step itself, so a value that is
            // written consistently but means another colour is caught.
            QCOMPARE(lines[i][2], CodeOf(scale[std::size_t(i)].Color).toLower());
        }
    }
}

// A scale as a palette or a JSON list: its colours in order, named by step.
void TestColorExport::scaleAsPaletteAndJson() {
    const TScale scale = LightnessScale(SteelBlue);
    const std::vector<TNamedColor> read =
        ReadGpl(ScaleExportText(u"Sky at dusk"_s, scale, TExportFormat::Gpl));
    // Must hold before the loop, which uses the same index for the scale, the step names and the
    // JSON.
    QCOMPARE(read.size(), std::size_t(ScaleSteps));
    const QJsonArray json =
        QJsonDocument::fromJson(
            ScaleExportText(u"Sky at dusk"_s, scale, TExportFormat::Json).toUtf8())
            .array();
    QCOMPARE(json.size(), qsizetype(ScaleSteps));
    for (std::size_t i = 0; i < read.size(); ++i) {
        // The scale's name becomes an identifier with the step added: "Sky at dusk" gives
        // sky-at-dusk-500 for step 500.
        const QString name = u"sky-at-dusk-"_s + QString::number(ScaleStepNames[i]);
        QCOMPARE(read[i], (TNamedColor{scale[i].Color, name}));
        QCOMPARE(json[qsizetype(i)].toObject().value(u"name"_s).toString(), name);
        QCOMPARE(json[qsizetype(i)].toObject().value(u"hex"_s).toString(),
                 CodeOf(scale[i].Color).toLower());
    }
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestColorExport)
#include "tst_colorexport.moc"
