// A region's palette in the picker: a drag with Shift, or Space and the
// arrows then Enter, selects a rectangle of the picture, outlined on the
// screen; its dominant colours come out most frequent first, with their
// shares, the same for the same region every time. Over blocks of three
// colours in known proportions.

#include "PickerPictures.h"
#include "picker/PicturePicker.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const TRgb Red{0xE6, 0x19, 0x4B}, Green{0x3C, 0xB4, 0x4B}, Blue{0x43, 0x63, 0xD8};

// 200x100 at 10, 10: half red, three tenths green, a fifth blue, left to
// right; the rest of the screen grey. (A point of 0, 0 would be QTest's
// word for the window's middle.)
std::vector<TScreenShot> ThreeBlocks() {
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(qRgb(128, 128, 128));
    QPainter painter(&image);
    painter.fillRect(10, 10, 100, 100, QColor(ArgbOf(Red)));
    painter.fillRect(110, 10, 60, 100, QColor(ArgbOf(Green)));
    painter.fillRect(170, 10, 40, 100, QColor(ArgbOf(Blue)));
    painter.end();
    std::vector<TScreenShot> shots;
    shots.push_back({QGuiApplication::primaryScreen(), QRect(0, 0, 640, 480), image});
    return shots;
}

// What a picking gave: a palette, a colour, or neither (cancelled).
struct TOutcome {
    std::vector<TPaletteColor> Palette;
    std::optional<TRgb> Color;
};

class Picking {
public:
    explicit Picking(QPoint start) {
        QObject::connect(&picker_, &TPicturePicker::PaletteTaken, &picker_,
                         [this](const std::vector<TPaletteColor>& p) { outcome_.Palette = p; });
        QObject::connect(&picker_, &TPicturePicker::Picked, &picker_,
                         [this](TRgb c) { outcome_.Color = c; });
        picker_.Start(ThreeBlocks(), start);
    }
    TPicturePicker& Picker() { return picker_; }
    QWidget* View() { return picker_.Views().front(); }
    const TOutcome& Outcome() const { return outcome_; }

private:
    TPicturePicker picker_;
    TOutcome outcome_;
};

QString Lines(const std::vector<TPaletteColor>& palette) {
    QStringList lines;
    for (const TPaletteColor& c : palette)
        lines << CodeOf(c.Color) + u' ' + QString::number(c.Share, 'g', 17);
    return lines.join(u'\n');
}

} // namespace

