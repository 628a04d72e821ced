// Colour vision deficiencies against Debian's python3-colorspacious
// (tests/reference/cvd-colours.tsv, made by scripts/reference/cvd-table.py),
// achromatopsia against WCAG's luminance, and the picture filter against the
// exact simulation it stands in for.

#include "model/ColorReport.h"
#include "model/ColorVision.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(TVision)

namespace {

TRgb Code(QStringView code) {
    const std::uint32_t value = code.mid(1).toUInt(nullptr, 16);
    return {std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value)};
}

// How far a linear value lies from the nearest half-way point between two
// levels.
double FromNearestBound(double linear) {
    const std::array<double, 255>& bounds = LevelBounds();
    const auto at = std::lower_bound(bounds.begin(), bounds.end(), linear);
    double nearest = std::numeric_limits<double>::infinity();
    if (at != bounds.end())
        nearest = *at - linear;
    if (at != bounds.begin())
        nearest = std::min(nearest, linear - *(at - 1));
    return nearest;
}

} // namespace

class TestColorVision : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void seenAsTheReferenceSeesIt();
    void knownColours_data();
    void knownColours();
    void achromatopsiaIsTheLuminanceAsGrey();
    void severityOutsideItsRange_data();
    void severityOutsideItsRange();
    void filterGivesTheExactLevels_data();
    void filterGivesTheExactLevels();
    void keywords();
    void pairWarnings_data();
    void pairWarnings();
    void lookAlikes();
};

