// What the picker takes from a picture beyond one pixel: the sample square
// cut to the picture at every edge and corner, its mean in linear light on
// pictures whose means are known (a checkerboard, a white border), and the
// palette of blocks of colours in given proportions, from every pixel of a
// small region and from a sample of a whole 4K screen.

#include "picker/PixelSampling.h"

#include <QPainter>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize Picture(64, 48);

// Black, with the picture's outermost rows and columns white.
QImage WhiteBorder() {
    QImage image(Picture, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    return image;
}

// Black and white pixels in turn, white where x + y is even.
QImage Checkerboard() {
    QImage image(Picture, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

const TRgb Red{0xE6, 0x19, 0x4B}, Green{0x3C, 0xB4, 0x4B}, Blue{0x43, 0x63, 0xD8};

// Three upright blocks across the picture, half, three tenths and a fifth
// of its width.
QImage ThreeBlocks(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    const int first = size.width() / 2, second = size.width() * 3 / 10;
    painter.fillRect(0, 0, first, size.height(), QColor(ArgbOf(Red)));
    painter.fillRect(first, 0, second, size.height(), QColor(ArgbOf(Green)));
    painter.fillRect(first + second, 0, size.width(), size.height(), QColor(ArgbOf(Blue)));
    return image;
}

} // namespace

class TestPixelSampling : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every size in the middle, at each edge and at each corner: the square
    // keeps the pixels on the picture and loses the rest, never shifting
    // inwards.
    void sampleSquare_data() {
        QTest::addColumn<QPoint>("centre");
        QTest::addColumn<int>("size");
        QTest::addColumn<QRect>("square");
        const int w = Picture.width(), h = Picture.height();
        for (int size : SampleSizes) {
            const int r = size / 2;
            const QByteArray s = QByteArray::number(size) + ": ";
            QTest::newRow(s + "middle")
                << QPoint(32, 24) << size << QRect(32 - r, 24 - r, size, size);
            QTest::newRow(s + "left edge")
                << QPoint(0, 24) << size << QRect(0, 24 - r, r + 1, size);
            QTest::newRow(s + "right edge")
                << QPoint(w - 1, 24) << size << QRect(w - 1 - r, 24 - r, r + 1, size);
            QTest::newRow(s + "top edge") << QPoint(32, 0) << size << QRect(32 - r, 0, size, r + 1);
            QTest::newRow(s + "bottom edge")
                << QPoint(32, h - 1) << size << QRect(32 - r, h - 1 - r, size, r + 1);
            QTest::newRow(s + "top left corner")
                << QPoint(0, 0) << size << QRect(0, 0, r + 1, r + 1);
            QTest::newRow(s + "bottom right corner")
                << QPoint(w - 1, h - 1) << size << QRect(w - 1 - r, h - 1 - r, r + 1, r + 1);
            QTest::newRow(s + "one in from the corner")
                << QPoint(1, 1) << size
                << QRect(QPoint(std::max(1 - r, 0), std::max(1 - r, 0)), QPoint(1 + r, 1 + r));
        }
    }
    void sampleSquare() {
        QFETCH(QPoint, centre);
        QFETCH(int, size);
        QFETCH(QRect, square);
        QCOMPARE(SampleSquare(centre, size, Picture), square);
    }

    // The expected codes are those of sRGB's formula for the share of
    // white in the square, written out.
    void squareMean_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("checkerboard"); // white in the middle
        QTest::addColumn<QString>("encoded");      // the mean of the bytes
        QTest::addColumn<QString>("edge");         // at an edge of the white border
        QTest::addColumn<QString>("corner");       // at a corner of it
        QTest::newRow("1") << 1 << u"#FFFFFF"_s << u"#FFFFFF"_s << u"#FFFFFF"_s << u"#FFFFFF"_s;
        QTest::newRow("3") << 3 << u"#C5C5C5"_s << u"#8E8E8E"_s << u"#BCBCBC"_s << u"#E1E1E1"_s;
        QTest::newRow("5") << 5 << u"#BFBFBF"_s << u"#858585"_s << u"#9C9C9C"_s << u"#C5C5C5"_s;
        QTest::newRow("9") << 9 << u"#BDBDBD"_s << u"#818181"_s << u"#7C7C7C"_s << u"#A2A2A2"_s;
        QTest::newRow("15") << 15 << u"#BCBCBC"_s << u"#808080"_s << u"#636363"_s << u"#858585"_s;
        QTest::newRow("31") << 31 << u"#BCBCBC"_s << u"#808080"_s << u"#474747"_s << u"#626262"_s;
    }
    void squareMean() {
        QFETCH(int, size);
        QFETCH(QString, checkerboard);
        QFETCH(QString, encoded);
        QFETCH(QString, edge);
        QFETCH(QString, corner);
        const QImage board = Checkerboard();
        QCOMPARE(CodeOf(SquareMean(board, QPoint(32, 24), size)), checkerboard);
        if (size > 1)
            QVERIFY(checkerboard != encoded);
        const QImage border = WhiteBorder();
        const int w = Picture.width() - 1, h = Picture.height() - 1;
        for (QPoint at : {QPoint(0, 24), QPoint(w, 24), QPoint(32, 0), QPoint(32, h)})
            QCOMPARE(CodeOf(SquareMean(border, at, size)), edge);
        for (QPoint at : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h)})
            QCOMPARE(CodeOf(SquareMean(border, at, size)), corner);
    }

    void meanOfAnEmptyPicture() { QCOMPARE(SquareMean(QImage(), QPoint(0, 0), 9), TRgb{}); }

    // Blocks of three colours: those three, most frequent first, with their
    // shares within a per cent, from every pixel of a region and from the
    // grid over a whole 4K screen; twice the same, and the same in a
    // region that cuts into the blocks.
    void blocksPalette_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("region");
        QTest::addColumn<QList<double>>("shares");
        QTest::newRow("every pixel")
            << QSize(200, 100) << QRect(0, 0, 200, 100) << QList<double>{0.5, 0.3, 0.2};
        QTest::newRow("a whole 4K screen, sampled")
            << QSize(3840, 2160) << QRect(0, 0, 3840, 2160) << QList<double>{0.5, 0.3, 0.2};
        QTest::newRow("a part: 40 red, 60 green, 30 blue columns")
            << QSize(200, 100) << QRect(60, 10, 130, 50)
            << QList<double>{40.0 / 130, 60.0 / 130, 30.0 / 130};
        QTest::newRow("a region beyond the picture is cut")
            << QSize(200, 100) << QRect(-100, -100, 400, 400) << QList<double>{0.5, 0.3, 0.2};
    }
    void blocksPalette() {
        QFETCH(QSize, size);
        QFETCH(QRect, region);
        QFETCH(QList<double>, shares);
        const QImage image = ThreeBlocks(size);
        const std::vector<TPaletteColor> palette = RegionPalette(image, region, DefaultPaletteSize);
        QCOMPARE(palette.size(), std::size_t(3));
        QList<std::pair<TRgb, double>> expected = {
            {Red, shares[0]}, {Green, shares[1]}, {Blue, shares[2]}};
        std::sort(expected.begin(), expected.end(),
                  [](const auto& a, const auto& b) { return a.second > b.second; });
        for (std::size_t i = 0; i < palette.size(); ++i) {
            QCOMPARE(palette[i].Color, expected[int(i)].first);
            QVERIFY2(qAbs(palette[i].Share - expected[int(i)].second) < 0.01,
                     qPrintable(u"share %1"_s.arg(palette[i].Share)));
        }
        const std::vector<TPaletteColor> again = RegionPalette(image, region, DefaultPaletteSize);
        for (std::size_t i = 0; i < palette.size(); ++i) {
            QCOMPARE(again[i].Color, palette[i].Color);
            QCOMPARE(again[i].Share, palette[i].Share);
        }
    }

    // A photo-like picture (a smooth gradient with noise): the palette has k
    // colours, the same twice, and the grid keeps within its budget.
    void gradientPalette() {
        QImage image(1920, 1080, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x * 255 / 1919, y * 255 / 1079, (x * 7 + y * 13) % 256));
        std::int64_t counted = 0;
        for (const TCountedColor& c : RegionColors(image, image.rect()))
            counted += c.Count;
        QVERIFY(counted <= RegionSampleBudget);
        QVERIFY(counted > RegionSampleBudget / 2);
        const std::vector<TPaletteColor> palette = RegionPalette(image, image.rect(), 8);
        QCOMPARE(palette.size(), std::size_t(8));
        const std::vector<TPaletteColor> again = RegionPalette(image, image.rect(), 8);
        for (std::size_t i = 0; i < palette.size(); ++i)
            QCOMPARE(again[i].Color, palette[i].Color);
    }
};

QTEST_MAIN(TestPixelSampling)
#include "tst_pixelsampling.moc"