class TestRegionPalette : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The region and how it was selected, and the shares of red, green and
    // blue expected in it.
    void regionPalette_data() {
        QTest::addColumn<bool>("byMouse");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QString>("keys"); // from the start; l r u d, upper case with Shift
        QTest::addColumn<QPoint>("to");    // for the mouse
        QTest::addColumn<QRect>("region");
        QTest::addColumn<QList<double>>("shares");
        const QList<double> whole{0.5, 0.3, 0.2};
        QTest::newRow("drag with Shift over all three")
            << true << QPoint(10, 10) << QString() << QPoint(209, 109) << QRect(10, 10, 200, 100)
            << whole;
        QTest::newRow("drag with Shift upwards and leftwards")
            << true << QPoint(209, 109) << QString() << QPoint(10, 10) << QRect(10, 10, 200, 100)
            << whole;
        QTest::newRow("Space and the arrows")
            << false << QPoint(10, 10) << u"RRRRRRRRRRRRRRRRRRRrrrrrrrrrDDDDDDDDDddddddddd"_s
            << QPoint() << QRect(10, 10, 200, 100) << whole;
        QTest::newRow("a part: 40 red, 60 green, 30 blue columns")
            << true << QPoint(70, 20) << QString() << QPoint(199, 69) << QRect(70, 20, 130, 50)
            << QList<double>{40.0 / 130, 60.0 / 130, 30.0 / 130};
    }
    void regionPalette() {
        QFETCH(bool, byMouse);
        QFETCH(QPoint, from);
        QFETCH(QString, keys);
        QFETCH(QPoint, to);
        QFETCH(QRect, region);
        QFETCH(QList<double>, shares);
        QString first;
        for (int run = 0; run < 2; ++run) {
            Picking picking(from);
            QWidget* view = picking.View();
            QVERIFY(QTest::qWaitForWindowExposed(view));
            if (byMouse) {
                QTest::mousePress(view, Qt::LeftButton, Qt::ShiftModifier, from);
                QTest::mouseMove(view, to);
                QCOMPARE(picking.Picker().Region(), region);
                QTest::mouseRelease(view, Qt::LeftButton, Qt::ShiftModifier, to);
            } else {
                QTest::keyClick(view, Qt::Key_Space);
                fixture::PressArrows(view, keys);
                QCOMPARE(picking.Picker().Region(), region);
                QTest::keyClick(view, Qt::Key_Return);
            }
            QVERIFY(!view->isVisible());
            const TOutcome& outcome = picking.Outcome();
            QVERIFY(!outcome.Color);
            QCOMPARE(outcome.Palette.size(), std::size_t(3));
            QList<std::pair<TRgb, double>> expected = {
                {Red, shares[0]}, {Green, shares[1]}, {Blue, shares[2]}};
            std::sort(expected.begin(), expected.end(),
                      [](const auto& a, const auto& b) { return a.second > b.second; });
            for (int i = 0; i < 3; ++i) {
                QCOMPARE(outcome.Palette[i].Color, expected[i].first);
                QVERIFY(qAbs(outcome.Palette[i].Share - expected[i].second) < 0.01);
            }
            // The same region twice, the same output to the last digit.
            if (run == 0)
                first = Lines(outcome.Palette);
            else
                QCOMPARE(Lines(outcome.Palette), first);
        }
    }

    // Space again drops the region, and Enter takes a colour; a click
    // without Shift picks as ever, but takes a region the keys marked; K
    // sets how many colours at most.
    void withoutARegion() {
        {
            Picking picking(QPoint(160, 60));
            QWidget* view = picking.View();
            QVERIFY(QTest::qWaitForWindowExposed(view));
            QTest::keyClick(view, Qt::Key_Space);
            fixture::PressArrows(view, u"RR"_s);
            QVERIFY(!picking.Picker().Region().isEmpty());
            QTest::keyClick(view, Qt::Key_Space);
            QVERIFY(picking.Picker().Region().isEmpty());
            QTest::keyClick(view, Qt::Key_Return);
            QCOMPARE(picking.Outcome().Color, std::optional(Blue));
            QVERIFY(picking.Outcome().Palette.empty());
        }
        {
            Picking picking(QPoint(10, 10));
            QWidget* view = picking.View();
            QVERIFY(QTest::qWaitForWindowExposed(view));
            QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(130, 60));
            QCOMPARE(picking.Outcome().Color, std::optional(Green));
        }
        {
            Picking picking(QPoint(100, 60));
            QWidget* view = picking.View();
            QVERIFY(QTest::qWaitForWindowExposed(view));
            QTest::keyClick(view, Qt::Key_Space);
            QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(119, 60));
            // Columns 100 to 119: ten red, ten green.
            QCOMPARE(picking.Outcome().Palette.size(), std::size_t(2));
            QCOMPARE(picking.Outcome().Palette[0].Share, 0.5);
        }
        {
            Picking picking(QPoint(10, 10));
            picking.Picker().SetPaletteSize(2);
            QWidget* view = picking.View();
            QVERIFY(QTest::qWaitForWindowExposed(view));
            QTest::mousePress(view, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 10));
            QTest::mouseMove(view, QPoint(209, 109));
            QTest::mouseRelease(view, Qt::LeftButton, Qt::ShiftModifier, QPoint(209, 109));
            // Two of the three blocks together, the larger share first.
            const std::vector<TPaletteColor>& palette = picking.Outcome().Palette;
            QCOMPARE(palette.size(), std::size_t(2));
            QVERIFY(palette[0].Share >= palette[1].Share);
            QCOMPARE(palette[0].Share + palette[1].Share, 1.0);
        }
    }

    // The region's outline shows on the picture, and what lies inside is
    // left as it was.
    void outlineShows() {
        Picking picking(QPoint(20, 20));
        QWidget* view = picking.View();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QTest::keyClick(view, Qt::Key_Space);
        fixture::PressArrows(view, u"RRRRRRRRDDDDD"_s);
        QCOMPARE(picking.Picker().Region(), QRect(20, 20, 81, 51));
        const QImage shot = view->grab().toImage();
        const auto at = [&shot](int x, int y) { return RgbOfArgb(shot.pixel(x, y)); };
        const TRgb black{0, 0, 0}, white{255, 255, 255};
        // Dashed: somewhere along the top edge black over white.
        bool black_ = false, white_ = false;
        for (int x = 22; x < 98; ++x) {
            black_ = black_ || at(x, 19) == black;
            white_ = white_ || at(x, 20) == white;
        }
        QVERIFY(black_ && white_);
        QCOMPARE(at(50, 40), Red);
        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(picking.Outcome().Palette.empty());
    }
};

QTEST_MAIN(TestRegionPalette)
#include "tst_regionpalette.moc"
