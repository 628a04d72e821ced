// The contrast of a text colour on a background against references that
// are not the program's own reading: APCA against the values that the
// apca-w3 package computes (tests/reference, made by scripts/reference), the
// WCAG ratio against the W3C's definition written out here, and the
// nearest passing colour against a search of its own along the line.

#include "model/ColorReport.h"
#include "model/PairContrast.h"
#include "model/PassingColor.h"

#include <QFile>
#include <QTest>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(TContrastGoal)

namespace {

TRgb Code(const QString& code) {
    const std::uint32_t value = code.mid(1).toUInt(nullptr, 16);
    return {std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value)};
}

QString Hex(TRgb rgb) {
    return u"#%1%2%3"_s.arg(int(rgb.Red), 2, 16, QChar(u'0'))
        .arg(int(rgb.Green), 2, 16, QChar(u'0'))
        .arg(int(rgb.Blue), 2, 16, QChar(u'0'))
        .toUpper();
}

// WCAG 2.x's relative luminance and contrast ratio as its definitions
// write them, with their 0.03928.
double W3cLuminance(TRgb rgb) {
    const auto channel = [](int level) {
        const double c = level / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(rgb.Red) + 0.7152 * channel(rgb.Green) + 0.0722 * channel(rgb.Blue);
}

double W3cRatio(TRgb first, TRgb second) {
    const double l1 = W3cLuminance(first);
    const double l2 = W3cLuminance(second);
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

// APCAcontrast(sRGBtoY(text), sRGBtoY(background)) of apca-w3 0.1.9, read
// from its source; the table below checks this reading too.
double ReferenceApca(TRgb text, TRgb background) {
    const auto y = [](TRgb rgb) {
        const double raw = 0.2126729 * std::pow(rgb.Red / 255.0, 2.4) +
                           0.7151522 * std::pow(rgb.Green / 255.0, 2.4) +
                           0.0721750 * std::pow(rgb.Blue / 255.0, 2.4);
        return raw > 0.022 ? raw : raw + std::pow(0.022 - raw, 1.414);
    };
    const double t = y(text);
    const double b = y(background);
    if (std::abs(b - t) < 0.0005)
        return 0;
    if (b > t) {
        const double sapc = (std::pow(b, 0.56) - std::pow(t, 0.57)) * 1.14;
        return sapc < 0.1 ? 0 : (sapc - 0.027) * 100;
    }
    const double sapc = (std::pow(b, 0.65) - std::pow(t, 0.62)) * 1.14;
    return sapc > -0.1 ? 0 : (sapc + 0.027) * 100;
}

bool Passes(TRgb text, TRgb background, TContrastGoal goal) {
    switch (goal) {
    case TContrastGoal::WcagAA: return W3cRatio(text, background) >= 4.5;
    case TContrastGoal::WcagAAA: return W3cRatio(text, background) >= 7;
    case TContrastGoal::ApcaLc75: return std::abs(ReferenceApca(text, background)) >= 75;
    }
    return false;
}

using TMatrix = std::array<std::array<double, 3>, 3>;

TMatrix Inverse(const TMatrix& m) {
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    TMatrix inverse;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            inverse[i][j] = (m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0]) / det;
        }
    }
    return inverse;
}

