// The picker's sample square through its keys and the wheel, over pictures
// whose means are known: + and - (and = and _, the keys they share) and the
// wheel step through the sizes, the magnifier rings the square, the colour
// taken is its mean in linear light, and the size holds for the next
// picking and, through the settings file, for the next run, except for a
// size the command line asked for.

#include "KeptFolders.h"
#include "PickerPictures.h"
#include "model/AreaColors.h"
#include "picker/PicturePicker.h"
#include "picker/PixelGeometry.h"
#include "store/BackgroundSetting.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace {

// One screen whose picture is black and white pixels in turn, white where
// x + y is even; or all of one colour.
std::vector<TScreenShot> Checkerboard(QRgb single = 0) {
    QImage image(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y,
                           single        ? single
                           : (x + y) % 2 ? qRgb(0, 0, 0)
                                         : qRgb(255, 255, 255));
    std::vector<TScreenShot> shots;
    shots.push_back({QGuiApplication::primaryScreen(), QRect(0, 0, 640, 480), image});
    return shots;
}

constexpr QPoint White(100, 100);

void Wheel(QWidget* view, int angle) {
    const QPointF at = White;
    QWheelEvent event(at, at, QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &event);
}

// Presses what input names, one word at a time: + - = _ as keys, "up" and
// "down" a notch of the wheel, "half" half a notch up.
void Steps(QWidget* view, const QStringList& input) {
    for (const QString& word : input) {
        if (word == "up"_L1)
            Wheel(view, 120);
        else if (word == "down"_L1)
            Wheel(view, -120);
        else if (word == "half"_L1)
            Wheel(view, 60);
        else
            QTest::keyClick(view, word.front().toLatin1());
    }
}

} // namespace

