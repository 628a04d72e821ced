// The colour report's computations against published reference values:
// CIEDE2000 against the test data of Sharma, Wu and Dalal (2005), contrast
// against WCAG 2.x's formula and its well-known greys, CSS hsl() against an
// independent reading of CSS's own conversion.

#include "model/ColorNameUnit.h"
#include "model/ColorReport.h"

#include <QRegularExpression>
#include <QTest>

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

TRgb Rgb(int red, int green, int blue) {
    return {std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue)};
}

TRgb Code(const QString& code) {
    return RgbOf(HexToColor(code));
}

// CSS Color 3's hsl-to-rgb as its text writes it, with hue as a fraction
// of a turn; a second reading beside the program's, which follows CSS
// Color 4's.
double HueToRgb(double m1, double m2, double h) {
    if (h < 0)
        h += 1;
    if (h > 1)
        h -= 1;
    if (h * 6 < 1)
        return m1 + (m2 - m1) * h * 6;
    if (h * 2 < 1)
        return m2;
    if (h * 3 < 2)
        return m1 + (m2 - m1) * (2.0 / 3 - h) * 6;
    return m1;
}

std::array<double, 3> HslToRgb(double hue, double s, double l) {
    const double h = hue / 360;
    const double m2 = l <= 0.5 ? l * (s + 1) : l + s - l * s;
    const double m1 = l * 2 - m2;
    return {HueToRgb(m1, m2, h + 1.0 / 3), HueToRgb(m1, m2, h), HueToRgb(m1, m2, h - 1.0 / 3)};
}

// Why text does not stand for color, or an empty string when it does: a
// browser must get exactly the colour back, however it rounds a half, and
// no number may carry more than one decimal.
QString HslMismatch(TRgb color, const QString& text) {
    static const QRegularExpression form(
        uR"(^hsl\((\d+(?:\.\d)?),(\d+(?:\.\d)?)%,(\d+(?:\.\d)?)%\)$)"_s);
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return u"not of the form hsl(h,s%,l%) with at most one decimal"_s;
    const double hue = match.captured(1).toDouble();
    const double s = match.captured(2).toDouble();
    const double l = match.captured(3).toDouble();
    if (hue >= 360 || s > 100 || l > 100)
        return u"out of range"_s;
    const std::array<double, 3> rgb = HslToRgb(hue, s / 100, l / 100);
    const int wanted[3] = {color.Red, color.Green, color.Blue};
    for (int i = 0; i < 3; ++i) {
        const double level = rgb[i] * 255;
        if (std::abs(level - wanted[i]) >= 0.5 - 1e-9)
            return u"channel %1 comes back as %2, not %3"_s.arg(i).arg(level).arg(wanted[i]);
    }
    return QString();
}

} // namespace

class TestColorReport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ColorNameUnit::Initialize(); }

    void deltaE2000_data();
    void deltaE2000();
    void lab_data();
    void lab();
    void contrast_data();
    void contrast();
    void contrastText_data();
    void contrastText();
    void nearestName_data();
    void nearestName();
    void nearestNameIsTheTrueMinimum();
    void hsl_data();
    void hsl();
    void hslBringsEveryColourBack();
    void reportLines();
    void spokenColor();
};