std::array<double, 3> Times(const TMatrix& m, const std::array<double, 3>& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// OKLab by Ottosson's two forward matrices; the way back inverts them here
// rather than taking his rounded inverses, as the program does.
const TMatrix ToLms = {{{0.4122214708, 0.5363325363, 0.0514459929},
                        {0.2119034982, 0.6806995451, 0.1073969566},
                        {0.0883024619, 0.2817188376, 0.6299787005}}};
const TMatrix ToOkLab = {{{0.2104542553, 0.7936177850, -0.0040720468},
                          {1.9779984951, -2.4285922050, 0.4505937099},
                          {0.0259040371, 0.7827717662, -0.8086757660}}};

double Linear(int level) {
    const double c = level / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int Encoded(double linear) {
    const double c = std::clamp(linear, 0.0, 1.0);
    const double v = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return int(std::lround(v * 255));
}

std::array<double, 3> OkLab(TRgb color) {
    const std::array<double, 3> lms =
        Times(ToLms, {Linear(color.Red), Linear(color.Green), Linear(color.Blue)});
    return Times(ToOkLab, {std::cbrt(lms[0]), std::cbrt(lms[1]), std::cbrt(lms[2])});
}

// The 8-bit colours met along the colour's lightness line, at even steps
// of OKLCH lightness between from and to, each with as much of the colour's
// chroma as fits before a channel first leaves [0, 1] on the way out from
// grey.
std::set<std::uint32_t> SampledLine(TRgb color, double from, double to, int steps) {
    const std::array<double, 3> lab = OkLab(color);
    // A grey's line is the greys: its chroma is none, whatever rounding
    // in the matrices leaves.
    const bool grey = color.Red == color.Green && color.Green == color.Blue;
    static const TMatrix fromOkLab = Inverse(ToOkLab);
    static const TMatrix fromLms = Inverse(ToLms);
    const auto linear = [&](double lightness, double share) {
        if (grey)
            return std::array<double, 3>{std::pow(lightness, 3), std::pow(lightness, 3),
                                         std::pow(lightness, 3)};
        const std::array<double, 3> root =
            Times(fromOkLab, {lightness, lab[1] * share, lab[2] * share});
        return Times(fromLms, {root[0] * root[0] * root[0], root[1] * root[1] * root[1],
                               root[2] * root[2] * root[2]});
    };
    const auto fits = [](const std::array<double, 3>& rgb) {
        for (const double c : rgb) {
            if (c < -1e-9 || c > 1 + 1e-9)
                return false;
        }
        return true;
    };
    std::set<std::uint32_t> colors;
    for (int i = 0; i <= steps; ++i) {
        const double lightness = std::clamp(from + (to - from) * i / steps, 0.0, 1.0);
        // Out from grey in even steps to the first that leaves the gamut,
        // then bisection between it and the step before.
        double low = 0;
        if (fits(linear(lightness, 0))) {
            low = 1;
            for (int k = 1; k <= 64; ++k) {
                if (!fits(linear(lightness, k / 64.0))) {
                    low = (k - 1) / 64.0;
                    double high = k / 64.0;
                    for (int n = 0; n < 32; ++n)
                        (fits(linear(lightness, (low + high) / 2)) ? low : high) = (low + high) / 2;
                    break;
                }
            }
        }
        const std::array<double, 3> rgb = linear(lightness, low);
        colors.insert(std::uint32_t(Encoded(rgb[0])) << 16 | std::uint32_t(Encoded(rgb[1])) << 8 |
                      std::uint32_t(Encoded(rgb[2])));
    }
    return colors;
}

TRgb RgbOfKey(std::uint32_t key) {
    return {std::uint8_t(key >> 16), std::uint8_t(key >> 8), std::uint8_t(key)};
}

double DeltaE(TRgb first, TRgb second) {
    return DeltaE2000(ColorToLab(first), ColorToLab(second));
}

} // namespace

class TestPairContrast : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void apcaMatchesTheReferencePackage();
    void wcagRatioOfEveryGreyPair();
    void pairText_data();
    void pairText();
    void shownNeverReachesAMissedLevel_data();
    void shownNeverReachesAMissedLevel();
    void apcaText_data();
    void apcaText();
    void passingColorText_data();
    void passingColorText();
    void nearestPassingColor_data();
    void nearestPassingColor();
};

// Every pair of the committed table, to within rounding: JavaScript's pow
// and the C library's may differ in the last bit.
void TestPairContrast::apcaMatchesTheReferencePackage() {
    QFile table(QFINDTESTDATA("../reference/apca-reference.csv"));
    QVERIFY2(table.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(table.fileName()));
    int pairs = 0;
    while (!table.atEnd()) {
        const QString line = QString::fromUtf8(table.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u',');
        QCOMPARE(fields.size(), 3);
        const TRgb text = Code(u'#' + fields[0]);
        const TRgb background = Code(u'#' + fields[1]);
        const double expected = fields[2].toDouble();
        const double lc = ApcaContrast(text, background);
        const QString what = u"%1 on %2: %3, reference %4"_s.arg(fields[0], fields[1])
                                 .arg(lc, 0, 'g', 17)
                                 .arg(fields[2]);
        // A pair cut off to 0 must be cut off here too, not come out tiny.
        QVERIFY2((expected == 0) == (lc == 0), qPrintable(what));
        QVERIFY2(std::abs(lc - expected) < 1e-9, qPrintable(what));
        QVERIFY2(std::abs(ReferenceApca(text, background) - expected) < 1e-9, qPrintable(what));
        ++pairs;
    }
    QVERIFY2(pairs >= 1000, "the reference table is cut short");
}

