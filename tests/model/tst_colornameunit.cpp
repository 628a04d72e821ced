/*
 * Checks the table of named colours, which is reachable both as rows in NamedColors and through
 * the ColorNames list, whose objects give each code by reference. The state is set up once by
 * initTestCase and shared by the tests, which compare names, order, codes and aliases with the
 * literals here and with Qt's own colour keywords. The final test tears that state down, so a new
 * test that reads the table has to be declared before it.
 */
#include "model/ColorNameUnit.h"
#include "model/IntegerText.h"
#include "model/MainFormColors.h"

#include <QColor>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// The names in their one allowed order and letter case; the main window
// picks entries by index, so nothing here may be re-sorted.
// clang-format off
const char16_t* const ExpectedNames[] = {
    /*   0 */ u"AliceBlue", u"AntiqueWhite", u"Aqua", u"Aquamarine", u"Azure",
    /*   5 */ u"Beige", u"Bisque", u"Black", u"BlanchedAlmond", u"Blue",
    /*  10 */ u"BlueViolet", u"Brown", u"BurlyWood", u"CadetBlue", u"Chartreuse",
    /*  15 */ u"Chocolate", u"Coral", u"CornflowerBlue", u"Cornsilk", u"Crimson",
    /*  20 */ u"Cyan", u"DarkBlue", u"DarkCyan", u"DarkGoldenRod", u"DarkGray",
    /*  25 */ u"DarkGrey", u"DarkGreen", u"DarkKhaki", u"DarkMagenta", u"DarkOliveGreen",
    /*  30 */ u"Darkorange", u"DarkOrchid", u"DarkRed", u"DarkSalmon", u"DarkSeaGreen",
    /*  35 */ u"DarkSlateBlue", u"DarkSlateGray", u"DarkSlateGrey", u"DarkTurquoise",
              u"DarkViolet",
    /*  40 */ u"DeepPink", u"DeepSkyBlue", u"DimGray", u"DimGrey", u"DodgerBlue",
    /*  45 */ u"FireBrick", u"FloralWhite", u"ForestGreen", u"Fuchsia", u"Gainsboro",
    /*  50 */ u"GhostWhite", u"Gold", u"GoldenRod", u"Gray", u"Grey",
    /*  55 */ u"Green", u"GreenYellow", u"HoneyDew", u"HotPink", u"IndianRed",
    /*  60 */ u"Indigo", u"Ivory", u"Khaki", u"Lavender", u"LavenderBlush",
    /*  65 */ u"LawnGreen", u"LemonChiffon", u"LightBlue", u"LightCoral", u"LightCyan",
    /*  70 */ u"LightGoldenRodYellow", u"LightGray", u"LightGrey", u"LightGreen", u"LightPink",
    /*  75 */ u"LightSalmon", u"LightSeaGreen", u"LightSkyBlue", u"LightSlateGray",
              u"LightSlateGrey",
    /*  80 */ u"LightSteelBlue", u"LightYellow", u"Lime", u"LimeGreen", u"Linen",
    /*  85 */ u"Magenta", u"Maroon", u"MediumAquaMarine", u"MediumBlue", u"MediumOrchid",
    /*  90 */ u"MediumPurple", u"MediumSeaGreen", u"MediumSlateBlue", u"MediumSpringGreen",
              u"MediumTurquoise",
    /*  95 */ u"MediumVioletRed", u"MidnightBlue", u"MintCream", u"MistyRose", u"Moccasin",
    /* 100 */ u"NavajoWhite", u"Navy", u"OldLace", u"Olive", u"OliveDrab",
    /* 105 */ u"Orange", u"OrangeRed", u"Orchid", u"PaleGoldenRod", u"PaleGreen",
    /* 110 */ u"PaleTurquoise", u"PaleVioletRed", u"PapayaWhip", u"PeachPuff", u"Peru",
    /* 115 */ u"Pink", u"Plum", u"PowderBlue", u"Purple", u"Red",
    /* 120 */ u"RosyBrown", u"RoyalBlue", u"SaddleBrown", u"Salmon", u"SandyBrown",
    /* 125 */ u"SeaGreen", u"SeaShell", u"Sienna", u"Silver", u"SkyBlue",
    /* 130 */ u"SlateBlue", u"SlateGray", u"SlateGrey", u"Snow", u"SpringGreen",
    /* 135 */ u"SteelBlue", u"Tan", u"Teal", u"Thistle", u"Tomato",
    /* 140 */ u"Turquoise", u"Violet", u"Wheat", u"White", u"WhiteSmoke",
    /* 145 */ u"Yellow", u"YellowGreen",
};
// clang-format on