// Every line of the table, each deficiency: within 1/255 of the reference's
// clamped value before rounding, and the same 8-bit level after it, except
// where the reference lies within 0.01 of a level of a half-way point and
// either way of rounding is right.
void TestColorVision::seenAsTheReferenceSeesIt() {
    QFile table(QFINDTESTDATA("../reference/cvd-colours.tsv"));
    QVERIFY2(table.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(table.fileName()));
    constexpr TVision kinds[] = {TVision::Protan, TVision::Deutan, TVision::Tritan};
    int channels = 0;
    int nearHalf = 0;
    double worst = 0;
    std::vector<bool> severities(1001);
    while (!table.atEnd()) {
        const QString line = QString::fromLatin1(table.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        QCOMPARE(fields.size(), 11);
        const double severity = fields[0].toDouble() / 100;
        const TRgb color = Code(fields[1]);
        severities[std::lround(severity * 1000)] = true;
        for (int k = 0; k < 3; ++k) {
            const TCoords seen = SeenSrgb(
                {color.Red / 255.0, color.Green / 255.0, color.Blue / 255.0}, kinds[k], severity);
            const TRgb rounded = SeenAs(color, kinds[k], severity);
            const std::uint8_t levels[] = {rounded.Red, rounded.Green, rounded.Blue};
            for (int c = 0; c < 3; ++c) {
                const double expected = std::clamp(fields[2 + 3 * k + c].toDouble(), 0.0, 255.0);
                const double got = seen[c] * 255;
                const QString what = u"%1 %2 at %3, channel %4: %5, reference %6"_s
                                         .arg(VisionKeyword(kinds[k]), fields[1], fields[0])
                                         .arg(c)
                                         .arg(got, 0, 'f', 6)
                                         .arg(expected, 0, 'f', 4);
                worst = std::max(worst, std::abs(got - expected));
                QVERIFY2(std::abs(got - expected) <= 1, qPrintable(what));
                const double fraction = expected - std::floor(expected);
                if (std::abs(fraction - 0.5) < 0.01) {
                    ++nearHalf;
                    QVERIFY2(std::abs(levels[c] - expected) < 0.52, qPrintable(what));
                } else {
                    QVERIFY2(levels[c] == std::lround(expected), qPrintable(what));
                }
                ++channels;
            }
        }
    }
    QVERIFY2(channels >= 100000, "the reference table is cut short");
    for (int tenth = 0; tenth <= 10; ++tenth)
        QVERIFY2(severities[tenth * 100], "a row of the paper's table is missing");
    qInfo("%d channels, largest difference %.2e of a level, %d within 0.01 of a half-way point",
          channels, worst, nearHalf);
}

// A few colours whose simulation is known by heart: the one that tells
// linear light from gamma-encoded values (deutan blue-grey keeps a red of
// 69, where the matrices on encoded values give 82), the primaries that
// leave the gamut and come back clamped, and white and black, which every
// deficiency keeps.
void TestColorVision::knownColours_data() {
    QTest::addColumn<TVision>("vision");
    QTest::addColumn<double>("severity");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("seen");
    QTest::newRow("deutan in linear light")
        << TVision::Deutan << 1.0 << u"#3380CC"_s << u"#4577CB"_s;
    QTest::newRow("tritan red clamped") << TVision::Tritan << 1.0 << u"#FF0000"_s << u"#FF000F"_s;
    QTest::newRow("protan blue clamped") << TVision::Protan << 1.0 << u"#0000FF"_s << u"#0059FF"_s;
    QTest::newRow("deutan white") << TVision::Deutan << 0.63 << u"#FFFFFF"_s << u"#FFFFFF"_s;
    QTest::newRow("tritan black") << TVision::Tritan << 0.2 << u"#000000"_s << u"#000000"_s;
    QTest::newRow("normal") << TVision::Normal << 1.0 << u"#3380CC"_s << u"#3380CC"_s;
    QTest::newRow("severity 0") << TVision::Protan << 0.0 << u"#3380CC"_s << u"#3380CC"_s;
}

void TestColorVision::knownColours() {
    QFETCH(TVision, vision);
    QFETCH(double, severity);
    QFETCH(QString, color);
    QFETCH(QString, seen);
    QCOMPARE(CodeOf(SeenAs(Code(color), vision, severity)), seen);
    QCOMPARE(CodeOf(TVisionFilter(vision, severity).Seen(Code(color))), seen);
}

// The grey of a colour's relative luminance: a pair's WCAG ratio seen so is
// the ratio of the two colours, to within a level's rounding; half the
// severity lies half-way between colour and grey in linear light.
void TestColorVision::achromatopsiaIsTheLuminanceAsGrey() {
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 5)
            for (int b = 0; b < 256; b += 17) {
                const TRgb color{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)};
                const TRgb grey = SeenAs(color, TVision::Achroma, 1);
                const QString what = CodeOf(color) + u" seen as "_s + CodeOf(grey);
                QVERIFY2(grey.Red == grey.Green && grey.Green == grey.Blue, qPrintable(what));
                QCOMPARE(grey.Red, LevelOfLinear(RelativeLuminance(color)));
                const TRgb half = SeenAs(color, TVision::Achroma, 0.5);
                const double y = RelativeLuminance(color);
                QCOMPARE(half.Green, LevelOfLinear((LinearLevel(std::uint8_t(g)) + y) / 2));
            }
}

void TestColorVision::severityOutsideItsRange_data() {
    QTest::addColumn<double>("severity");
    QTest::addColumn<double>("sameAs");
    QTest::newRow("below 0") << -0.5 << 0.0;
    QTest::newRow("above 1") << 7.0 << 1.0;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 1.0;
    QTest::newRow("minus infinite") << -std::numeric_limits<double>::infinity() << 0.0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.0;
}

void TestColorVision::severityOutsideItsRange() {
    QFETCH(double, severity);
    QFETCH(double, sameAs);
    for (const TVision vision : Deficiencies) {
        const TMatrix got = VisionMatrix(vision, severity);
        const TMatrix expected = VisionMatrix(vision, sameAs);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                QCOMPARE(got[i][j], expected[i][j]);
    }
}

void TestColorVision::filterGivesTheExactLevels_data() {
    QTest::addColumn<TVision>("vision");
    QTest::addColumn<double>("severity");
    for (const TVision vision : Deficiencies)
        for (const double severity : {0.0, 0.37, 1.0})
            QTest::addRow("%s %g", qPrintable(VisionKeyword(vision)), severity)
                << vision << severity;
}

