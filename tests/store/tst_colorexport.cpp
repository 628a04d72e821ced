// The remembered colours written out for a style sheet, a drawing program
// or a script, and read back by each one's own rules.

#include "model/ColorNameUnit.h"
#include "store/ColorExport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(TExportFormat)

namespace {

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
    QStringList lines = text.split(u'\n');
    std::vector<TNamedColor> colors;
    if (lines.takeFirst() != u"GIMP Palette"_s)
        return colors;
    static const QRegularExpression entry(uR"(^\s*(\d+)\s+(\d+)\s+(\d+)\s+(.*)$)"_s);
    for (const QString& line : lines) {
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u"Name:"_s) ||
            line.startsWith(u"Columns:"_s))
            continue;
        const QRegularExpressionMatch match = entry.match(line);
        if (!match.hasMatch())
            return {};
        colors.push_back(
            {{std::uint8_t(match.captured(1).toInt()), std::uint8_t(match.captured(2).toInt()),
              std::uint8_t(match.captured(3).toInt())},
             match.captured(4)});
    }
    return colors;
}

} // namespace

class TestColorExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ColorNameUnit::Initialize(); }
    void cssCustomProperties();
    void gimpPaletteReadsBack();
    void jsonReadsBack();
    void historyWhereNothingIsSaved();
    void formatsByName();
};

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
    QVERIFY(gpl.contains(u"\n 70 130 180\tSteelBlue\n"_s));
    const std::vector<TNamedColor> read = ReadGpl(gpl);
    QCOMPARE(read.size(), Fixture.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        QCOMPARE(read[i].Color, Fixture[i].Color);
        // One line each; an empty name stands as the code.
        const QString name = CleanColorName(Fixture[i].Name);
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
        QCOMPARE(entry.value(u"name"_s).toString(), Fixture[i].Name);
        QCOMPARE(entry.value(u"hex"_s).toString(), CodeOf(Fixture[i].Color).toLower());
    }
}

void TestColorExport::historyWhereNothingIsSaved() {
    const std::vector<TNamedColor> history{{{0x46, 0x83, 0xB4}, {}}, {SteelBlue, {}}};
    QCOMPARE(ExportText(ColorsToExport({}, history), TExportFormat::Css),
             u":root {\n  --steelblue: #4683b4;\n  --steelblue-2: #4682b4;\n}\n"_s);
    const std::vector<TNamedColor> saved{{Gold, u"Sun"_s}, {SteelBlue, {}}};
    QCOMPARE(ColorsToExport(saved, history),
             (std::vector<TNamedColor>{{Gold, u"Sun"_s}, {SteelBlue, u"SteelBlue"_s}}));
    QCOMPARE(ExportText({}, TExportFormat::Css), u":root {\n}\n"_s);
}

void TestColorExport::formatsByName() {
    QCOMPARE(ExportFormatNames(), (QStringList{u"css"_s, u"gpl"_s, u"json"_s}));
    QCOMPARE(ExportFormatNamed(u"css"), std::optional(TExportFormat::Css));
    QCOMPARE(ExportFormatNamed(u"GPL"), std::optional(TExportFormat::Gpl));
    QCOMPARE(ExportFormatNamed(u"json"), std::optional(TExportFormat::Json));
    QCOMPARE(ExportFormatNamed(u"xml"), std::optional<TExportFormat>());
}

QTEST_GUILESS_MAIN(TestColorExport)
#include "tst_colorexport.moc"