const QString& CodeOf(int index) {
    // The cast is unchecked, so the entry must really hold an HTMLCode and the index must be in
    // range. Returning a reference keeps the result tied to the string CodeRef refers to, so a
    // later change to that string shows through.
    return static_cast<const HTMLCode*>(ColorNames->Objects(index))->CodeRef;
}

} // namespace

// Qt Test runs the slots in the order they are declared here, and a slot ending in _data supplies
// the rows for the test of the same name.
class TestColorNames : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rowMatchesCssKeyword_data();
    void rowMatchesCssKeyword();
    void namesInFixedOrder();
    void selectedRows_data();
    void selectedRows();
    void onlyAliasesShareCodes();
    void namesUniqueIgnoringCase();
    void finalizeEmptiesRowsSeenThroughCodeRef(); // last: it empties the table
};

// Qt Test calls this before the first test and runs none of them if it fails, so the tests can use
// ColorNames without checking the pointer again.
void TestColorNames::initTestCase() {
    ColorNameUnit::Initialize();
    QVERIFY(ColorNames);
    // Later loops take their bound from either the list or NamedColorCount and index both tables
    // with it, so the two sizes must agree.
    QCOMPARE(ColorNames->Count(), NamedColorCount);
}

// One data row per table index, tagged with that index, so a failure names the entry and the
// remaining entries are still checked.
void TestColorNames::rowMatchesCssKeyword_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < NamedColorCount; ++i)
        QTest::addRow("%d", i) << i;
}

// Qt's SVG colour keywords are the CSS ones, so Qt serves as the independent
// source for every code.
void TestColorNames::rowMatchesCssKeyword() {
    QFETCH(int, index);
    const ColorRec& row = NamedColors[index];

    QCOMPARE(ColorNames->Strings(index), row.Name);
    // This compares pointers: an equal but separate object would fail.
    QCOMPARE(ColorNames->Objects(index), ColorCodes[index]);
    // The very field, not a copy of it: the list must follow the row.
    QCOMPARE(&ColorCodes[index]->CodeRef, &row.Code);

    // Only upper-case digits pass, so #F0F8FF is accepted and #f0f8ff is not. Being static, the
    // pattern is built once for all data rows.
    static const QRegularExpression codeForm(u"^#[0-9A-F]{6}$"_s);
    QVERIFY2(codeForm.match(row.Code).hasMatch(), qPrintable(row.Code));

    // AliceBlue is looked up as aliceblue. An unknown name gives an invalid colour, which has to
    // be caught before its channels are compared.
    const QColor keyword = QColor::fromString(row.Name.toLower());
    QVERIFY2(keyword.isValid(), qPrintable(row.Name));
    // A conversion error becomes a failure of this one row, with the error's own text.
    try {
        const TColor color = HexToColor(row.Code);
        QCOMPARE(RedOf(color), keyword.red());
        QCOMPARE(GreenOf(color), keyword.green());
        QCOMPARE(BlueOf(color), keyword.blue());
    } catch (const EConvertError& error) {
        QFAIL(qPrintable(error.Message()));
    }
}

// Comparing whole lists covers length, order, spelling and letter case at once, and a mismatch is
// reported with the first differing index.
void TestColorNames::namesInFixedOrder() {
    QStringList expected;
    for (const char16_t* name : ExpectedNames)
        expected.append(QString::fromUtf16(name));
    QStringList names;
    for (int i = 0; i < ColorNames->Count(); ++i)
        names.append(ColorNames->Strings(i));
    QCOMPARE(names, expected);
}