// The ratio against the W3C's formula, and the text against the levels that
// ratio meets, for all 65536 pairs of greys: the value shown is within
// rounding of the ratio, and never on a level that the ratio misses.
void TestPairContrast::wcagRatioOfEveryGreyPair() {
    for (int t = 0; t < 256; ++t) {
        for (int b = 0; b < 256; ++b) {
            const TRgb text{std::uint8_t(t), std::uint8_t(t), std::uint8_t(t)};
            const TRgb background{std::uint8_t(b), std::uint8_t(b), std::uint8_t(b)};
            const double w3c = W3cRatio(text, background);
            const double ratio = ContrastRatio(text, background);
            const QString pair = Hex(text) + u" on "_s + Hex(background);
            QVERIFY2(std::abs(ratio - w3c) < 1e-12 * w3c, qPrintable(pair));

            const QString shownText = PairContrastText(text, background);
            const QString prefix = u"On "_s + Hex(background) + u": "_s;
            QVERIFY2(shownText.startsWith(prefix), qPrintable(shownText));
            const QString rest = shownText.mid(prefix.size());
            const qsizetype colon = rest.indexOf(u":1 "_s);
            const double shown = rest.left(colon).toDouble();
            const QString levels = rest.mid(colon + 3);
            QVERIFY2(std::abs(shown - w3c) <= 0.01, qPrintable(shownText));
            for (const double level : {3.0, 4.5, 7.0})
                QVERIFY2(w3c >= level || shown < level, qPrintable(shownText));
            const QString expected = w3c >= 7     ? u"AAA"_s
                                     : w3c >= 4.5 ? u"AA, AAA large"_s
                                     : w3c >= 3   ? u"AA large, UI"_s
                                                  : u"fails all"_s;
            QVERIFY2(levels == expected, qPrintable(shownText));
        }
    }
}

void TestPairContrast::pairText_data() {
    QTest::addColumn<TRgb>("text");
    QTest::addColumn<TRgb>("background");
    QTest::addColumn<QString>("expected");

    // The ratios that the W3C's understanding documents and style guides
    // quote for greys on white.
    QTest::newRow("black on white")
        << Code(u"#000000"_s) << Code(u"#FFFFFF"_s) << u"On #FFFFFF: 21.00:1 AAA"_s;
    QTest::newRow("white on black")
        << Code(u"#FFFFFF"_s) << Code(u"#000000"_s) << u"On #000000: 21.00:1 AAA"_s;
    QTest::newRow("the same colour")
        << Code(u"#4682B4"_s) << Code(u"#4682B4"_s) << u"On #4682B4: 1.00:1 fails all"_s;
    QTest::newRow("lightest AA grey")
        << Code(u"#767676"_s) << Code(u"#FFFFFF"_s) << u"On #FFFFFF: 4.54:1 AA, AAA large"_s;
    QTest::newRow("just short of AA")
        << Code(u"#777777"_s) << Code(u"#FFFFFF"_s) << u"On #FFFFFF: 4.48:1 AA large, UI"_s;
    QTest::newRow("lightest AAA grey")
        << Code(u"#595959"_s) << Code(u"#FFFFFF"_s) << u"On #FFFFFF: 7.00:1 AAA"_s;
    QTest::newRow("large text and UI only")
        << Code(u"#949494"_s) << Code(u"#FFFFFF"_s) << u"On #FFFFFF: 3.03:1 AA large, UI"_s;
    QTest::newRow("fails everything")
        << Code(u"#959595"_s) << Code(u"#FFFFFF"_s) << u"On #FFFFFF: 2.99:1 fails all"_s;
    QTest::newRow("blue on white")
        << Code(u"#0000FF"_s) << Code(u"#FFFFFF"_s) << u"On #FFFFFF: 8.59:1 AAA"_s;
}

void TestPairContrast::pairText() {
    QFETCH(TRgb, text);
    QFETCH(TRgb, background);
    QFETCH(QString, expected);
    QCOMPARE(PairContrastText(text, background), expected);
}

void TestPairContrast::shownNeverReachesAMissedLevel_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("expected");

    QTest::newRow("a hair short of 4.5") << 4.4999 << 2 << 4.49;
    QTest::newRow("half a hundredth short of 4.5") << 4.495 << 2 << 4.49;
    QTest::newRow("short of 3") << 2.996 << 2 << 2.99;
    QTest::newRow("short of 7") << 6.9951 << 2 << 6.99;
    QTest::newRow("exactly on a level") << 4.5 << 2 << 4.5;
    QTest::newRow("rounds up within a level") << 5.1125 << 2 << 5.11;
    QTest::newRow("rounds up past a level it meets") << 7.004 << 2 << 7.0;
    QTest::newRow("Lc short of 75") << 74.96 << 1 << 74.9;
    QTest::newRow("Lc short of 75, reverse polarity") << -74.96 << 1 << -74.9;
    QTest::newRow("Lc rounds normally elsewhere") << -62.34 << 1 << -62.3;
}