// A quarter of a million colours through the filter, in place, some twice in
// a row, with an alpha byte that must stay: each the level of the exact simulation, unless its
// linear value is within the fixed point's reach of a half-way point.
void TestColorVision::filterGivesTheExactLevels() {
    QFETCH(TVision, vision);
    QFETCH(double, severity);
    std::vector<std::uint32_t> pixels;
    for (int r = 0; r < 256; r += 3)
        for (int g = 0; g < 256; g += 3)
            for (int b = 0; b < 256; b += 3) {
                const std::uint32_t rgb =
                    std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
                pixels.push_back(std::uint32_t(r * 7 & 0xFF) << 24 | rgb);
                // A run of one colour, as screens have them, in another alpha.
                if (b % 51 == 0)
                    pixels.push_back(std::uint32_t(g * 5 & 0xFF) << 24 | rgb);
            }
    // Every severity in steps of 0.01 keeps each channel's sum inside the
    // level table, which the filter asserts (in a debug build, as the
    // sanitizers' build is); a blend of two rows lies between them.
    for (int percent = 0; percent <= 100; ++percent)
        (void)TVisionFilter(vision, percent / 100.0);
    const std::vector<std::uint32_t> before = pixels;
    TVisionFilter(vision, severity).Filter(pixels.data(), pixels.data(), pixels.size());
    const TMatrix m = VisionMatrix(vision, severity);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const TRgb color = RgbOfArgb(before[i]);
        const TRgb exact = SeenAs(color, vision, severity);
        const TRgb got = RgbOfArgb(pixels[i]);
        if ((pixels[i] ^ before[i]) >> 24)
            QFAIL(qPrintable(CodeOf(color) + u" lost its alpha"_s));
        if (got == exact)
            continue;
        const QString what =
            CodeOf(color) + u": "_s + CodeOf(got) + u", exactly "_s + CodeOf(exact);
        const TCoords levels = {LinearLevel(color.Red), LinearLevel(color.Green),
                                LinearLevel(color.Blue)};
        const TCoords linear = Multiply(m, levels);
        const double nearest = std::min({FromNearestBound(linear[0]), FromNearestBound(linear[1]),
                                         FromNearestBound(linear[2])});
        QVERIFY2(nearest < 2e-6, qPrintable(what));
    }
}

void TestColorVision::keywords() {
    for (const TVision vision :
         {TVision::Normal, TVision::Protan, TVision::Deutan, TVision::Tritan, TVision::Achroma})
        QCOMPARE(VisionOfKeyword(VisionKeyword(vision)), vision);
    for (const QString& word :
         {u""_s, u"Protan"_s, u"protanomaly"_s, u"protan "_s, u"achromatopsia"_s})
        QVERIFY2(!VisionOfKeyword(word), qPrintable(word));
    QCOMPARE(VisionName(TVision::Achroma), u"achromatopsia"_s);
    QCOMPARE(VisionName(TVision::Normal), u"normal vision"_s);
}

// The warning names the most demanding level of each scale that the real
// pair meets and the pair seen misses, and nothing else: not a level the
// pair missed already, not one it still meets.
void TestColorVision::pairWarnings_data() {
    QTest::addColumn<TVision>("vision");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("warning");
    QTest::newRow("red on black, protan")
        << TVision::Protan << u"#FF0000"_s << u"#000000"_s
        << u"Warning: protan misses AA and Lc 30, which normal vision passes"_s;
    QTest::newRow("red on black, deutan still meets AA")
        << TVision::Deutan << u"#FF0000"_s << u"#000000"_s << QString();
    // Greys are greys to every eye.
    QTest::newRow("black on white") << TVision::Tritan << u"#000000"_s << u"#FFFFFF"_s << QString();
    QTest::newRow("grey on white, achromatopsia")
        << TVision::Achroma << u"#777777"_s << u"#FFFFFF"_s << QString();
    QTest::newRow("a pair that fails all already")
        << TVision::Protan << u"#FF0000"_s << u"#00A000"_s << QString();
    QTest::newRow("green on red loses its APCA level only")
        << TVision::Deutan << u"#00C000"_s << u"#FF0000"_s
        << u"Warning: deutan misses Lc 15, which normal vision passes"_s;
}