void TestColorNames::selectedRows_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");

    // Index and name together form the tag, such as "25 DarkGrey".
    const auto row = [](int index, const QString& name, const QString& code) {
        QTest::addRow("%d %s", index, qPrintable(name)) << index << name << code;
    };
    row(0, u"AliceBlue"_s, u"#F0F8FF"_s);
    row(2, u"Aqua"_s, u"#00FFFF"_s);
    row(20, u"Cyan"_s, u"#00FFFF"_s);
    // Plain alphabetical order would put DarkGreen before DarkGrey, so a sorted table fails at 25
    // and 26; 54 and 55, and 72 and 73, catch the same swap.
    row(24, u"DarkGray"_s, u"#A9A9A9"_s);
    row(25, u"DarkGrey"_s, u"#A9A9A9"_s);
    row(26, u"DarkGreen"_s, u"#006400"_s);
    row(30, u"Darkorange"_s, u"#FF8C00"_s);
    row(32, u"DarkRed"_s, u"#8B0000"_s);
    row(48, u"Fuchsia"_s, u"#FF00FF"_s);
    row(54, u"Grey"_s, u"#808080"_s);
    row(55, u"Green"_s, u"#008000"_s);
    row(72, u"LightGrey"_s, u"#D3D3D3"_s);
    row(73, u"LightGreen"_s, u"#90EE90"_s);
    row(85, u"Magenta"_s, u"#FF00FF"_s);
    row(90, u"MediumPurple"_s, u"#9370DB"_s);
    row(111, u"PaleVioletRed"_s, u"#DB7093"_s);
    row(143, u"White"_s, u"#FFFFFF"_s);
    row(146, u"YellowGreen"_s, u"#9ACD32"_s);
}

// Read the way the main window reads a chosen entry: text and CodeRef.
void TestColorNames::selectedRows() {
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, code);

    QCOMPARE(ColorNames->Strings(index), name);
    QCOMPARE(CodeOf(index), code);
}

// Groups the row indexes by code and keeps groups of two or more. A mistyped code shows up either
// as an extra group or as a missing pair.
void TestColorNames::onlyAliasesShareCodes() {
    std::map<QString, QList<int>> rowsByCode;
    for (int i = 0; i < ColorNames->Count(); ++i)
        rowsByCode[CodeOf(i)].append(i);
    QList<QList<int>> shared;
    for (const auto& [code, rows] : rowsByCode) {
        if (rows.size() > 1)
            shared.append(rows);
    }
    // The map yields groups in code order, where {36, 37} with #2F4F4F precedes {24, 25} with
    // #A9A9A9. Sorting puts them in index order, as in the list below.
    std::sort(shared.begin(), shared.end());

    const QList<QList<int>> aliases = {
        {2, 20},   // Aqua, Cyan
        {24, 25},  // DarkGray, DarkGrey
        {36, 37},  // DarkSlateGray, DarkSlateGrey
        {42, 43},  // DimGray, DimGrey
        {48, 85},  // Fuchsia, Magenta
        {53, 54},  // Gray, Grey
        {71, 72},  // LightGray, LightGrey
        {78, 79},  // LightSlateGray, LightSlateGrey
        {131, 132} // SlateGray, SlateGrey
    };
    QCOMPARE(shared, aliases);
}

void TestColorNames::namesUniqueIgnoringCase() {
    QSet<QString> seen;
    for (int i = 0; i < ColorNames->Count(); ++i) {
        // Folding makes names that differ only in case collide, such as Darkorange and a second
        // entry DarkOrange.
        const QString folded = ColorNames->Strings(i).toLower();
        QVERIFY2(!seen.contains(folded), qPrintable(ColorNames->Strings(i)));
        seen.insert(folded);
    }
}

// Codes read through CodeRef go empty with their rows, which only a reference
// to the row's own field can do.
void TestColorNames::finalizeEmptiesRowsSeenThroughCodeRef() {
    // Without this check, codes that were empty from the start would let the test pass whatever
    // Finalize did.
    for (int i = 0; i < NamedColorCount; ++i)
        QVERIFY(!CodeOf(i).isEmpty());

    // CodeOf still goes through ColorNames after this call, so the list and its objects must
    // outlast Finalize; only the rows' strings are expected to go empty.
    ColorNameUnit::Finalize();

    for (int i = 0; i < NamedColorCount; ++i) {
        // The message is the index, since the name can no longer identify the row.
        QVERIFY2(NamedColors[i].Name.isEmpty(), qPrintable(QString::number(i)));
        QVERIFY2(NamedColors[i].Code.isEmpty(), qPrintable(QString::number(i)));
        QVERIFY2(CodeOf(i).isEmpty(), qPrintable(QString::number(i)));
    }
}

// No window is needed, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestColorNames)
#include "tst_colornameunit.moc"