void TestPairContrast::shownNeverReachesAMissedLevel() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, expected);
    const double shown = decimals == 2 ? ShownBelowLevels(value, 2, {3, 4.5, 7})
                                       : ShownBelowLevels(value, 1, {15, 30, 45, 60, 75, 90});
    QCOMPARE(QString::number(shown, 'f', decimals), QString::number(expected, 'f', decimals));
}

void TestPairContrast::apcaText_data() {
    QTest::addColumn<TRgb>("text");
    QTest::addColumn<TRgb>("background");
    QTest::addColumn<QString>("expected");

    // Values as apca-w3 0.1.9 gives them (see the table); each row one
    // step of APCA's use table.
    QTest::newRow("black on white")
        << Code(u"#000000"_s) << Code(u"#FFFFFF"_s) << u"APCA Lc 106.0: body text, preferred"_s;
    QTest::newRow("white on black, reverse polarity")
        << Code(u"#FFFFFF"_s) << Code(u"#000000"_s) << u"APCA Lc -107.9: body text, preferred"_s;
    QTest::newRow("body text") << Code(u"#6E6E6E"_s) << Code(u"#FFFFFF"_s)
                               << u"APCA Lc 75.2: body text"_s;
    QTest::newRow("just short of body text")
        << Code(u"#6F6F6F"_s) << Code(u"#FFFFFF"_s) << u"APCA Lc 74.8: large or bold text"_s;
    QTest::newRow("large or bold")
        << Code(u"#777777"_s) << Code(u"#FFFFFF"_s) << u"APCA Lc 71.1: large or bold text"_s;
    QTest::newRow("reverse polarity on grey")
        << Code(u"#FFFFFF"_s) << Code(u"#808080"_s) << u"APCA Lc -72.4: large or bold text"_s;
    QTest::newRow("headlines") << Code(u"#A0A0A0"_s) << Code(u"#FFFFFF"_s)
                               << u"APCA Lc 51.0: headlines, non-text"_s;
    QTest::newRow("spot text, dark on grey")
        << Code(u"#000000"_s) << Code(u"#808080"_s) << u"APCA Lc 37.2: spot text only"_s;
    QTest::newRow("short of headlines")
        << Code(u"#ACACAC"_s) << Code(u"#FFFFFF"_s) << u"APCA Lc 44.8: spot text only"_s;
    QTest::newRow("dividers") << Code(u"#E1E1E1"_s) << Code(u"#FFFFFF"_s)
                              << u"APCA Lc 15.2: dividers only"_s;
    QTest::newRow("too little") << Code(u"#E2E2E2"_s) << Code(u"#FFFFFF"_s)
                                << u"APCA Lc 14.7: too low for any use"_s;
    QTest::newRow("too close to tell")
        << Code(u"#FAFAFA"_s) << Code(u"#FFFFFF"_s) << u"APCA Lc 0.0: too low for any use"_s;
}

void TestPairContrast::apcaText() {
    QFETCH(TRgb, text);
    QFETCH(TRgb, background);
    QFETCH(QString, expected);
    QCOMPARE(ApcaText(text, background), expected);
}

void TestPairContrast::passingColorText_data() {
    QTest::addColumn<TRgb>("text");
    QTest::addColumn<TRgb>("background");
    QTest::addColumn<QStringList>("expected");

    // On white the line of a grey is the greys; the nearest that pass are
    // the lightest greys that style guides quote for AA and AAA, and the
    // lightest with Lc 75 or more in the reference table.
    QTest::newRow("a grey on white") << Code(u"#777777"_s) << Code(u"#FFFFFF"_s)
                                     << QStringList{u"Passes AA: #767676 (\u0394E 0.4)"_s,
                                                    u"Passes AAA: #595959 (\u0394E 11.4)"_s,
                                                    u"Passes Lc 75: #6E6E6E (\u0394E 3.6)"_s};
    QTest::newRow("meets AA, misses AAA and Lc 75")
        << Code(u"#767676"_s) << Code(u"#FFFFFF"_s)
        << QStringList{u"Passes AAA: #595959 (\u0394E 11.0)"_s,
                       u"Passes Lc 75: #6E6E6E (\u0394E 3.2)"_s};
    // On middle grey black reaches 5.3:1 and white 4.0:1: no colour 7:1.
    QTest::newRow("no colour reaches AAA on middle grey")
        << Code(u"#808080"_s) << Code(u"#808080"_s)
        << QStringList{u"Passes AA: #171717 (\u0394E 35.7)"_s, u"AAA: no colour passes"_s,
                       u"Lc 75: no colour passes"_s};
    QTest::newRow("meets all three") << Code(u"#000000"_s) << Code(u"#FFFFFF"_s) << QStringList();
}

