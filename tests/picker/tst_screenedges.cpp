// Picking over two monitors side by side (Qt's offscreen platform set up
// with two screens): the arrow keys go on across the edge between them into
// the other screen's picture, and stop at the desktop's outer edges.

#include "PickerPictures.h"
#include "picker/PicturePicker.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize ScreenSize(640, 480);

// The right screen's picture has twice the pixels each way, as a scaled
// monitor beside a plain one would.
std::vector<TScreenShot> TwoScreens() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    std::vector<TScreenShot> shots;
    shots.push_back({screens[0], screens[0]->geometry(), fixture::PositionPicture(ScreenSize, 0)});
    shots.push_back(
        {screens[1], screens[1]->geometry(), fixture::PositionPicture(ScreenSize * 2, 1)});
    return shots;
}

} // namespace

class TestScreenEdges : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::screens()[1]->geometry().topLeft(), QPoint(640, 0));
    }

    void arrowsAcrossTheEdge_data() {
        QTest::addColumn<QPoint>("start"); // logical, on the desktop
        QTest::addColumn<QString>("keys"); // l r u d: arrows, upper case with Shift
        QTest::addColumn<int>("screen");
        QTest::addColumn<QPoint>("pixel");
        QTest::newRow("right from the left screen's last column")
            << QPoint(639, 100) << u"r"_s << 1 << QPoint(0, 100);
        QTest::newRow("Shift+right over the edge")
            << QPoint(635, 100) << u"R"_s << 1 << QPoint(5, 100);
        QTest::newRow("there and back") << QPoint(639, 100) << u"rl"_s << 0 << QPoint(639, 100);
        QTest::newRow("left from the right screen's first column")
            << QPoint(640, 50) << u"l"_s << 0 << QPoint(639, 100);
        QTest::newRow("up at the desktop's top edge stops")
            << QPoint(100, 0) << u"uU"_s << 0 << QPoint(100, 0);
        QTest::newRow("right at the desktop's right edge stops")
            << QPoint(1279, 10) << u"rR"_s << 1 << QPoint(1279, 20);
    }
    void arrowsAcrossTheEdge() {
        QFETCH(QPoint, start);
        QFETCH(QString, keys);
        QFETCH(int, screen);
        QFETCH(QPoint, pixel);
        TPicturePicker picker;
        QSignalSpy picked(&picker, &TPicturePicker::Picked);
        picker.Start(TwoScreens(), start);
        for (QWidget* view : picker.Views())
            QVERIFY(QTest::qWaitForWindowExposed(view));
        // The keys go to the window that took the keyboard at the start.
        QWidget* keyboard = picker.Views()[start.x() < 640 ? 0 : 1];
        fixture::PressArrows(keyboard, keys);
        QCOMPARE(picker.PixelUnderPointer(), pixel);
        QTest::keyClick(keyboard, Qt::Key_Return);
        QCOMPARE(picked.count(), 1);
        QCOMPARE(picked.front().front().value<TRgb>(),
                 RgbOfArgb(qRgb(pixel.x() % 256, pixel.y() % 256, screen)));
    }
};

int main(int argc, char* argv[]) {
    // Two screens side by side, made before the application that reads them.
    QTemporaryDir dir;
    const QString config = dir.filePath(u"screens.json"_s);
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    file.write(R"({"screens": [
        {"name": "left", "x": 0, "y": 0, "width": 640, "height": 480},
        {"name": "right", "x": 640, "y": 0, "width": 640, "height": 480}]})");
    file.close();
    // Named from its own folder: Qt splits the platform's options at every
    // colon, a drive letter's too.
    if (!QDir::setCurrent(dir.path()))
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=screens.json");
    QApplication app(argc, argv);
    TestScreenEdges test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenedges.moc"