class TestSampleSquare : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(folders_.Renew()); }
    void cleanup() { folders_.Remove(); }

    // The expected codes are sRGB's formula's for the share of white in the
    // square (see tst_pixelsampling), written out.
    void stepsAndMean_data() {
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("picked");
        QTest::newRow("nothing: one pixel") << QStringList{} << 1 << u"#FFFFFF"_s;
        QTest::newRow("+") << QStringList{u"+"_s} << 3 << u"#C5C5C5"_s;
        QTest::newRow("= as +, twice") << QStringList{u"="_s, u"="_s} << 5 << u"#BFBFBF"_s;
        QTest::newRow("past the largest") << QStringList(7, u"+"_s) << 31 << u"#BCBCBC"_s;
        QTest::newRow("up and down again")
            << QStringList{u"+"_s, u"+"_s, u"+"_s, u"-"_s} << 5 << u"#BFBFBF"_s;
        QTest::newRow("_ as -, below the smallest")
            << QStringList{u"+"_s, u"_"_s, u"_"_s} << 1 << u"#FFFFFF"_s;
        QTest::newRow("wheel up three notches")
            << QStringList{u"up"_s, u"up"_s, u"up"_s} << 9 << u"#BDBDBD"_s;
        QTest::newRow("wheel down") << QStringList{u"+"_s, u"+"_s, u"down"_s} << 3 << u"#C5C5C5"_s;
        QTest::newRow("two half notches make one")
            << QStringList{u"half"_s, u"half"_s} << 3 << u"#C5C5C5"_s;
        QTest::newRow("half a notch alone: nothing") << QStringList{u"half"_s} << 1 << u"#FFFFFF"_s;
    }
    void stepsAndMean() {
        QFETCH(QStringList, input);
        QFETCH(int, size);
        QFETCH(QString, picked);
        TPicturePicker picker;
        QSignalSpy spy(&picker, &TPicturePicker::Picked);
        picker.Start(Checkerboard(), White);
        QWidget* view = picker.Views().front();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        Steps(view, input);
        QCOMPARE(picker.SampleSize(), size);
        QCOMPARE(CodeOf(picker.ColorUnderPointer()), picked);
        // The arrows move the square with the pointer: one pixel on, black
        // is in the middle and the mean changes, but for the largest
        // squares, where one column more or less hardly counts.
        QTest::keyClick(view, Qt::Key_Right);
        if (size < 9)
            QVERIFY(CodeOf(picker.ColorUnderPointer()) != picked);
        QTest::keyClick(view, Qt::Key_Left);
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(CodeOf(spy.front().front().value<TRgb>()), picked);
    }

    // On a grey picture the rings show: the black and the white ring round
    // the square, at its magnified place, for every size.
    void magnifierRingsTheSquare() {
        TPicturePicker picker;
        QSignalSpy shown(&picker, &TPicturePicker::Shown);
        picker.Start(Checkerboard(qRgb(128, 128, 128)), White);
        QWidget* view = picker.Views().front();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QTRY_COMPARE(shown.count(), 1);
        for (int size : SampleSizes) {
            while (picker.SampleSize() < size)
                QTest::keyClick(view, Qt::Key_Plus);
            QCOMPARE(picker.SampleSize(), size);
            const QImage shot = view->grab().toImage();
            const int span = MagnifiedSpan(size), zoom = MagnifiedZoom(size);
            QVERIFY(span >= size + 4);
            QVERIFY(span * zoom <= MagnifierSpan * MagnifierZoom);
            const QRect frame = picker.MagnifierArea();
            const int margin = (MagnifierSpan * MagnifierZoom - span * zoom) / 2;
            const QPoint origin = frame.topLeft() + QPoint(1 + margin, 1 + margin);
            const int from = span / 2 - size / 2;
            const int left = origin.x() + from * zoom, right = left + size * zoom;
            const int middle = origin.y() + (span / 2) * zoom + zoom / 2 + 2;
            const auto at = [&shot](int x, int y) { return CodeOf(RgbOfArgb(shot.pixel(x, y))); };
            const QByteArray what = "size " + QByteArray::number(size);
            QVERIFY2(at(left - 1, middle) == "#000000"_L1, what);
            QVERIFY2(at(left, middle) == "#FFFFFF"_L1, what);
            QVERIFY2(at(right, middle) == "#000000"_L1, what);
            QVERIFY2(at(right - 1, middle) == "#FFFFFF"_L1, what);
            // The magnified grey inside the square and round it.
            QVERIFY2(at(left + 1, middle) == "#808080"_L1, what);
            QVERIFY2(at(left - 2, middle) == "#808080"_L1, what);
        }
        QTest::keyClick(view, Qt::Key_Escape);
    }

    // Kept for the next picking of the same windows, and for the next run
    // in the settings file beside the settings already there, however the
    // picking ended.
    void sizeIsKept() {
        QVERIFY(SaveBackground({1, 2, 3}));
        {
            TPicturePicker picker;
            picker.Start(Checkerboard(), White);
            QWidget* view = picker.Views().front();
            QVERIFY(QTest::qWaitForWindowExposed(view));
            Steps(view, {u"+"_s, u"+"_s, u"+"_s});
            QTest::keyClick(view, Qt::Key_Escape);
            // Written aside.
            QTRY_COMPARE(LoadSampleSize(), 9);
            picker.Start(Checkerboard(), White);
            QCOMPARE(picker.SampleSize(), 9);
            QCOMPARE(CodeOf(picker.ColorUnderPointer()), "#BDBDBD"_L1);
            QTest::keyClick(view, Qt::Key_Return);
        }
        TPicturePicker nextRun;
        QCOMPARE(nextRun.SampleSize(), 9);
        QCOMPARE(LoadBackground(), (TRgb{1, 2, 3}));
    }

    // A size asked for (--average) is used and never written; a damaged or
    // strange value in the file reads as one pixel.
    void askedSizeIsNotKept() {
        QVERIFY(SaveSampleSize(5));
        TPicturePicker picker;
        QCOMPARE(picker.SampleSize(), 5);
        picker.UseSampleSize(15);
        picker.Start(Checkerboard(), White);
        QWidget* view = picker.Views().front();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QCOMPARE(CodeOf(picker.ColorUnderPointer()), "#BCBCBC"_L1);
        QTest::keyClick(view, Qt::Key_Plus);
        QCOMPARE(picker.SampleSize(), 31);
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(LoadSampleSize(), 5);
        for (const QByteArray& bad :
             {"sample-size=7\n"_ba, "sample-size=-3\n"_ba, "sample-size=9999999999999\n"_ba,
              "sample-size=x\n"_ba, "sample-size=\n"_ba}) {
            fixture::WriteFile(SettingsFilePath(), bad);
            QCOMPARE(LoadSampleSize(), 1);
        }
    }

private:
    fixture::KeptFoldersOfEachTest folders_;
};

QTEST_MAIN(TestSampleSquare)
#include "tst_samplesquare.moc"
