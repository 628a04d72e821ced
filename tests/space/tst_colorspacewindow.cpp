// The colour space window as its user meets it: opened by F8 or the
// swatch's menu, one at a time, closed and freed by Escape; its keys and
// its pointer choosing a colour that enters the main window through its
// edits, mapped into sRGB from beyond it; the main window's colour moving
// it back; the exact point kept over many steps; what it says and copies.

#include "Announcements.h"
#include "KeptFolders.h"
#include "MainWindowFixture.h"
#include "SwatchMenu.h"
#include "UserInput.h"
#include "model/CssColorText.h"
#include "space/ColorSpaceWindow.h"
#include "space/HueStrip.h"
#include "space/OklchPlane.h"
#include "space/PlanePicture.h"
#include "store/ColorStore.h"
#include "swatch/ColorMemory.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// Opens the window with F8 on the main window, as a user does; null when
// it did not show with the plane focused.
TColorSpaceWindow* OpenByF8() {
    QTest::keyClick(Form1, Qt::Key_F8);
    if (!QTest::qWaitFor([] {
            return ColorSpaceWindow && ColorSpaceWindow->isActiveWindow() &&
                   ColorSpaceWindow->Plane->hasFocus();
        }))
        return nullptr;
    return ColorSpaceWindow;
}

int OpenWindows() {
    int open = 0;
    for (const QWidget* top : QApplication::topLevelWidgets())
        open += qobject_cast<const TColorSpaceWindow*>(top) != nullptr;
    return open;
}

TRgb Rgb(const QString& code) {
    const auto value = code.mid(1).toUInt(nullptr, 16);
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value)};
}

TRgb MainColor() {
    return Form1->RGBColorLabel->Color();
}

QSize DeviceSize(const QWidget* widget) {
    return (QSizeF(widget->size()) * widget->devicePixelRatioF()).toSize();
}

QStringList HistoryCodes() {
    QStringList codes;
    for (const TNamedColor& color : Form1->ColorMemory->History().Colors())
        codes << CodeOf(color.Color);
    return codes;
}

} // namespace

class ColorSpaceWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QVERIFY(folders_.Renew()); }
    void cleanup() { folders_.Remove(); }

    // Nothing is made before it is asked for; F8 or the menu's entry opens
    // it with the plane focused, F8 again brings back the same one, and
    // Escape closes and frees it.
    void opensOnceAndClosesFreed_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("F8") << false;
        QTest::newRow("menu") << true;
    }
    void opensOnceAndClosesFreed() {
        QFETCH(bool, byMenu);
        fixture::MainWindow window;
        QCOMPARE(OpenWindows(), 0);
        QPointer<TColorSpaceWindow> opened;
        if (byMenu) {
            QMenu* menu = fixture::OpenSwatchMenu();
            QVERIFY(menu);
            QVERIFY(fixture::Choose(menu, u"Colour space\u2026\tF8"_s));
            QTRY_VERIFY(ColorSpaceWindow && ColorSpaceWindow->Plane->hasFocus());
            opened = ColorSpaceWindow;
        } else {
            opened = OpenByF8();
        }
        QVERIFY(opened);
        QCOMPARE(opened->windowTitle(), u"Colour space"_s);

        QVERIFY(fixture::Activate(Form1));
        QCOMPARE(OpenByF8(), opened.data());
        QCOMPARE(OpenWindows(), 1);

        QTest::keyClick(opened->Plane, Qt::Key_Escape);
        QTRY_VERIFY(!opened);
        QCOMPARE(ColorSpaceWindow, nullptr);
        QCOMPARE(OpenWindows(), 0);
    }

    // Each key's step from a colour of the main window, the colour it gives
    // going in through the channel edits. The chroma keys stop on the sRGB
    // boundary; the others leave the chroma as it is.
    void keysStep_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<int>("presses");
        QTest::addColumn<double>("lightness"); // the change, or NaN for the boundary
        QTest::addColumn<double>("chroma");
        QTest::addColumn<double>("hue");
        const double boundary = std::numeric_limits<double>::quiet_NaN();
        const QString steel = u"#5A7896"_s;
        QTest::newRow("Up") << steel << int(Qt::Key_Up) << false << 1 << 0.01 << 0.0 << 0.0;
        QTest::newRow("Shift+Up") << steel << int(Qt::Key_Up) << true << 1 << 0.1 << 0.0 << 0.0;
        QTest::newRow("Down") << steel << int(Qt::Key_Down) << false << 3 << -0.03 << 0.0 << 0.0;
        QTest::newRow("Shift+Down")
            << steel << int(Qt::Key_Down) << true << 1 << -0.1 << 0.0 << 0.0;
        QTest::newRow("Right") << steel << int(Qt::Key_Right) << false << 2 << 0.0 << 0.01 << 0.0;
        QTest::newRow("Shift+Right")
            << steel << int(Qt::Key_Right) << true << 1 << 0.0 << 0.05 << 0.0;
        QTest::newRow("Left") << steel << int(Qt::Key_Left) << false << 1 << 0.0 << -0.005 << 0.0;
        QTest::newRow("Shift+Left")
            << steel << int(Qt::Key_Left) << true << 1 << 0.0 << -0.05 << 0.0;
        QTest::newRow("PageUp") << steel << int(Qt::Key_PageUp) << false << 2 << 0.0 << 0.0 << 2.0;
        QTest::newRow("Shift+PageUp")
            << steel << int(Qt::Key_PageUp) << true << 1 << 0.0 << 0.0 << 10.0;
        QTest::newRow("PageDown") << steel << int(Qt::Key_PageDown) << false << 1 << 0.0 << 0.0
                                  << -1.0;
        QTest::newRow("Shift+PageDown")
            << steel << int(Qt::Key_PageDown) << true << 1 << 0.0 << 0.0 << -10.0;
        QTest::newRow("Home") << steel << int(Qt::Key_Home) << false << 1 << 0.0 << -1.0 << 0.0;
        QTest::newRow("End") << steel << int(Qt::Key_End) << false << 1 << 0.0 << boundary << 0.0;
        // Far past the boundary by steps: they stop on it and stay there.
        QTest::newRow("Right stops on sRGB")
            << u"#4A6FD0"_s << int(Qt::Key_Right) << false << 40 << 0.0 << boundary << 0.0;
        QTest::newRow("Shift+Right stops on sRGB")
            << steel << int(Qt::Key_Right) << true << 6 << 0.0 << boundary << 0.0;
        QTest::newRow("Right from red stays on it")
            << u"#FF0000"_s << int(Qt::Key_Right) << false << 1 << 0.0 << boundary << 0.0;
    }
    void keysStep() {
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(bool, shift);
        QFETCH(int, presses);
        QFETCH(double, lightness);
        QFETCH(double, chroma);
        QFETCH(double, hue);
        fixture::MainWindow window;
        Form1->BringColorIn(Rgb(start));
        TColorSpaceWindow* space = OpenByF8();
        QVERIFY(space);
        const TOklch from = OklchOfRgb(Rgb(start), 0);
        QCOMPARE(space->Point().Lightness, from.Lightness);
        QCOMPARE(space->Point().Chroma, from.Chroma);

        for (int press = 0; press < presses; ++press)
            QTest::keyClick(space->Plane, Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);

        const TOklch at = space->Point();
        QVERIFY(qAbs(at.Lightness - (from.Lightness + lightness)) < 1e-9);
        QVERIFY(qAbs(at.Hue - (from.Hue + hue)) < 1e-9);
        if (std::isnan(chroma)) {
            QVERIFY2(qAbs(at.Chroma - MaxChromaInSrgb(at.Lightness, at.Hue)) < 0.001,
                     qPrintable(QString::number(at.Chroma)));
        } else {
            const double expected = chroma < -0.5 ? 0 : from.Chroma + chroma;
            QVERIFY(qAbs(at.Chroma - expected) < 1e-9);
        }
        QCOMPARE(fixture::ChannelTexts(), fixture::ChannelTextsOf(RgbOfOklch(at)));
    }

    // A click in the plane sets lightness and chroma at the pointer; beyond
    // sRGB the mapped colour goes in and the ring shows where it landed,
    // left of the pointer. A drag ends where the pointer let go.
    void pointerSetsTheColour_data() {
        QTest::addColumn<QPointF>("press"); // fractions of the plane
        QTest::addColumn<QPointF>("release");
        QTest::addColumn<bool>("beyondSrgb");
        QTest::newRow("click inside") << QPointF(0.1, 0.4) << QPointF(0.1, 0.4) << false;
        QTest::newRow("click beyond") << QPointF(0.8, 0.3) << QPointF(0.8, 0.3) << true;
        QTest::newRow("drag") << QPointF(0.8, 0.3) << QPointF(0.05, 0.7) << false;
    }
    void pointerSetsTheColour() {
        QFETCH(QPointF, press);
        QFETCH(QPointF, release);
        QFETCH(bool, beyondSrgb);
        fixture::MainWindow window;
        TColorSpaceWindow* space = OpenByF8();
        QVERIFY(space);
        TOklchPlane* plane = space->Plane;
        const auto at = [plane](QPointF fraction) {
            return QPoint(int(fraction.x() * plane->width()), int(fraction.y() * plane->height()));
        };
        const double hue = space->Point().Hue;
        QTest::mousePress(plane, Qt::LeftButton, {}, at(press));
        if (release != press)
            QTest::mouseMove(plane, at(release));
        QTest::mouseRelease(plane, Qt::LeftButton, {}, at(release));

        const QPoint place = at(release);
        const TOklch chosen =
            PointAt(DeviceSize(plane), QPointF(place) * plane->devicePixelRatioF(), hue);
        QCOMPARE(GamutOf(chosen) != TGamut::Srgb, beyondSrgb);
        const TRgb color = RgbOfOklch(chosen);
        QCOMPARE(fixture::ChannelTexts(), fixture::ChannelTextsOf(color));
        QCOMPARE(space->Point().Lightness, chosen.Lightness);
        QCOMPARE(space->Point().Chroma, chosen.Chroma);
        const QPointF ring = plane->MarkerPlace();
        // Mapping keeps the lightness to within what the eye tells apart.
        QVERIFY(qAbs(ring.y() - place.y()) < 0.03 * plane->height());
        if (beyondSrgb)
            QVERIFY2(ring.x() < place.x() - 10, qPrintable(QString::number(ring.x())));
        else
            QVERIFY(qAbs(ring.x() - place.x()) < 3);
    }

    // A colour from the main window replaces the point with its own and
    // moves the ring; a grey keeps the hue the window had.
    void followsTheMainWindow() {
        fixture::MainWindow window;
        TColorSpaceWindow* space = OpenByF8();
        QVERIFY(space);
        for (int press = 0; press < 7; ++press)
            QTest::keyClick(space->Plane, Qt::Key_PageUp, Qt::ShiftModifier);
        const double hue = space->Point().Hue;

        QVERIFY(fixture::ClickEntry(Form1->ColorListBox, u"Tomato"_s));
        const TOklch tomato = OklchOfRgb({0xFF, 0x63, 0x47}, 0);
        QTRY_COMPARE(space->Point().Hue, tomato.Hue);
        QCOMPARE(space->Point().Chroma, tomato.Chroma);
        const QPointF ring =
            PlaceOf(DeviceSize(space->Plane), tomato) / space->Plane->devicePixelRatioF();
        QVERIFY((space->Plane->MarkerPlace() - ring).manhattanLength() < 1e-6);
        QCOMPARE(space->HueStrip->value(), int(std::lround(tomato.Hue)));

        fixture::ReplaceTextByKeys(Form1->RedEdit, u"200"_s);
        QTRY_COMPARE(space->Point().Lightness, OklchOfRgb({200, 0x63, 0x47}, 0).Lightness);

        QVERIFY(fixture::Activate(space));
        QTest::keyClick(space->Plane, Qt::Key_PageDown);
        const double kept = space->Point().Hue;
        QVERIFY(kept != hue);
        QVERIFY(fixture::ClickEntry(Form1->ColorListBox, u"Gray"_s));
        QTRY_COMPARE(space->Point().Chroma, 0.0);
        QCOMPARE(space->Point().Hue, kept);
    }

    // The point the keys set is the one kept: a hundred steps add up
    // exactly, where the 8-bit colour's own lightness, chroma and hue
    // would wander with every rounding.
    void manyStepsDoNotDrift() {
        fixture::MainWindow window;
        Form1->BringColorIn({0x6B, 0x7A, 0x8F});
        TColorSpaceWindow* space = OpenByF8();
        QVERIFY(space);
        const TOklch from = space->Point();
        for (int press = 0; press < 100; ++press)
            QTest::keyClick(space->Plane, Qt::Key_PageUp);
        // Never near the boundary or the top, where the steps would stop.
        for (int press = 0; press < 30; ++press)
            QTest::keyClick(space->Plane, Qt::Key_Up);
        for (int press = 0; press < 6; ++press)
            QTest::keyClick(space->Plane, Qt::Key_Right);
        for (int press = 0; press < 30; ++press)
            QTest::keyClick(space->Plane, Qt::Key_Down);
        for (int press = 0; press < 6; ++press)
            QTest::keyClick(space->Plane, Qt::Key_Left);
        // The main window's echo of the last step, which must not move it.
        QCoreApplication::processEvents();
        const TOklch at = space->Point();
        QVERIFY(qAbs(at.Hue - std::fmod(from.Hue + 100, 360)) < 1e-9);
        QVERIFY(qAbs(at.Lightness - from.Lightness) < 1e-9);
        QVERIFY(qAbs(at.Chroma - from.Chroma) < 1e-9);
        QCOMPARE(fixture::ChannelTexts(), fixture::ChannelTextsOf(RgbOfOklch(at)));
    }

    // The hue strip is the next Tab stop, a slider of whole degrees; its
    // arrows turn the plane's hue, Shift by ten.
    void hueStripTurnsTheHue() {
        fixture::MainWindow window;
        Form1->BringColorIn({0x40, 0x80, 0xC0});
        TColorSpaceWindow* space = OpenByF8();
        QVERIFY(space);
        const double hue = space->Point().Hue;
        QTest::keyClick(space->Plane, Qt::Key_Tab);
        QTRY_VERIFY(space->HueStrip->hasFocus());
        QTest::keyClick(space->HueStrip, Qt::Key_Right);
        QTest::keyClick(space->HueStrip, Qt::Key_Left, Qt::ShiftModifier);
        QVERIFY(qAbs(space->Point().Hue - (hue - 9)) < 1e-9);
        QCOMPARE(space->HueStrip->value(), int(std::lround(hue - 9)));
        QCOMPARE(fixture::ChannelTexts(), fixture::ChannelTextsOf(RgbOfOklch(space->Point())));

        QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(space->HueStrip);
        QCOMPARE(strip->role(), QAccessible::Slider);
        QCOMPARE(strip->text(QAccessible::Name), u"Hue"_s);
        QCOMPARE(strip->valueInterface()->minimumValue().toInt(), 0);
        QCOMPARE(strip->valueInterface()->maximumValue().toInt(), 359);
        // A screen reader that sets the slider's value turns the hue too.
        strip->valueInterface()->setCurrentValue(200);
        QCOMPARE(space->Point().Hue, 200.0);
        QCOMPARE(fixture::ChannelTexts(), fixture::ChannelTextsOf(RgbOfOklch(space->Point())));

        const double x = space->HueStrip->width() * 120.0 / 360;
        QTest::mouseClick(space->HueStrip, Qt::LeftButton, {}, QPoint(int(x), 5));
        QVERIFY(qAbs(space->Point().Hue - 120) <= 1);
    }

    // The texts of a few colours: the shortest oklch() text, the code, the
    // gamut of the point chosen, and the pair's lines on white.
    void sayWhatTheColourIs_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key"); // pressed ten times with Shift, or none
        QTest::addColumn<QString>("oklch");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("gamut");
        QTest::addColumn<QString>("contrast");
        QTest::addColumn<QString>("apca");
        QTest::newRow("white") << u"#FFFFFF"_s << 0 << u"oklch(1 0 0)"_s << u"#FFFFFF"_s
                               << u"inside sRGB"_s << u"On #FFFFFF: 1.00:1 fails all"_s
                               << u"APCA Lc 0.0: too low for any use"_s;
        QTest::newRow("royal blue")
            << u"#4169E1"_s << 0 << u"oklch(0.56 0.188 266.4)"_s << u"#4169E1"_s << u"inside sRGB"_s
            << u"On #FFFFFF: 4.85:1 AA, AAA large"_s << u"APCA Lc 73.2: large or bold text"_s;
    }
    void sayWhatTheColourIs() {
        QFETCH(QString, start);
        QFETCH(QString, oklch);
        QFETCH(QString, code);
        QFETCH(QString, gamut);
        QFETCH(QString, contrast);
        QFETCH(QString, apca);
        fixture::MainWindow window;
        Form1->BringColorIn(Rgb(start));
        TColorSpaceWindow* space = OpenByF8();
        QVERIFY(space);
        QCOMPARE(space->OklchButton->text(), oklch);
        QCOMPARE(space->CodeButton->text(), code);
        QCOMPARE(space->GamutLabel->text(), gamut);
        QCOMPARE(space->ContrastLabel->text(), contrast);
        QCOMPARE(space->ApcaLabel->text(), apca);
    }

    // Where the point chosen lies, told by its gamut.
    void gamutOfThePointChosen_data() {
        QTest::addColumn<QPointF>("place");
        QTest::addColumn<QString>("gamut");
        QTest::newRow("grey") << QPointF(0.0, 0.5) << u"inside sRGB"_s;
        QTest::newRow("past sRGB") << QPointF(0.45, 0.4) << u"Display P3 only"_s;
        QTest::newRow("far out") << QPointF(0.99, 0.1) << u"beyond Display P3"_s;
    }
    void gamutOfThePointChosen() {
        QFETCH(QPointF, place);
        QFETCH(QString, gamut);
        fixture::MainWindow window;
        Form1->BringColorIn({0x00, 0xA0, 0x40}); // a green, where P3 reaches far past sRGB
        TColorSpaceWindow* space = OpenByF8();
        QVERIFY(space);
        TOklchPlane* plane = space->Plane;
        QTest::mouseClick(
            plane, Qt::LeftButton, {},
            QPoint(int(place.x() * (plane->width() - 1)), int(place.y() * plane->height())));
        QCOMPARE(space->GamutLabel->text(), gamut);
        QCOMPARE(space->CodeButton->text(), CodeOf(MainColor()));
    }

    // The pair's background follows "Use as background" while the window
    // is open.
    void followsThePairsBackground() {
        fixture::MainWindow window;
        TColorSpaceWindow* space = OpenByF8();
        QVERIFY(space);
        QVERIFY(fixture::Activate(Form1));
        Form1->BringColorIn({0x20, 0x20, 0x20});
        QMenu* menu = fixture::OpenSwatchMenu();
        QVERIFY(menu);
        QVERIFY(fixture::Choose(menu, u"Use as background"_s));
        QVERIFY(space->ContrastLabel->text().startsWith(u"On #202020: 1.00:1"_s));
        Form1->BringColorIn({0xFF, 0xFF, 0xFF});
        QTRY_COMPARE(space->CodeButton->text(), u"#FFFFFF"_s);
        QVERIFY(space->ContrastLabel->text().startsWith(u"On #202020: "_s));
    }

    // Both texts copy themselves on a click, confirmed as every copy is,
    // and the colour joins the recent ones.
    void textsCopyAndAreRemembered_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("oklch") << u"OklchButton"_s;
        QTest::newRow("code") << u"CodeButton"_s;
    }
    void textsCopyAndAreRemembered() {
        QFETCH(QString, button);
        fixture::MainWindow window;
        fixture::Announcements said;
        Form1->BringColorIn({0x4B, 0x00, 0x82});
        TColorSpaceWindow* space = OpenByF8();
        QVERIFY(space);
        auto* copy = space->findChild<TButton*>(button);
        QVERIFY(copy);
        const QString text = copy->text();
        said.Clear();
        QTest::mouseClick(copy, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        QVERIFY(said.Said().contains(u"Copied "_s + text));
        QCOMPARE(HistoryCodes().value(0), u"#4B0082"_s);
    }

    // A screen reader finds the window by its name and the plane by what
    // it holds, and is told of every change with the code and the contrast.
    void screenReaderHearsThePlane() {
        fixture::MainWindow window;
        fixture::Announcements said;
        Form1->BringColorIn({0x3A, 0x6F, 0xD2});
        TColorSpaceWindow* space = OpenByF8();
        QVERIFY(space);
        QAccessibleInterface* top = QAccessible::queryAccessibleInterface(space);
        QCOMPARE(top->text(QAccessible::Name), u"Colour space"_s);
        QAccessibleInterface* plane = QAccessible::queryAccessibleInterface(space->Plane);
        QCOMPARE(plane->role(), QAccessible::ColorChooser);
        QVERIFY(plane->state().focused);
        QCOMPARE(plane->text(QAccessible::Name), u"Lightness and chroma"_s);
        const TOklch from = space->Point();
        QCOMPARE(plane->text(QAccessible::Description), PointText(from));

        said.Clear();
        QTest::keyClick(space->Plane, Qt::Key_Up);
        QCOMPARE(plane->text(QAccessible::Description), PointText(space->Point()));
        QTRY_COMPARE(said.Said().size(), 1);
        const QString told = said.Said().constFirst();
        QVERIFY2(told.startsWith(PointText(space->Point()) + u", "_s + CodeOf(MainColor()) +
                                 u", inside sRGB, On #FFFFFF: "_s),
                 qPrintable(told));
        QVERIFY2(told.contains(u", APCA Lc "_s), qPrintable(told));

        // A drag is told where it ends, once, not at every place it passes.
        said.Clear();
        // Each place settles in the main window before the pointer moves on,
        // as in a slow drag.
        QTest::mousePress(space->Plane, Qt::LeftButton, {}, QPoint(40, 60));
        QCoreApplication::processEvents();
        QTest::mouseMove(space->Plane, QPoint(50, 70));
        QCoreApplication::processEvents();
        QTest::mouseMove(space->Plane, QPoint(60, 80));
        QCoreApplication::processEvents();
        QTest::mouseRelease(space->Plane, Qt::LeftButton, {}, QPoint(70, 90));
        QTRY_COMPARE(said.Said().size(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(said.Said().size(), 1);
        QVERIFY2(said.Said().constFirst().startsWith(PointText(space->Point())),
                 qPrintable(said.Said().constFirst()));
    }

    // The words of a point: whole per cent, three decimals, whole degrees.
    void pointText_data() {
        QTest::addColumn<double>("lightness");
        QTest::addColumn<double>("chroma");
        QTest::addColumn<double>("hue");
        QTest::addColumn<QString>("words");
        QTest::newRow("example") << 0.62 << 0.15 << 250.0
                                 << u"Lightness 62 %, chroma 0.150, hue 250\u00b0"_s;
        QTest::newRow("rounded") << 0.0049 << 0.00049 << 359.6
                                 << u"Lightness 0 %, chroma 0.000, hue 0\u00b0"_s;
        QTest::newRow("white") << 1.0 << 0.0 << 12.4
                               << u"Lightness 100 %, chroma 0.000, hue 12\u00b0"_s;
    }
    void pointText() {
        QFETCH(double, lightness);
        QFETCH(double, chroma);
        QFETCH(double, hue);
        QFETCH(QString, words);
        QCOMPARE(PointText({lightness, chroma, hue}), words);
    }

private:
    fixture::KeptFoldersOfEachTest folders_;
};

QTEST_MAIN(ColorSpaceWindowTest)
#include "tst_colorspacewindow.moc"