void TestPairContrast::passingColorText() {
    QFETCH(TRgb, text);
    QFETCH(TRgb, background);
    QFETCH(QStringList, expected);
    QStringList texts;
    for (const TPassingColor& passing : NearestPassingColors(text, background))
        texts << PassingColorText(passing);
    QCOMPARE(texts, expected);
}

void TestPairContrast::nearestPassingColor_data() {
    QTest::addColumn<TRgb>("text");
    QTest::addColumn<TRgb>("background");

    const QStringList backgrounds = {u"#FFFFFF"_s, u"#000000"_s, u"#808080"_s, u"#777777"_s,
                                     u"#FFEB3B"_s, u"#1565C0"_s, u"#F5F5DC"_s, u"#2E7D32"_s};
    // Saturated colours, whose lines leave the gamut early, and quiet ones.
    const QStringList texts = {u"#FF0000"_s, u"#00FF00"_s, u"#0000FF"_s, u"#FF8C00"_s,
                               u"#4682B4"_s, u"#777777"_s, u"#C71585"_s, u"#20B2AA"_s,
                               u"#FFFFFF"_s, u"#8B4513"_s};
    for (const QString& background : backgrounds) {
        for (const QString& text : texts)
            QTest::addRow("%s on %s", qPrintable(text), qPrintable(background))
                << Code(text) << Code(background);
    }
}

// The goals reported are those the pair misses; each suggestion passes by
// the formulas above, lies on the line as sampled here, and no colour met
// on that line that passes is nearer. Where none is suggested, none passes,
// not even black or white, the line's two ends.
void TestPairContrast::nearestPassingColor() {
    QFETCH(TRgb, text);
    QFETCH(TRgb, background);

    const std::vector<TPassingColor> suggestions = NearestPassingColors(text, background);
    std::vector<TContrastGoal> missed;
    for (const TContrastGoal goal :
         {TContrastGoal::WcagAA, TContrastGoal::WcagAAA, TContrastGoal::ApcaLc75}) {
        if (!Passes(text, background, goal))
            missed.push_back(goal);
    }
    QCOMPARE(suggestions.size(), missed.size());
    if (suggestions.empty())
        return;

    const std::set<std::uint32_t> whole = SampledLine(text, 0, 1, 2000);
    for (std::size_t i = 0; i < suggestions.size(); ++i) {
        const TPassingColor& passing = suggestions[i];
        QCOMPARE(passing.Goal, missed[i]);
        const QString what = GoalName(passing.Goal);
        if (!passing.Color) {
            for (const std::uint32_t key : whole)
                QVERIFY2(!Passes(RgbOfKey(key), background, passing.Goal),
                         qPrintable(what + u": "_s + Hex(RgbOfKey(key)) + u" passes"_s));
            QVERIFY(!Passes(Code(u"#000000"_s), background, passing.Goal));
            QVERIFY(!Passes(Code(u"#FFFFFF"_s), background, passing.Goal));
            continue;
        }
        const TRgb color = *passing.Color;
        const QString found = what + u": "_s + Hex(color);
        // Finely about the suggestion, where its rivals lie, so that a
        // narrow stretch of the line is not stepped over.
        const double near = OkLab(color)[0];
        std::set<std::uint32_t> line = SampledLine(text, near - 0.006, near + 0.006, 4000);
        line.insert(whole.begin(), whole.end());
        QVERIFY2(Passes(color, background, passing.Goal), qPrintable(found));
        QVERIFY2(std::abs(passing.DeltaE - DeltaE(text, color)) < 1e-9, qPrintable(found));
        const std::uint32_t key = std::uint32_t(color.Red) << 16 | std::uint32_t(color.Green) << 8 |
                                  std::uint32_t(color.Blue);
        QVERIFY2(line.count(key), qPrintable(found + u" is not on the line"_s));
        for (const std::uint32_t other : line) {
            const TRgb rgb = RgbOfKey(other);
            if (Passes(rgb, background, passing.Goal))
                QVERIFY2(DeltaE(text, rgb) >= passing.DeltaE - 1e-9,
                         qPrintable(found + u", but "_s + Hex(rgb) + u" is nearer"_s));
        }
    }
}

QTEST_APPLESS_MAIN(TestPairContrast)
#include "tst_paircontrast.moc"