void TestColorReport::deltaE2000_data() {
    QTest::addColumn<TLab>("first");
    QTest::addColumn<TLab>("second");
    QTest::addColumn<double>("expected");

    // Table 1 of the paper: L1 a1 b1, L2 a2 b2, difference to four decimals.
    // The pairs probe the hue wrap-round at 0 and 360 degrees, the mean hue
    // across the a* axis and the neutral colours without a hue.
    // clang-format off
    const double rows[34][7] = {
        {50.0000, 2.6772, -79.7751, 50.0000, 0.0000, -82.7485, 2.0425},
        {50.0000, 3.1571, -77.2803, 50.0000, 0.0000, -82.7485, 2.8615},
        {50.0000, 2.8361, -74.0200, 50.0000, 0.0000, -82.7485, 3.4412},
        {50.0000, -1.3802, -84.2814, 50.0000, 0.0000, -82.7485, 1.0000},
        {50.0000, -1.1848, -84.8006, 50.0000, 0.0000, -82.7485, 1.0000},
        {50.0000, -0.9009, -85.5211, 50.0000, 0.0000, -82.7485, 1.0000},
        {50.0000, 0.0000, 0.0000, 50.0000, -1.0000, 2.0000, 2.3669},
        {50.0000, -1.0000, 2.0000, 50.0000, 0.0000, 0.0000, 2.3669},
        {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0009, 7.1792},
        {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0010, 7.1792},
        {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0011, 7.2195},
        {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0012, 7.2195},
        {50.0000, -0.0010, 2.4900, 50.0000, 0.0009, -2.4900, 4.8045},
        {50.0000, -0.0010, 2.4900, 50.0000, 0.0010, -2.4900, 4.8045},
        {50.0000, -0.0010, 2.4900, 50.0000, 0.0011, -2.4900, 4.7461},
        {50.0000, 2.5000, 0.0000, 50.0000, 0.0000, -2.5000, 4.3065},
        {50.0000, 2.5000, 0.0000, 73.0000, 25.0000, -18.0000, 27.1492},
        {50.0000, 2.5000, 0.0000, 61.0000, -5.0000, 29.0000, 22.8977},
        {50.0000, 2.5000, 0.0000, 56.0000, -27.0000, -3.0000, 31.9030},
        {50.0000, 2.5000, 0.0000, 58.0000, 24.0000, 15.0000, 19.4535},
        {50.0000, 2.5000, 0.0000, 50.0000, 3.1736, 0.5854, 1.0000},
        {50.0000, 2.5000, 0.0000, 50.0000, 3.2972, 0.0000, 1.0000},
        {50.0000, 2.5000, 0.0000, 50.0000, 1.8634, 0.5757, 1.0000},
        {50.0000, 2.5000, 0.0000, 50.0000, 3.2592, 0.3350, 1.0000},
        {60.2574, -34.0099, 36.2677, 60.4626, -34.1751, 39.4387, 1.2644},
        {63.0109, -31.0961, -5.8663, 62.8187, -29.7946, -4.0864, 1.2630},
        {61.2901, 3.7196, -5.3901, 61.4292, 2.2480, -4.9620, 1.8731},
        {35.0831, -44.1164, 3.7933, 35.0232, -40.0716, 1.5901, 1.8645},
        {22.7233, 20.0904, -46.6940, 23.0331, 14.9730, -42.5619, 2.0373},
        {36.4612, 47.8580, 18.3852, 36.2715, 50.5065, 21.2231, 1.4146},
        {90.8027, -2.0831, 1.4410, 91.1528, -1.6435, 0.0447, 1.4441},
        {90.9257, -0.5406, -0.9208, 88.6381, -0.8985, -0.7239, 1.5381},
        {6.7747, -0.2908, -2.4247, 5.8714, -0.0985, -2.2286, 0.6377},
        {2.0776, 0.0795, -1.1350, 0.9033, -0.0636, -0.5514, 0.9082},
    };
    // clang-format on
    for (int i = 0; i < 34; ++i) {
        const double* r = rows[i];
        QTest::addRow("pair %d", i + 1) << TLab{r[0], r[1], r[2]} << TLab{r[3], r[4], r[5]} << r[6];
    }
}

void TestColorReport::deltaE2000() {
    QFETCH(TLab, first);
    QFETCH(TLab, second);
    QFETCH(double, expected);

    const double forth = DeltaE2000(first, second);
    const double back = DeltaE2000(second, first);
    QVERIFY2(std::abs(forth - expected) < 0.00005, qPrintable(QString::number(forth, 'f', 6)));
    QVERIFY2(std::abs(back - expected) < 0.00005, qPrintable(QString::number(back, 'f', 6)));
    QCOMPARE(DeltaE2000(first, first), 0.0);
}

