// The plane's picture: each pixel classified by its own 8-bit colour, the
// contrast lines exactly where that colour changes between passing and
// missing, and the painted plane against colorjs.io's colours of sampled
// points (tests/reference/oklch-plane.tsv).

#include "space/PlanePicture.h"

#include "model/OklchGamut.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

bool LevelMatches(int level, double reference) {
    const double fraction = reference - std::floor(reference);
    if (std::abs(fraction - 0.5) < 1e-6)
        return level == int(std::floor(reference)) || level == int(std::ceil(reference));
    return level == int(std::lround(reference));
}

// Whether the pixel lies within a pixel of where a boundary is drawn in
// its row or the next.
bool NearBoundary(QSize size, double hue, int x, int y) {
    for (const int row : {y - 1, y, y + 1}) {
        if (row < 0 || row >= size.height())
            continue;
        const double lightness = PointAt(size, QPointF(0.5, row + 0.5), hue).Lightness;
        for (const double chroma :
             {MaxChromaInSrgb(lightness, hue), MaxChromaInDisplayP3(lightness, hue)}) {
            const double column = chroma / MostChroma * size.width();
            if (std::abs(column - (x + 0.5)) < 2.5)
                return true;
        }
    }
    return false;
}

} // namespace

class TestPlanePicture : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every pixel of the plane, for hues and backgrounds of every kind: its
    // colour and gamut are those of its centre, the levels it passes are
    // those its 8-bit colour passes, and a line runs through it exactly
    // where it passes and a neighbour misses. So no pixel on the passing
    // side of a line gives a colour that misses, and none on the missing
    // side one that passes.
    void linesRunWhereTheColourChanges_data() {
        QTest::addColumn<double>("hue");
        QTest::addColumn<TRgb>("background");
        QTest::newRow("blue on white") << 264.0 << TRgb{255, 255, 255};
        QTest::newRow("red on black") << 29.0 << TRgb{0, 0, 0};
        QTest::newRow("green on middle grey") << 142.0 << TRgb{0x77, 0x77, 0x77};
        QTest::newRow("yellow on navy") << 110.0 << TRgb{0x00, 0x00, 0x80};
        QTest::newRow("magenta on pale yellow") << 328.0 << TRgb{0xFF, 0xF5, 0xC0};
        QTest::newRow("cyan on its own hue") << 200.0 << TRgb{0x1E, 0x88, 0xE5};
    }
    void linesRunWhereTheColourChanges() {
        QFETCH(double, hue);
        QFETCH(TRgb, background);
        const QSize size(300, 300);
        const TPlanePixels pixels = ClassifyPlane({size, hue, background});
        const std::vector<TContrastLevel>& levels = ContrastLevels();
        std::vector<int> linePixels(levels.size(), 0);
        std::vector<std::uint8_t> passes(std::size_t(size.width() * size.height()));
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const TOklch point = PointAt(size, QPointF(x + 0.5, y + 0.5), hue);
                const TRgb rgb = RgbOfOklch(point);
                const int i = pixels.IndexOf(x, y);
                QVERIFY(pixels.Colors[i] == rgb);
                QCOMPARE(pixels.Gamuts[i], GamutOf(point));
                std::uint8_t expected = 0;
                for (std::size_t level = 0; level < levels.size(); ++level)
                    if (PassesLevel(rgb, background, levels[level]))
                        expected |= std::uint8_t(1u << level);
                QCOMPARE(pixels.Passes[i], expected);
                passes[std::size_t(i)] = expected;
            }
        }
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                for (int level = 0; level < int(levels.size()); ++level) {
                    const auto passesAt = [&](int px, int py) {
                        return bool(passes[std::size_t(pixels.IndexOf(px, py))] & 1u << level);
                    };
                    bool missBeside = false;
                    for (const QPoint step :
                         {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)}) {
                        const QPoint beside = QPoint(x, y) + step;
                        if (beside.x() >= 0 && beside.y() >= 0 && beside.x() < size.width() &&
                            beside.y() < size.height() && !passesAt(beside.x(), beside.y()))
                            missBeside = true;
                    }
                    const bool expected = passesAt(x, y) && missBeside;
                    QCOMPARE(OnContrastLine(pixels, x, y, level), expected);
                    linePixels[std::size_t(level)] += expected;
                }
            }
        }
        // Black and white are on every plane, so each background has a
        // line for the levels one of them passes.
        for (std::size_t level = 0; level < levels.size(); ++level) {
            const bool reachable = PassesLevel({0, 0, 0}, background, levels[level]) ||
                                   PassesLevel({255, 255, 255}, background, levels[level]);
            QCOMPARE(linePixels[level] > 0, reachable);
        }
    }

    // The lines change only their own pixels, and each line shows.
    void linesArePaintedOnTheirPixels_data() {
        QTest::addColumn<double>("hue");
        QTest::addColumn<TRgb>("background");
        QTest::newRow("blue on white") << 264.0 << TRgb{255, 255, 255};
        QTest::newRow("orange on middle grey") << 55.0 << TRgb{0x77, 0x77, 0x77};
    }
    void linesArePaintedOnTheirPixels() {
        QFETCH(double, hue);
        QFETCH(TRgb, background);
        const QSize size(200, 150);
        const TPlanePixels pixels = ClassifyPlane({size, hue, background});
        const QImage plain = PaintPlane(TPlaneRequest{size, hue, std::nullopt});
        const QImage lined = PaintPlane(pixels);
        QCOMPARE(lined.size(), size);
        QVERIFY(lined == PaintPlane(TPlaneRequest{size, hue, background}));
        const int levels = int(ContrastLevels().size());
        std::vector<bool> shown(std::size_t(levels), false);
        std::vector<bool> present(std::size_t(levels), false);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                bool onLine = false;
                for (int level = 0; level < levels; ++level)
                    if (OnContrastLine(pixels, x, y, level)) {
                        onLine = true;
                        present[std::size_t(level)] = true;
                        if (lined.pixel(x, y) != plain.pixel(x, y))
                            shown[std::size_t(level)] = true;
                    }
                if (!onLine)
                    QCOMPARE(lined.pixel(x, y), plain.pixel(x, y));
            }
        QVERIFY(shown == present);
    }

    // The painted plane at points whose colour colorjs.io gives: inside
    // sRGB the point's own colour, beyond Display P3 the plain background,
    // between the two the mapped colour dimmed or the hatching.
    void paintedPlaneAgreesWithColorjs() {
        QFile file(QFINDTESTDATA("../reference/oklch-plane.tsv"));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QSize size(300, 300);
        std::optional<double> paintedHue;
        QImage picture;
        int checked = 0;
        while (!file.atEnd()) {
            const QStringList row = QString::fromUtf8(file.readLine()).trimmed().split(u'\t');
            if (row[0] != u"plane"_s)
                continue;
            const double hue = row[1].toDouble();
            if (paintedHue != hue) {
                picture = PaintPlane(TPlaneRequest{size, hue, std::nullopt});
                paintedHue = hue;
            }
            const int x = row[2].toInt();
            const int y = row[3].toInt();
            if (NearBoundary(size, hue, x, y))
                continue;
            const TRgb painted = RgbOfArgb(picture.pixel(x, y));
            const QByteArray where = row.join(u' ').toUtf8();
            const double red = row[7].toDouble();
            const double green = row[8].toDouble();
            const double blue = row[9].toDouble();
            if (row[6] == u"srgb"_s) {
                QVERIFY2(LevelMatches(painted.Red, red) && LevelMatches(painted.Green, green) &&
                             LevelMatches(painted.Blue, blue),
                         where.constData());
            } else if (row[6] == u"beyond"_s) {
                QVERIFY2(painted == PlainBackground, where.constData());
            } else {
                // Half-way to the background, to within the rounding of
                // both.
                const auto dimmed = [](int level, double reference, int background) {
                    return std::abs(2 * level - (reference + background)) <= 2;
                };
                QVERIFY2(painted == PlainBackground ||
                             (dimmed(painted.Red, red, PlainBackground.Red) &&
                              dimmed(painted.Green, green, PlainBackground.Green) &&
                              dimmed(painted.Blue, blue, PlainBackground.Blue)),
                         where.constData());
            }
            ++checked;
        }
        QVERIFY(checked > 1000);
    }

    // A label for each line on each side of the background that it
    // reaches (the lighter side first: white passes there, black on the
    // darker side), placed on a pixel of that line, and none without a
    // background.
    void labelsSitOnTheirLines_data() {
        QTest::addColumn<TRgb>("background");
        QTest::newRow("white") << TRgb{255, 255, 255};
        QTest::newRow("middle grey") << TRgb{0x77, 0x77, 0x77};
        QTest::newRow("dark blue") << TRgb{0x10, 0x20, 0x60};
    }
    void labelsSitOnTheirLines() {
        QFETCH(TRgb, background);
        const TPlanePixels pixels = ClassifyPlane({QSize(240, 240), 250, background});
        QStringList expected;
        for (const TContrastLevel& level : ContrastLevels())
            for (const TRgb end : {TRgb{255, 255, 255}, TRgb{0, 0, 0}})
                if (PassesLevel(end, background, level))
                    expected.append(level.Label);
        QStringList found;
        for (const TContrastLine& line : ContrastLines(pixels)) {
            found.append(line.Label);
            const auto level =
                std::find_if(ContrastLevels().begin(), ContrastLevels().end(),
                             [&line](const TContrastLevel& l) { return l.Label == line.Label; });
            QVERIFY(level != ContrastLevels().end());
            QVERIFY(OnContrastLine(pixels, int(line.Place.x()), int(line.Place.y()),
                                   int(level - ContrastLevels().begin())));
        }
        QCOMPARE(found, expected);
        QVERIFY(ContrastLines(ClassifyPlane({QSize(240, 240), 250, std::nullopt})).empty());
    }

    // A place and its point are one: the centre of each pixel gives a
    // point that lies back at that centre, and the edges give the ends of
    // lightness and chroma.
    void placesAndPointsAgree() {
        const QSize size(300, 200);
        for (const QPointF place :
             {QPointF(0.5, 0.5), QPointF(150.5, 99.5), QPointF(299.5, 199.5)}) {
            const TOklch point = PointAt(size, place, 42);
            QCOMPARE(point.Hue, 42.0);
            const QPointF back = PlaceOf(size, point);
            QVERIFY(std::abs(back.x() - place.x()) < 1e-9 && std::abs(back.y() - place.y()) < 1e-9);
        }
        const TOklch corner = PointAt(size, QPointF(-5, 900), 0);
        QCOMPARE(corner.Chroma, 0.0);
        QCOMPARE(corner.Lightness, 0.0);
        const TOklch other = PointAt(size, QPointF(300, 0), 0);
        QCOMPARE(other.Chroma, MostChroma);
        QCOMPARE(other.Lightness, 1.0);
    }
};

QTEST_MAIN(TestPlanePicture)
#include "tst_planepicture.moc"