void TestColorVision::pairWarnings() {
    QFETCH(TVision, vision);
    QFETCH(QString, text);
    QFETCH(QString, background);
    QFETCH(QString, warning);
    const TSeenPair seen = SeenPair(Code(text), Code(background), vision);
    QCOMPARE(seen.Warning, warning);
    QCOMPARE(seen.Text, SeenAs(Code(text), vision, 1));
    QCOMPARE(seen.Background, SeenAs(Code(background), vision, 1));
}

// Seven colours of a chart palette and two near greys: every pair that some
// eyes see closer than 0.05, with the distances that colorspacious's
// simulation and OKLab's published matrices give (scripts/reference has no
// table for so few; the figures were worked out with them once), to within
// the two sets of OKLab matrices' difference.
void TestColorVision::lookAlikes() {
    const std::vector<TRgb> colors = {Code(u"#D62728"), Code(u"#2CA02C"), Code(u"#FF7F0E"),
                                      Code(u"#1F77B4"), Code(u"#9467BD"), Code(u"#777777"),
                                      Code(u"#7A7A7A")};
    struct TExpected {
        int First;
        int Second;
        std::vector<std::pair<TVision, double>> Seen;
    };
    const TVision n = TVision::Normal, p = TVision::Protan, d = TVision::Deutan,
                  t = TVision::Tritan, a = TVision::Achroma;
    const std::vector<TExpected> expected = {
        {0, 1, {{d, 0.0406}}},
        {0, 3, {{a, 0.0104}}},
        {0, 4, {{a, 0.0412}}},
        {0, 5, {{a, 0.0276}}},
        {0, 6, {{a, 0.0378}}},
        {1, 2, {{p, 0.0068}}},
        {3, 4, {{p, 0.0162}, {a, 0.0308}}},
        {3, 5, {{a, 0.0172}}},
        {3, 6, {{a, 0.0274}}},
        {4, 5, {{t, 0.0484}, {a, 0.0137}}},
        {4, 6, {{t, 0.0444}, {a, 0.0034}}},
        {5, 6, {{n, 0.0102}, {p, 0.0102}, {d, 0.0102}, {t, 0.0102}, {a, 0.0102}}},
    };
    const std::vector<TLookAlike> found = LookAlikes(colors);
    QCOMPARE(found.size(), expected.size());
    for (std::size_t k = 0; k < found.size(); ++k) {
        const QString what = u"pair %1"_s.arg(k);
        QCOMPARE(found[k].First, expected[k].First);
        QCOMPARE(found[k].Second, expected[k].Second);
        QCOMPARE(found[k].Seen.size(), expected[k].Seen.size());
        for (std::size_t v = 0; v < found[k].Seen.size(); ++v) {
            QCOMPARE(found[k].Seen[v].first, expected[k].Seen[v].first);
            QVERIFY2(std::abs(found[k].Seen[v].second - expected[k].Seen[v].second) < 1e-3,
                     qPrintable(what));
        }
    }
    QVERIFY(LookAlikes({}).empty());
    QVERIFY(LookAlikes({Code(u"#4682B4")}).empty());
    const std::vector<TLookAlike> twice = LookAlikes({Code(u"#4682B4"), Code(u"#4682B4")});
    QCOMPARE(twice.size(), std::size_t(1));
    QCOMPARE(twice[0].Seen.size(), std::size_t(5));
}

QTEST_APPLESS_MAIN(TestColorVision)
#include "tst_colorvision.moc"
