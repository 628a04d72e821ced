// The lightness scale against colorjs.io (tests/reference/lightness-scale.tsv,
// made by scripts/reference/make-scale-table.mjs): for 2000 colours every
// step's 8-bit colour and WCAG ratios are colorjs.io's, which finds each
// step inside sRGB, its hue within a degree of the colour's wherever its
// chroma is 0.03 or more (or, where no 8-bit colour near it keeps the hue,
// turned the least that any does), the lightness falling from 50 to 950,
// and the colour itself in its place.

#include "model/LightnessScale.h"

#include <QFile>
#include <QTest>

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

struct TReferenceStep {
    int Name = 0;
    QString Hex;
    double OnWhite = 0;
    double OnBlack = 0;
    bool Inside = false;
    double Lightness = 0;
    double Chroma = 0;
    std::optional<double> Hue;
    std::optional<double> LeastTurn;
};

struct TReferenceScale {
    TRgb Color;
    std::optional<double> Hue;
    std::vector<TReferenceStep> Steps;
};

std::optional<double> NumberOrNone(const QString& text) {
    if (text == u"none"_s)
        return std::nullopt;
    return text.toDouble();
}

std::vector<TReferenceScale> ReadScales() {
    std::vector<TReferenceScale> scales;
    QFile file(QFINDTESTDATA("../reference/lightness-scale.tsv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return scales;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList f = line.split(u'\t');
        if (f[0] == u"colour"_s) {
            scales.push_back({{std::uint8_t(f[1].toInt()), std::uint8_t(f[2].toInt()),
                               std::uint8_t(f[3].toInt())},
                              NumberOrNone(f[6]),
                              {}});
            continue;
        }
        scales.back().Steps.push_back({f[0].toInt(), f[1], f[2].toDouble(), f[3].toDouble(),
                                       f[4] == u"inside"_s, f[5].toDouble(), f[6].toDouble(),
                                       NumberOrNone(f[7]), NumberOrNone(f[8])});
    }
    return scales;
}

double Turn(double first, double second) {
    const double d = std::fmod(std::abs(first - second), 360.0);
    return std::min(d, 360 - d);
}

} // namespace

class TestLightnessScale : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void agreesWithColorjs() {
        const std::vector<TReferenceScale> scales = ReadScales();
        QVERIFY(scales.size() >= 2000);
        QStringList faults;
        const auto fault = [&faults](const TReferenceScale& scale, int step, const QString& what) {
            faults.append(
                u"%1 step %2: %3"_s.arg(CodeOf(scale.Color), QString::number(step), what));
        };
        for (const TReferenceScale& reference : scales) {
            QCOMPARE(reference.Steps.size(), std::size_t(ScaleSteps));
            const TScale scale = LightnessScale(reference.Color);
            int own = 0;
            for (int i = 0; i < ScaleSteps; ++i) {
                const TScaleStep& step = scale[i];
                const TReferenceStep& expected = reference.Steps[i];
                if (step.Name != expected.Name)
                    fault(reference, step.Name, u"named %1"_s.arg(expected.Name));
                const QString hex = CodeOf(step.Color).toLower();
                if (hex != expected.Hex) {
                    fault(reference, step.Name, hex + u" for "_s + expected.Hex);
                    continue;
                }
                // colorjs.io takes the luminance from its XYZ matrix, whose
                // Y row differs from WCAG's rounded weights by up to 2e-4.
                if (std::abs(step.OnWhite - expected.OnWhite) > 5e-4 * expected.OnWhite ||
                    std::abs(step.OnBlack - expected.OnBlack) > 5e-4 * expected.OnBlack)
                    fault(reference, step.Name, u"ratios"_s);
                if (!expected.Inside)
                    fault(reference, step.Name, u"outside sRGB"_s);
                if (i > 0 && !(expected.Lightness < reference.Steps[i - 1].Lightness))
                    fault(reference, step.Name, u"no darker than the step before"_s);
                if (reference.Hue && expected.Hue && expected.Chroma >= 0.03) {
                    const double turn = Turn(*expected.Hue, *reference.Hue);
                    if (turn > 1 && turn > *expected.LeastTurn + 1e-6)
                        fault(reference, step.Name, u"hue turned %1 degrees"_s.arg(turn));
                }
                if (step.IsColor) {
                    ++own;
                    if (step.Color != reference.Color)
                        fault(reference, step.Name, u"is not the colour"_s);
                }
            }
            if (own != 1)
                fault(reference, 0, u"the colour in %1 steps"_s.arg(own));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 10).join(u'\n')));
    }

    // The share of the largest chroma carries over: a grey gives greys, a
    // colour on sRGB's edge a scale on the edge, to within the 8-bit
    // rounding of each step.
    void chromaFollowsTheColoursShare_data() {
        QTest::addColumn<TRgb>("color");
        QTest::addColumn<double>("leastShare");
        QTest::addColumn<double>("mostShare");
        QTest::newRow("grey") << TRgb{128, 128, 128} << 0.0 << 0.0;
        QTest::newRow("blue") << TRgb{0, 0, 255} << 0.97 << 1.0;
        QTest::newRow("red") << TRgb{255, 0, 0} << 0.97 << 1.0;
        QTest::newRow("muted teal") << TRgb{95, 140, 135} << 0.42 << 0.5;
    }
    void chromaFollowsTheColoursShare() {
        QFETCH(TRgb, color);
        QFETCH(double, leastShare);
        QFETCH(double, mostShare);
        for (const TScaleStep& step : LightnessScale(color)) {
            if (step.IsColor)
                continue;
            const TOklch oklch = OklchOfRgb(step.Color, step.Oklch.Hue);
            const double most = MaxChromaInSrgb(step.Oklch.Lightness, step.Oklch.Hue);
            QVERIFY2(oklch.Chroma >= leastShare * most - 0.01 &&
                         oklch.Chroma <= mostShare * most + 0.01,
                     qPrintable(u"step %1 %2: chroma %3 of %4"_s.arg(step.Name)
                                    .arg(CodeOf(step.Color))
                                    .arg(oklch.Chroma)
                                    .arg(most)));
        }
    }

    void writesItsLines() {
        const TScale scale = LightnessScale({0x3b, 0x82, 0xf6});
        QCOMPARE(scale[5].Name, 500);
        QVERIFY(scale[5].IsColor);
        QCOMPARE(ScaleStepLine(scale[5]), u"500 #3b82f6 3.68:1 5.71:1"_s);
        QCOMPARE(SpokenScaleStep(scale[5]),
                 u"Step 500, #3B82F6, 3.7:1 on white, 5.7:1 on black, passes AA"_s);
        // A ratio just below a level is never shown on it.
        QCOMPARE(ScaleRatioText(4.4999), u"4.49:1"_s);
        QCOMPARE(ScaleRatioText(2.996, 1), u"2.9:1"_s);
    }
};

QTEST_APPLESS_MAIN(TestLightnessScale)
#include "tst_lightnessscale.moc"
