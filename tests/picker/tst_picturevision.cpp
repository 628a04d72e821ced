// The picture picker's C: the whole picture and the magnifier as each colour
// vision deficiency sees it in turn, the code strip with the colour seen
// beside the real one, and the real colour picked whatever the picture shows.

#include "PickerPictures.h"
#include "model/ColorVision.h"
#include "picker/PicturePicker.h"
#include "picker/PixelGeometry.h"

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <utility>

using namespace Qt::StringLiterals;

// Runs a TPicturePicker over a generated picture whose colours follow from pixel position, so what
// the view shows can be checked against values worked out here. Each test starts a picking at the
// same pixel, waits until the view is exposed, sends it keys, then compares the picker's state,
// and in two tests grabbed pixels too, with RealAt, passed through SeenAs where a deficiency is
// simulated. Escape or Return ends each picking.
Q_DECLARE_METATYPE(TVision)

namespace {

constexpr QPoint Start(100, 100);

// The picture has the size of the screen's geometry, one pixel to each logical point, so view
// positions can serve as picture positions.
std::vector<TScreenShot> OneScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return {{screen, screen->geometry(), fixture::PositionPicture(screen->geometry().size())}};
}

// Has to agree with what fixture::PositionPicture paints, as the expected colours come from here.
// Start gives (100, 100, 7), and the pixel to its left (99, 100, 7), so being one pixel off
// changes the code.
TRgb RealAt(QPoint pixel) {
    return RgbOfArgb(qRgb(pixel.x() % 256, pixel.y() % 256, 7));
}

} // namespace

class TestPictureVision : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cShowsEachDeficiencyInTurn();
    void thePickIsTheRealColour();
    void otherKeysWithCDoNothing();
};

void TestPictureVision::cShowsEachDeficiencyInTurn() {
    TPicturePicker picker;
    picker.Start(OneScreen(), Start);
    QWidget* view = picker.Views().front();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    // Normal stands at both ends: the first is the state before any key, the last shows that the
    // fifth C wraps round.
    const TVision order[] = {TVision::Normal, TVision::Protan,  TVision::Deutan,
                             TVision::Tritan, TVision::Achroma, TVision::Normal};
    const QPoint far[] = {{300, 20}, {500, 400}, {20, 450}, {60, 60}};
    bool first = true;
    for (const TVision vision : order) {
        if (!std::exchange(first, false))
            QTest::keyClick(view, Qt::Key_C);
        QCOMPARE(picker.Vision(), vision);
        // Points index the grabbed image directly, which relies on a device pixel ratio of 1.
        const QImage painted = view->grab().toImage();
        // The picture, away from the magnifier.
        for (const QPoint p : far) {
            QVERIFY(!picker.MagnifierArea().contains(p));
            QCOMPARE(CodeOf(RgbOfArgb(painted.pixel(p))), CodeOf(SeenAs(RealAt(p), vision, 1)));
        }
        // The magnifier: the square of the pixel left of the one picked.
        const QRect frame = picker.MagnifierArea();
        const int half = MagnifierSpan / 2;
        // Steps over the one-pixel frame, then to the middle of a magnified square. Column and row
        // half hold the picked pixel, so half - 1 is its left neighbour: with a span of 9, column
        // 3, row 4, counted from 0.
        const QPoint square = frame.topLeft() + QPoint(1, 1) +
                              QPoint((half - 1) * MagnifierZoom, half * MagnifierZoom) +
                              QPoint(MagnifierZoom / 2, MagnifierZoom / 2);
        QCOMPARE(CodeOf(RgbOfArgb(painted.pixel(square))),
                 CodeOf(SeenAs(RealAt(Start - QPoint(1, 0)), vision, 1)));
        const QString real = CodeOf(RealAt(Start));
        QCOMPARE(picker.CodeText(),
                 vision == TVision::Normal
                     ? real
                     : real + u" \u2192 "_s + CodeOf(SeenAs(RealAt(Start), vision, 1)));
    }
    QTest::keyClick(view, Qt::Key_Escape);
}

void TestPictureVision::thePickIsTheRealColour() {
    TPicturePicker picker;
    QSignalSpy picked(&picker, &TPicturePicker::Picked);
    picker.Start(OneScreen(), Start);
    QWidget* view = picker.Views().front();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QTest::keyClick(view, Qt::Key_C);
    QTest::keyClick(view, Qt::Key_C);
    QCOMPARE(picker.Vision(), TVision::Deutan);
    // One pixel right and one down, so Return picks (101, 101), whose real colour is (101, 101,
    // 7).
    fixture::PressArrows(view, u"rd"_s);
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.front().front().value<TRgb>(), RealAt(Start + QPoint(1, 1)));

    // The next picking starts with normal vision.
    picker.Start(OneScreen(), Start);
    // The view from the first picking is used again, so the picker must keep its widget between
    // pickings.
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QCOMPARE(picker.Vision(), TVision::Normal);
    QCOMPARE(picker.CodeText(), CodeOf(RealAt(Start)));
    // 300 wraps at 256, so the unaltered pixel is (44, 20, 7).
    QCOMPARE(RgbOfArgb(view->grab().toImage().pixel(300, 20)), RealAt({300, 20}));
    QTest::keyClick(view, Qt::Key_Escape);
}

// Ctrl+C, a copy out of habit, leaves the picture as it is.
void TestPictureVision::otherKeysWithCDoNothing() {
    TPicturePicker picker;
    picker.Start(OneScreen(), Start);
    QWidget* view = picker.Views().front();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::AltModifier);
    QCOMPARE(picker.Vision(), TVision::Normal);
    // Shift does not block the key, and a single step to Protan also shows that the view was
    // receiving keys.
    QTest::keyClick(view, Qt::Key_C, Qt::ShiftModifier);
    QCOMPARE(picker.Vision(), TVision::Protan);
    QTest::keyClick(view, Qt::Key_Escape);
}

QTEST_MAIN(TestPictureVision)
#include "tst_picturevision.moc"