void TestColorReport::lab_data() {
    QTest::addColumn<TRgb>("color");
    QTest::addColumn<TLab>("expected");

    // sRGB under D65 through CSS's matrices, as colorjs.io's lab-d65 gives
    // them.
    QTest::newRow("white") << Rgb(255, 255, 255) << TLab{100.000, 0.000, 0.000};
    QTest::newRow("black") << Rgb(0, 0, 0) << TLab{0.000, 0.000, 0.000};
    QTest::newRow("red") << Rgb(255, 0, 0) << TLab{53.237, 80.090, 67.203};
    QTest::newRow("lime") << Rgb(0, 255, 0) << TLab{87.736, -86.182, 83.187};
    QTest::newRow("blue") << Rgb(0, 0, 255) << TLab{32.301, 79.195, -107.856};
    QTest::newRow("gray") << Rgb(128, 128, 128) << TLab{53.585, 0.000, 0.000};
    // Below the knee of the transfer function, where sRGB is linear.
    QTest::newRow("darkest gray") << Rgb(1, 1, 1) << TLab{0.274, 0.000, 0.000};
}

void TestColorReport::lab() {
    QFETCH(TRgb, color);
    QFETCH(TLab, expected);

    const TLab lab = ColorToLab(color);
    const QString got =
        u"%1 %2 %3"_s.arg(lab.L, 0, 'f', 4).arg(lab.a, 0, 'f', 4).arg(lab.b, 0, 'f', 4);
    QVERIFY2(std::abs(lab.L - expected.L) < 0.001, qPrintable(got));
    QVERIFY2(std::abs(lab.a - expected.a) < 0.001, qPrintable(got));
    QVERIFY2(std::abs(lab.b - expected.b) < 0.001, qPrintable(got));
}

void TestColorReport::contrast_data() {
    QTest::addColumn<TRgb>("first");
    QTest::addColumn<TRgb>("second");
    QTest::addColumn<double>("ratio");

    const TRgb white = Rgb(255, 255, 255);
    const TRgb black = Rgb(0, 0, 0);
    QTest::newRow("black on white") << black << white << 21.0;
    QTest::newRow("white on white") << white << white << 1.0;
    // The greys that style guides quote for the text levels on white.
    QTest::newRow("#777777 on white, just short of AA") << Code(u"#777777"_s) << white << 4.4781;
    QTest::newRow("#767676 on white, the lightest AA grey")
        << Code(u"#767676"_s) << white << 4.5422;
    QTest::newRow("#595959 on white, the lightest AAA grey")
        << Code(u"#595959"_s) << white << 7.0047;
    QTest::newRow("#5A5A5A on white, just short of AAA") << Code(u"#5A5A5A"_s) << white << 6.8969;
    // Pure primaries weigh as the formula's coefficients say.
    QTest::newRow("red on black") << Rgb(255, 0, 0) << black << 5.252;
    QTest::newRow("lime on black") << Rgb(0, 255, 0) << black << 15.304;
    QTest::newRow("blue on white") << Rgb(0, 0, 255) << white << 8.5925;
}

void TestColorReport::contrast() {
    QFETCH(TRgb, first);
    QFETCH(TRgb, second);
    QFETCH(double, ratio);

    QVERIFY2(std::abs(ContrastRatio(first, second) - ratio) < 0.0005,
             qPrintable(QString::number(ContrastRatio(first, second), 'f', 5)));
    QCOMPARE(ContrastRatio(second, first), ContrastRatio(first, second));
}

