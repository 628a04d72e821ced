// The colour of more than one pixel: the sample sizes' steps, the mean in
// linear light against values worked out from sRGB's published transfer
// function (and the mean of the encoded bytes shown to differ), and the
// palette of colours in known proportions, the same every time.

#include "model/AreaColors.h"

#include <QTest>

#include <algorithm>
#include <random>

using namespace Qt::StringLiterals;

namespace {

TRgb Grey(int level) {
    return {std::uint8_t(level), std::uint8_t(level), std::uint8_t(level)};
}

} // namespace

class TestAreaColors : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void steppedSampleSize_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("stepped");
        QTest::newRow("1 up") << 1 << 1 << 3;
        QTest::newRow("9 up") << 9 << 1 << 15;
        QTest::newRow("15 up") << 15 << 1 << 31;
        QTest::newRow("31 up stays") << 31 << 1 << 31;
        QTest::newRow("3 down") << 3 << -1 << 1;
        QTest::newRow("1 down stays") << 1 << -1 << 1;
        QTest::newRow("two notches") << 3 << 2 << 9;
        QTest::newRow("far down") << 31 << -40 << 1;
        QTest::newRow("not a size: the one below") << 7 << 0 << 5;
        QTest::newRow("beyond the largest") << 1000 << 0 << 31;
        QTest::newRow("below the smallest") << -5 << 1 << 3;
    }
    void steppedSampleSize() {
        QFETCH(int, size);
        QFETCH(int, steps);
        QFETCH(int, stepped);
        QCOMPARE(SteppedSampleSize(size, steps), stepped);
    }

    // counts of two colours and their mean; the expected levels are those
    // of sRGB's formula, rounded, written out here.
    void linearMean_data() {
        QTest::addColumn<TRgb>("first");
        QTest::addColumn<int>("firstCount");
        QTest::addColumn<TRgb>("second");
        QTest::addColumn<int>("secondCount");
        QTest::addColumn<QString>("mean");
        QTest::addColumn<QString>("encodedMean"); // of the bytes, to differ
        QTest::newRow("black and white checkerboard")
            << Grey(0) << 2 << Grey(255) << 2 << u"#BCBCBC"_s << u"#808080"_s;
        QTest::newRow("3x3 of it, white in the middle")
            << Grey(0) << 4 << Grey(255) << 5 << u"#C5C5C5"_s << u"#8E8E8E"_s;
        QTest::newRow("one white in four")
            << Grey(0) << 3 << Grey(255) << 1 << u"#898989"_s << u"#404040"_s;
        QTest::newRow("three whites in four")
            << Grey(0) << 1 << Grey(255) << 3 << u"#E1E1E1"_s << u"#BFBFBF"_s;
        QTest::newRow("two greys")
            << Grey(0x33) << 1 << Grey(0xCC) << 1 << u"#999999"_s << u"#808080"_s;
        QTest::newRow("red and blue")
            << TRgb{255, 0, 0} << 1 << TRgb{0, 0, 255} << 1 << u"#BC00BC"_s << u"#800080"_s;
        QTest::newRow("one colour")
            << TRgb{18, 52, 86} << 961 << TRgb{18, 52, 86} << 0 << u"#123456"_s << u"#123456"_s;
    }
    void linearMean() {
        QFETCH(TRgb, first);
        QFETCH(int, firstCount);
        QFETCH(TRgb, second);
        QFETCH(int, secondCount);
        QFETCH(QString, mean);
        QFETCH(QString, encodedMean);
        TLinearMean sum;
        // One at a time and counted at once alike.
        for (int i = 0; i < firstCount; ++i)
            sum.Add(first);
        sum.Add(second, secondCount);
        QCOMPARE(sum.Count(), firstCount + secondCount);
        QCOMPARE(CodeOf(sum.Mean()), mean);
        const int n = firstCount + secondCount;
        const auto byte = [n](int a, int b, int ca, int cb) {
            return std::uint8_t((a * ca + b * cb + n / 2) / n);
        };
        const TRgb bytes{byte(first.Red, second.Red, firstCount, secondCount),
                         byte(first.Green, second.Green, firstCount, secondCount),
                         byte(first.Blue, second.Blue, firstCount, secondCount)};
        QCOMPARE(CodeOf(bytes), encodedMean);
    }

    void meanOfNothing() { QCOMPARE(TLinearMean().Mean(), TRgb{}); }

    // Blocks of colours in given proportions: the palette is those colours,
    // most frequent first, each with its share, whatever k above their
    // number and whatever order they come in.
    void palette_data() {
        QTest::addColumn<QList<int>>("counts"); // of the colours below, in turn
        QTest::addColumn<int>("k");
        QTest::addColumn<QStringList>("expected"); // codes, most frequent first
        QTest::newRow("three colours, k 5")
            << QList<int>{5000, 3000, 2000} << 5
            << QStringList{u"#E6194B"_s, u"#3CB44B"_s, u"#4363D8"_s};
        QTest::newRow("three colours, k 3")
            << QList<int>{2000, 5000, 3000} << 3
            << QStringList{u"#3CB44B"_s, u"#4363D8"_s, u"#E6194B"_s};
        QTest::newRow("a small patch keeps its own")
            << QList<int>{9900, 60, 40} << 3
            << QStringList{u"#E6194B"_s, u"#3CB44B"_s, u"#4363D8"_s};
        QTest::newRow("k 1: one colour for all")
            << QList<int>{1, 0, 0} << 1 << QStringList{u"#E6194B"_s};
    }
    void palette() {
        QFETCH(QList<int>, counts);
        QFETCH(int, k);
        QFETCH(QStringList, expected);
        const TRgb colors[] = {{0xE6, 0x19, 0x4B}, {0x3C, 0xB4, 0x4B}, {0x43, 0x63, 0xD8}};
        std::vector<TCountedColor> counted;
        double total = 0;
        for (int i = 0; i < 3; ++i) {
            counted.push_back({colors[i], counts[i]});
            total += counts[i];
        }
        std::vector<TPaletteColor> palette = DominantColors(counted, k);
        QStringList codes;
        for (const TPaletteColor& c : palette)
            codes << CodeOf(c.Color);
        QCOMPARE(codes, expected);
        for (const TPaletteColor& c : palette) {
            const int at =
                int(std::find(std::begin(colors), std::end(colors), c.Color) - std::begin(colors));
            QCOMPARE(c.Share, counts[at] / total);
        }
        std::reverse(counted.begin(), counted.end());
        const std::vector<TPaletteColor> reversed = DominantColors(counted, k);
        QCOMPARE(reversed.size(), palette.size());
        for (std::size_t i = 0; i < palette.size(); ++i) {
            QCOMPARE(reversed[i].Color, palette[i].Color);
            QCOMPARE(reversed[i].Share, palette[i].Share);
        }
    }

    // Many colours, fewer clusters than colours: the shares add up, the same
    // colours give the same palette, and each colour of the palette is the
    // mean of its cluster, which for clusters of two greys lies between them.
    void paletteOfManyColours() {
        std::vector<TCountedColor> counted;
        std::mt19937 random(7);
        for (int i = 0; i < 5000; ++i)
            counted.push_back(
                {TRgb{std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random())},
                 std::int64_t(random() % 50 + 1)});
        for (int k : {1, 5, 16, 40}) {
            const std::vector<TPaletteColor> palette = DominantColors(counted, k);
            QCOMPARE(int(palette.size()), std::clamp(k, 1, LargestPaletteSize));
            double sum = 0;
            for (std::size_t i = 0; i < palette.size(); ++i) {
                sum += palette[i].Share;
                QVERIFY(palette[i].Share > 0);
                if (i > 0)
                    QVERIFY(palette[i].Share <= palette[i - 1].Share);
            }
            QVERIFY(qAbs(sum - 1) < 1e-9);
            const std::vector<TPaletteColor> again = DominantColors(counted, k);
            for (std::size_t i = 0; i < palette.size(); ++i)
                QCOMPARE(again[i].Color, palette[i].Color);
        }
        const std::vector<TPaletteColor> greys =
            DominantColors({{Grey(10), 1}, {Grey(20), 1}, {Grey(240), 1}, {Grey(250), 1}}, 2);
        QCOMPARE(greys.size(), std::size_t(2));
        for (const TPaletteColor& c : greys) {
            QCOMPARE(c.Share, 0.5);
            QVERIFY((c.Color.Red > 10 && c.Color.Red < 20) ||
                    (c.Color.Red > 240 && c.Color.Red < 250));
        }
    }

    void paletteOfNothing() {
        QVERIFY(DominantColors({}, 5).empty());
        QVERIFY(DominantColors({{Grey(1), 0}}, 5).empty());
    }
};

QTEST_APPLESS_MAIN(TestAreaColors)
#include "tst_areacolors.moc"
