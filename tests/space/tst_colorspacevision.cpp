// The colour space window's "Seen as": the plane and the hue strip redrawn as
// each colour vision deficiency sees them, at the severity set, and back as
// they were with normal vision; the colour the window holds never changes.

#include "KeptFolders.h"
#include "MainWindowFixture.h"
#include "space/ColorSpaceWindow.h"
#include "space/HueStrip.h"
#include "space/OklchPlane.h"
#include "space/ScaleRow.h"

#include <QComboBox>
#include <QSpinBox>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(TVision)

namespace {

TColorSpaceWindow* OpenByF8() {
    QTest::keyClick(Form1, Qt::Key_F8);
    if (!QTest::qWaitFor([] { return ColorSpaceWindow && ColorSpaceWindow->isActiveWindow(); }))
        return nullptr;
    return ColorSpaceWindow;
}

// Points of a picture away from the plane's ring and labels and the strip's
// thumb: a grid over the right half, where the window's colour is not.
std::vector<QPoint> Samples(QSize size) {
    std::vector<QPoint> points;
    for (int y = 2; y < size.height() - 2; y += std::max(1, size.height() / 9))
        for (int x = size.width() / 2; x < size.width() - 2; x += std::max(1, size.width() / 13))
            points.emplace_back(x, y);
    return points;
}

} // namespace

class ColorSpaceVisionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QVERIFY(folders_.Renew()); }
    void cleanup() { folders_.Remove(); }

    void seenAs_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<TVision>("vision");
        QTest::addColumn<int>("percent");
        QTest::newRow("protan") << 1 << TVision::Protan << 100;
        QTest::newRow("deutan at 60%") << 2 << TVision::Deutan << 60;
        QTest::newRow("tritan") << 3 << TVision::Tritan << 100;
        QTest::newRow("achromatopsia at 30%") << 4 << TVision::Achroma << 30;
    }
    // Chosen by the keyboard: Down in the box, a value typed in the severity.
    void seenAs() {
        QFETCH(int, entry);
        QFETCH(TVision, vision);
        QFETCH(int, percent);
        fixture::MainWindow window;
        Form1->BringColorIn({0x46, 0x82, 0xB4});
        TColorSpaceWindow* space = OpenByF8();
        QVERIFY(space);
        QVERIFY(QTest::qWaitForWindowExposed(space));
        QVERIFY(!space->SeverityBox->isEnabled());
        // The focused plane is drawn tinted: the pictures are compared with
        // the focus elsewhere.
        space->SeenAsBox->setFocus();
        QTRY_VERIFY(space->SeenAsBox->hasFocus());
        const QImage plane = space->Plane->grab().toImage();
        const QImage strip = space->HueStrip->grab().toImage();
        const TOklch point = space->Point();
        const TRgb color = Form1->RGBColorLabel->Color();
        // A pixel of step 500's swatch, clear of its name and marks.
        TScaleStepButton* step = space->Scale->Steps[5];
        const auto stepPixel = [step] {
            const QImage image = step->grab().toImage();
            return RgbOfArgb(image.pixel(1, image.height() / 3));
        };
        QCOMPARE(CodeOf(stepPixel()), CodeOf(step->Step().Color));

        for (int i = 0; i < entry; ++i)
            QTest::keyClick(space->SeenAsBox, Qt::Key_Down);
        QCOMPARE(space->SeenAsBox->currentText(), VisionName(vision));
        QVERIFY(space->SeverityBox->isEnabled());
        space->SeverityBox->setFocus();
        space->SeverityBox->selectAll();
        QTest::keyClicks(space->SeverityBox, QString::number(percent));
        QTest::keyClick(space->SeverityBox, Qt::Key_Return);
        QCOMPARE(space->SeverityBox->value(), percent);

        const QImage seenPlane = space->Plane->grab().toImage();
        const QImage seenStrip = space->HueStrip->grab().toImage();

        for (const auto& [before, after] :
             {std::pair(plane, seenPlane), std::pair(strip, seenStrip)})
            for (const QPoint p : Samples(before.size())) {
                QCOMPARE(after.size(), before.size());
                const TRgb real = RgbOfArgb(before.pixel(p));
                QCOMPARE(CodeOf(RgbOfArgb(after.pixel(p))),
                         CodeOf(SeenAs(real, vision, percent / 100.0)));
            }
        QCOMPARE(CodeOf(stepPixel()), CodeOf(SeenAs(step->Step().Color, vision, percent / 100.0)));
        QCOMPARE(space->Point().Hue, point.Hue);
        QCOMPARE(space->Point().Lightness, point.Lightness);
        QCOMPARE(Form1->RGBColorLabel->Color(), color);

        // Normal vision again: the pictures as they were.
        space->SeenAsBox->setFocus();
        for (int i = 0; i < entry; ++i)
            QTest::keyClick(space->SeenAsBox, Qt::Key_Up);
        QCOMPARE(space->SeenAsBox->currentText(), u"normal vision"_s);
        QVERIFY(!space->SeverityBox->isEnabled());
        QCOMPARE(space->Plane->grab().toImage(), plane);
        QCOMPARE(space->HueStrip->grab().toImage(), strip);
        QCOMPARE(CodeOf(stepPixel()), CodeOf(step->Step().Color));
    }

private:
    fixture::KeptFoldersOfEachTest folders_;
};

QTEST_MAIN(ColorSpaceVisionTest)
#include "tst_colorspacevision.moc"