void TestColorReport::contrastText_data() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("text");

    QTest::newRow("AA") << 4.5422 << u"Contrast on white: 4.54:1 AA, AAA large"_s;
    QTest::newRow("exactly AA") << 4.5 << u"Contrast on white: 4.50:1 AA, AAA large"_s;
    // Rounding would show 4.50 without AA beside it; the text stays below.
    QTest::newRow("a hair short of AA") << 4.4999 << u"Contrast on white: 4.49:1 AA large, UI"_s;
    QTest::newRow("half a hundredth short of AA")
        << 4.495 << u"Contrast on white: 4.49:1 AA large, UI"_s;
    QTest::newRow("rounds down anyway") << 4.4781 << u"Contrast on white: 4.48:1 AA large, UI"_s;
    QTest::newRow("a hair short of AAA") << 6.9951 << u"Contrast on white: 6.99:1 AA, AAA large"_s;
    QTest::newRow("AAA") << 7.0047 << u"Contrast on white: 7.00:1 AAA"_s;
    QTest::newRow("rounds up within a level")
        << 5.1125 << u"Contrast on white: 5.11:1 AA, AAA large"_s;
    QTest::newRow("the most") << 21.0 << u"Contrast on white: 21.00:1 AAA"_s;
    QTest::newRow("the least") << 1.0 << u"Contrast on white: 1.00:1 fails all"_s;
    // Large text and user-interface parts have their level at 3, and the
    // report, in the pair's words, names it: never shown rounded onto it.
    QTest::newRow("exactly large text's AA") << 3.0 << u"Contrast on white: 3.00:1 AA large, UI"_s;
    QTest::newRow("a hair short of large text's AA")
        << 2.9951 << u"Contrast on white: 2.99:1 fails all"_s;
}

void TestColorReport::contrastText() {
    QFETCH(double, ratio);
    QFETCH(QString, text);
    QCOMPARE(ContrastText(u"white"_s, ratio), text);
}

void TestColorReport::nearestName_data() {
    QTest::addColumn<TRgb>("color");
    QTest::addColumn<QString>("text");

    QTest::newRow("a named colour") << Code(u"#4682B4"_s) << u"Nearest name: SteelBlue = exact"_s;
    QTest::newRow("white") << Code(u"#FFFFFF"_s) << u"Nearest name: White = exact"_s;
    QTest::newRow("black") << Code(u"#000000"_s) << u"Nearest name: Black = exact"_s;
    // Of two names for one code, the one the table lists first.
    QTest::newRow("Aqua before Cyan") << Code(u"#00FFFF"_s) << u"Nearest name: Aqua = exact"_s;
    QTest::newRow("Fuchsia before Magenta")
        << Code(u"#FF00FF"_s) << u"Nearest name: Fuchsia = exact"_s;
    QTest::newRow("Gray before Grey") << Code(u"#808080"_s) << u"Nearest name: Gray = exact"_s;
    QTest::newRow("DarkSlateGray before DarkSlateGrey")
        << Code(u"#2F4F4F"_s) << u"Nearest name: DarkSlateGray = exact"_s;
    QTest::newRow("odd letter case kept")
        << Code(u"#FF8C00"_s) << u"Nearest name: Darkorange = exact"_s;
    // A difference too small to show must still not read as a match.
    QTest::newRow("near a shared code")
        << Code(u"#01FFFF"_s) << u"Nearest name: Aqua (\u0394E < 0.1)"_s;
    QTest::newRow("one step off") << Code(u"#4682B5"_s)
                                  << u"Nearest name: SteelBlue (\u0394E 0.2)"_s;
    QTest::newRow("round numbers")
        << Code(u"#4080C0"_s) << u"Nearest name: SteelBlue (\u0394E 2.1)"_s;
    QTest::newRow("between greys") << Code(u"#777777"_s) << u"Nearest name: Gray (\u0394E 3.5)"_s;
    QTest::newRow("far from every name")
        << Code(u"#123456"_s) << u"Nearest name: MidnightBlue (\u0394E 11.8)"_s;
}

void TestColorReport::nearestName() {
    QFETCH(TRgb, color);
    QFETCH(QString, text);
    QCOMPARE(NearestNameText(color), text);
}

// The search skips names that its lightness alone rules out; it must find
// what comparing with every name finds.
void TestColorReport::nearestNameIsTheTrueMinimum() {
    int checked = 0;
    for (TColor value = 0; value < 0x1000000; value += 2477) {
        const TRgb color = RgbOf(value);
        const TLab lab = ColorToLab(color);
        int index = -1;
        double least = 0;
        for (int i = 0; i < ColorNames->Count(); ++i) {
            const auto* code = static_cast<const HTMLCode*>(ColorNames->Objects(i));
            const double deltaE = DeltaE2000(lab, ColorToLab(Code(code->CodeRef)));
            if (index < 0 || deltaE < least) {
                index = i;
                least = deltaE;
            }
        }
        const TNearestName nearest = NearestNamedColor(color);
        QVERIFY2(nearest.Index == index, qPrintable(ColorToHex(value)));
        QCOMPARE(nearest.DeltaE, nearest.Exact ? 0.0 : least);
        ++checked;
    }
    QVERIFY(checked > 6000);
}

void TestColorReport::hsl_data() {
    QTest::addColumn<TRgb>("color");
    QTest::addColumn<QString>("text");

    QTest::newRow("white") << Code(u"#FFFFFF"_s) << u"hsl(0,0%,100%)"_s;
    QTest::newRow("black") << Code(u"#000000"_s) << u"hsl(0,0%,0%)"_s;
    QTest::newRow("red") << Code(u"#FF0000"_s) << u"hsl(0,100%,50%)"_s;
    QTest::newRow("lime") << Code(u"#00FF00"_s) << u"hsl(120,100%,50%)"_s;
    QTest::newRow("blue") << Code(u"#0000FF"_s) << u"hsl(240,100%,50%)"_s;
    QTest::newRow("a hue just below 360") << Code(u"#FF0001"_s) << u"hsl(359.8,100%,50%)"_s;
    QTest::newRow("rebeccapurple") << Code(u"#663399"_s) << u"hsl(270,50%,40%)"_s;
    QTest::newRow("steelblue") << Code(u"#4682B4"_s) << u"hsl(207,44%,49%)"_s;
    // 50% would land exactly half-way between 127 and 128.
    QTest::newRow("gray") << Code(u"#808080"_s) << u"hsl(0,0%,50.2%)"_s;
    QTest::newRow("the darkest gray") << Code(u"#010101"_s) << u"hsl(0,0%,0.4%)"_s;
    QTest::newRow("a decimal where integers miss") << Code(u"#726002"_s) << u"hsl(50,96%,22.9%)"_s;
}

void TestColorReport::hsl() {
    QFETCH(TRgb, color);
    QFETCH(QString, text);
    QCOMPARE(CssHsl(color), text);
    QCOMPARE(HslMismatch(color, text), QString());
}

// Every colour comes back from its text; TINTORA_EVERY_COLOUR=1 checks all
// 16.7 million instead of a dense sample.
void TestColorReport::hslBringsEveryColourBack() {
    const TColor step = qEnvironmentVariableIntValue("TINTORA_EVERY_COLOUR") ? 1 : 37;
    for (TColor value = 0; value < 0x1000000; value += step) {
        const TRgb color = RgbOf(value);
        const QString text = CssHsl(color);
        const QString mismatch = HslMismatch(color, text);
        if (!mismatch.isEmpty())
            QFAIL(qPrintable(u"#%1 %2: %3"_s.arg(ColorToHex(value), text, mismatch)));
    }
    // And every grey, where a lightness of n.5 levels lies half-way.
    for (int level = 0; level < 256; ++level) {
        const TRgb grey = Rgb(level, level, level);
        QCOMPARE(HslMismatch(grey, CssHsl(grey)), QString());
    }
}

void TestColorReport::reportLines() {
    QCOMPARE(ColorReportLines(Code(u"#767676"_s)),
             QStringList({u"Nearest name: Gray (\u0394E 3.9)"_s,
                          u"Contrast on white: 4.54:1 AA, AAA large"_s,
                          u"Contrast on black: 4.62:1 AA, AAA large"_s, u"hsl(0,0%,46.3%)"_s}));
}

// What a screen reader says of a picked colour: its code, then its name
// or the nearest one.
void TestColorReport::spokenColor() {
    QCOMPARE(SpokenColor(Code(u"#4682B4"_s)), u"#4682B4 SteelBlue"_s);
    QCOMPARE(SpokenColor(Code(u"#00FFFF"_s)), u"#00FFFF Aqua"_s);
    QCOMPARE(SpokenColor(Code(u"#123456"_s)), u"#123456 near MidnightBlue"_s);
}

QTEST_MAIN(TestColorReport)
#include "tst_colorreport.moc"
