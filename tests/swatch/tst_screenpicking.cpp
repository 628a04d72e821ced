// Picking a colour from the screen: which grabbed pixel lies under the
// pointer on plain and scaled screens, where the magnifier goes, the picker
// driven by mouse and keys over known pictures, and what a pick brings into
// the real main window.

#include "Announcements.h"
#include "MainWindowFixture.h"
#include "PickerPictures.h"
#include "SwatchMenu.h"
#include "model/ColorReport.h"
#include "picker/ColorPicking.h"
#include "picker/PicturePicker.h"
#include "picker/PixelGeometry.h"
#include "store/ColorStore.h"
#include "swatch/ColorMemory.h"
#include "swatch/ScreenPicking.h"
#include "swatch/SwatchFeatures.h"
#include "swatch/SwatchReport.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QMenu>
#include <QPaintEvent>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

// One screen of the given logical size, whose picture has scale times as
// many pixels each way.
std::vector<TScreenShot> ScreenOf(QSize logical, int scale) {
    std::vector<TScreenShot> shots;
    shots.push_back({QGuiApplication::primaryScreen(), QRect(QPoint(0, 0), logical),
                     fixture::PositionPicture(logical * scale)});
    return shots;
}

QWidget* View(const TPicturePicker& picker) {
    return picker.Views().front();
}

// The windows of the picking started by F7, if one is under way.
QList<QWidget*> PickerWindows() {
    QList<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "ScreenPicker"_L1 && w->isVisible())
            windows << w;
    return windows;
}

using fixture::ChannelTexts;
using fixture::WindowState;

// Something of a known colour, (12, 34, 56), on the screen at 400, 300,
// away from the main window.
class ColourPatch : public QWidget {
public:
    ColourPatch() {
        setWindowFlags(Qt::FramelessWindowHint);
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, QColor(12, 34, 56));
        setPalette(colours);
        setGeometry(400, 300, 100, 100);
        show();
    }
};

// Keeps the regions a widget is asked to paint.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget* widget) { widget->installEventFilter(this); }
    QRegion Painted() const { return painted_; }
    void Clear() { painted_ = QRegion(); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted_ += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QRegion painted_;
};

} // namespace

class TestScreenPicker : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // The grab path is the one under test; a Wayland session would
        // send F7 to the portal instead.
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("XDG_SESSION_TYPE");
    }

    void devicePixelAt_data() {
        QTest::addColumn<QPointF>("logical");
        QTest::addColumn<QSize>("logicalSize");
        QTest::addColumn<QSize>("grabSize");
        QTest::addColumn<QPoint>("pixel");
        const QSize plain(1920, 1080);
        QTest::newRow("scale 1") << QPointF(10, 20) << plain << plain << QPoint(10, 20);
        QTest::newRow("scale 1, inside the pixel")
            << QPointF(10.9, 20.99) << plain << plain << QPoint(10, 20);
        const QSize doubled(3840, 2160);
        QTest::newRow("scale 2") << QPointF(10, 20) << plain << doubled << QPoint(20, 40);
        QTest::newRow("scale 2, second half of a point")
            << QPointF(10.5, 20.5) << plain << doubled << QPoint(21, 41);
        QTest::newRow("scale 1.5") << QPointF(11, 3) << QSize(1280, 720) << plain << QPoint(16, 4);
        QTest::newRow("last pixel at scale 2")
            << QPointF(1919.75, 1079.75) << plain << doubled << QPoint(3839, 2159);
        QTest::newRow("before the edge") << QPointF(-3, -0.5) << plain << doubled << QPoint(0, 0);
        QTest::newRow("beyond the edge")
            << QPointF(1920, 5000) << plain << plain << QPoint(1919, 1079);
    }
    void devicePixelAt() {
        QFETCH(QPointF, logical);
        QFETCH(QSize, logicalSize);
        QFETCH(QSize, grabSize);
        QFETCH(QPoint, pixel);
        QCOMPARE(DevicePixelAt(logical, logicalSize, grabSize), pixel);
    }

    // The point that keys put the pointer on lies on the pixel chosen,
    // wherever the scale gives every pixel a point of its own.
    void logicalPointOn_data() {
        QTest::addColumn<QSize>("grabSize");
        QTest::newRow("scale 1") << QSize(640, 480);
        QTest::newRow("scale 0.5") << QSize(320, 240);
    }
    void logicalPointOn() {
        QFETCH(QSize, grabSize);
        const QSize logical(640, 480);
        for (int x = 0; x < grabSize.width(); x += 7) {
            const QPoint pixel(x, grabSize.height() - 1 - x % grabSize.height());
            QCOMPARE(DevicePixelAt(LogicalPointOn(pixel, logical, grabSize), logical, grabSize),
                     pixel);
        }
    }

    void magnifierRect_data() {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QSize>("view");
        QTest::addColumn<QPoint>("topLeft");
        const QSize screen(1920, 1080);
        const QSize m = MagnifierSize();
        const int gap = MagnifierPointerGap;
        QTest::newRow("below right") << QPoint(100, 200) << screen << QPoint(100 + gap, 200 + gap);
        QTest::newRow("right edge: to the left")
            << QPoint(1900, 200) << screen << QPoint(1900 - gap - m.width(), 200 + gap);
        QTest::newRow("bottom edge: above")
            << QPoint(100, 1070) << screen << QPoint(100 + gap, 1070 - gap - m.height());
        QTest::newRow("bottom right corner")
            << QPoint(1919, 1079) << screen
            << QPoint(1919 - gap - m.width(), 1079 - gap - m.height());
        QTest::newRow("just fits on the right")
            << QPoint(1920 - gap - m.width(), 0) << screen << QPoint(1920 - m.width(), gap);
        QTest::newRow("screen smaller than the magnifier")
            << QPoint(50, 50) << QSize(100, 100) << QPoint(0, 0);
    }
    void magnifierRect() {
        QFETCH(QPoint, pointer);
        QFETCH(QSize, view);
        QFETCH(QPoint, topLeft);
        const QRect rect = MagnifierRect(pointer, view);
        QCOMPARE(rect.topLeft(), topLeft);
        QCOMPARE(rect.size(), MagnifierSize());
        QVERIFY(!rect.contains(pointer) || view.width() < rect.width());
    }

    void colorCode() {
        QCOMPARE(CodeOf(RgbOfArgb(qRgb(0x12, 0x34, 0x56))), "#123456"_L1);
        QCOMPARE(CodeOf(RgbOfArgb(qRgb(0xAB, 0xCD, 0xEF))), "#ABCDEF"_L1);
        QCOMPARE(CodeOf(RgbOfArgb(0)), "#000000"_L1);
    }

    // Mouse and keys over a picture whose pixels say where they are; at
    // scale 2 the keys step through real pixels, half a point each.
    void pickByInput_data() {
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("keys"); // l r u d: arrows, upper case with Shift
        QTest::addColumn<bool>("byMouse");
        QTest::addColumn<QPoint>("pixel"); // picked; (-1, -1): cancelled
        for (int scale : {1, 2}) {
            const QByteArray s = "scale " + QByteArray::number(scale) + ": ";
            const QPoint at(30 * scale, 40 * scale);
            QTest::newRow(s + "click") << scale << QString() << true << at;
            QTest::newRow(s + "Enter") << scale << QString() << false << at;
            QTest::newRow(s + "right, Enter") << scale << u"r"_s << false << at + QPoint(1, 0);
            QTest::newRow(s + "left, up, up, Enter")
                << scale << u"luu"_s << false << at + QPoint(-1, -2);
            QTest::newRow(s + "Shift+down, Shift+right, left")
                << scale << u"DRl"_s << false << at + QPoint(9, 10);
            QTest::newRow(s + "Shift+left past the edge")
                << scale << u"LLLLLLL"_s << false << QPoint(0, at.y());
        }
    }
    void pickByInput() {
        QFETCH(int, scale);
        QFETCH(QString, keys);
        QFETCH(bool, byMouse);
        QFETCH(QPoint, pixel);
        auto picker = std::make_unique<TPicturePicker>();
        QSignalSpy picked(picker.get(), &TPicturePicker::Picked);
        QSignalSpy cancelled(picker.get(), &TPicturePicker::Cancelled);
        picker->Start(ScreenOf({200, 150}, scale), {30, 40});
        QWidget* view = View(*picker);
        QVERIFY(QTest::qWaitForWindowExposed(view));
        fixture::PressArrows(view, keys);
        QCOMPARE(picker->PixelUnderPointer(), pixel);
        if (byMouse)
            QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(30, 40));
        else
            QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(picked.count(), 1);
        QCOMPARE(cancelled.count(), 0);
        QCOMPARE(picked.front().front().value<TRgb>(), RgbOfArgb(qRgb(pixel.x(), pixel.y(), 7)));
        QVERIFY(!view->isVisible());
    }

    void cancel_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Escape") << true;
        QTest::newRow("right click") << false;
    }
    void cancel() {
        QFETCH(bool, byKey);
        auto picker = std::make_unique<TPicturePicker>();
        QSignalSpy picked(picker.get(), &TPicturePicker::Picked);
        QSignalSpy cancelled(picker.get(), &TPicturePicker::Cancelled);
        picker->Start(ScreenOf({200, 150}, 1), {30, 40});
        QWidget* view = View(*picker);
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QTest::mouseMove(view, QPoint(60, 70));
        if (byKey)
            QTest::keyClick(view, Qt::Key_Escape);
        else
            QTest::mouseClick(view, Qt::RightButton, {}, QPoint(60, 70));
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(picked.count(), 0);
        QVERIFY(!view->isVisible());
    }

    // The windows serve the next picking, which shows its own new picture.
    void nextPickingShowsItsOwnPicture() {
        TPicturePicker picker;
        picker.Start(ScreenOf({200, 150}, 1), {30, 40});
        QWidget* view = View(picker);
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(!view->isVisible());

        std::vector<TScreenShot> shots = ScreenOf({200, 150}, 1);
        shots.front().image.fill(qRgb(1, 2, 3));
        QSignalSpy picked(&picker, &TPicturePicker::Picked);
        picker.Start(std::move(shots), {30, 40});
        QCOMPARE(View(picker), view);
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(50, 60));
        QCOMPARE(picked.count(), 1);
        QCOMPARE(picked.front().front().value<TRgb>(), (TRgb{1, 2, 3}));
    }

    // A move of the pointer repaints the magnifier's old and new place and
    // nothing else of the screen-sized picture.
    void moveRepaintsOnlyTheMagnifier() {
        auto picker = std::make_unique<TPicturePicker>();
        QSignalSpy shown(picker.get(), &TPicturePicker::Shown);
        picker->Start(ScreenOf({800, 600}, 1), {100, 100});
        QWidget* view = View(*picker);
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QTRY_COMPARE(shown.count(), 1);
        PaintLog log(view);
        const QRect before = picker->MagnifierArea();
        QTest::mouseMove(view, QPoint(400, 300));
        const QRect after = picker->MagnifierArea();
        QVERIFY(!after.intersects(before));
        QTRY_VERIFY(log.Painted().contains(after));
        QVERIFY(log.Painted().contains(before));
        QVERIFY((log.Painted() - QRegion(before) - QRegion(after)).isEmpty());
        // A move within the same pixel and place costs nothing.
        log.Clear();
        QTest::mouseMove(view, QPoint(400, 300));
        QCoreApplication::processEvents();
        QVERIFY(log.Painted().isEmpty());
    }

    // The bring-in writes red, green and blue in turn: one recomputation for
    // each channel that changes, the list's selection untouched.
    void bringColorIn_data() {
        QTest::addColumn<TColor>("color");
        QTest::addColumn<QStringList>("channels");
        QTest::addColumn<int>("recomputations");
        QTest::addColumn<QStringList>("hexTrace");
        QTest::newRow("navy from white")
            << TColor(0x800000) << QStringList{u"0"_s, u"0"_s, u"128"_s} << 3
            << QStringList{u"#00FFFF"_s, u"#0000FF"_s, u"#000080"_s};
        QTest::newRow("magenta: green alone changes")
            << TColor(0xFF00FF) << QStringList{u"255"_s, u"0"_s, u"255"_s} << 1
            << QStringList{u"#FF00FF"_s};
        QTest::newRow("white again: nothing changes")
            << TColor(0xFFFFFF) << QStringList{u"255"_s, u"255"_s, u"255"_s} << 0 << QStringList{};
    }
    void bringColorIn() {
        QFETCH(TColor, color);
        QFETCH(QStringList, channels);
        QFETCH(int, recomputations);
        QFETCH(QStringList, hexTrace);
        fixture::MainWindow window;
        const int listIndex = Form1->ColorListBox->ItemIndex();
        fixture::RecomputationCounter counter;
        QStringList hex;
        QObject context;
        QObject::connect(Form1->HexColorEdit, &QLineEdit::textChanged, &context,
                         [&hex](const QString& text) { hex << text; });
        Form1->BringColorIn(RgbOf(color));
        QCOMPARE(ChannelTexts(), channels);
        QCOMPARE(counter.Count(), recomputations);
        QCOMPARE(hex, hexTrace);
        QCOMPARE(Form1->ColorListBox->ItemIndex(), listIndex);
        const QStringList sliders{QString::number(Form1->RedTrackBar->Position()),
                                  QString::number(Form1->GreenTrackBar->Position()),
                                  QString::number(Form1->BlueTrackBar->Position())};
        QCOMPARE(sliders, channels);
    }

    // F7 wherever the focus is starts picking over a picture of the screen;
    // a click brings in the colour under the pointer, Escape nothing at all.
    void f7FromEveryControl_data() {
        QTest::addColumn<QString>("control");
        for (const char* name : {"RedTrackBar", "BlueEdit", "HexColorEdit", "RGBColorEdit",
                                 "CopyButton", "CheckBox1", "ColorListBox"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void f7FromEveryControl() {
        QFETCH(QString, control);
        fixture::MainWindow window;
        ColourPatch patch;
        QVERIFY(QTest::qWaitForWindowExposed(&patch));
        QVERIFY(fixture::Activate(Form1));
        auto* focused = Form1->findChild<QWidget*>(control);
        QVERIFY(focused);
        focused->setFocus();
        const WindowState before = WindowState::Now();

        QTest::keyClick(focused, Qt::Key_F7);
        QTRY_COMPARE(PickerWindows().size(), 1);
        QWidget* view = PickerWindows().front();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        // A second F7 while picking starts nothing more.
        QTest::keyClick(Form1, Qt::Key_F7);
        QCOMPARE(PickerWindows().size(), 1);
        QTest::mouseMove(view, QPoint(450, 350));
        QTest::keyClick(view, Qt::Key_Escape);
        QTRY_VERIFY(PickerWindows().isEmpty());
        QCOMPARE(WindowState::Now(), before);
        // The keyboard is back in the main window, ready for the next F7.
        QTRY_COMPARE(QApplication::activeWindow(), Form1);

        QTest::keyClick(focused, Qt::Key_F7);
        QTRY_COMPARE(PickerWindows().size(), 1);
        view = PickerWindows().front();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        fixture::RecomputationCounter counter;
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(450, 350));
        QTRY_VERIFY(PickerWindows().isEmpty());
        QTRY_COMPARE(ChannelTexts(), (QStringList{u"12"_s, u"34"_s, u"56"_s}));
        QCOMPARE(Form1->HexColorEdit->Text(), "#0C2238"_L1);
        QCOMPARE(QString(SavedCode), "#0C2238"_L1);
        QCOMPARE(Form1->RGBColorEdit->Text(), "rgb(12,34,56)"_L1);
        QCOMPARE(counter.Count(), 3);
        QCOMPARE(Form1->ColorListBox->ItemIndex(), before.itemIndex);
    }

    // The picture windows serve every F7 that comes within the keep time,
    // however long a picking lasts, and go once it has passed after the last
    // one; the next F7 makes new ones that pick as well.
    void pictureWindowsKeptForAWhile() {
        fixture::MainWindow window;
        ColourPatch patch;
        QVERIFY(QTest::qWaitForWindowExposed(&patch));
        const std::chrono::milliseconds kept(1000);
        delete Form1->ScreenPicking;
        Form1->ScreenPicking = new TScreenPicking(*Form1, *Form1->SwatchReport, kept);
        HearColors(*Form1, Form1->ScreenPicking);
        QVERIFY(fixture::Activate(Form1));

        QTest::keyClick(Form1, Qt::Key_F7);
        QTRY_COMPARE(PickerWindows().size(), 1);
        const QPointer<QWidget> view = PickerWindows().front();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QTest::keyClick(view, Qt::Key_Escape);
        QTRY_COMPARE(QApplication::activeWindow(), Form1);

        // Back soon: the same windows, kept for as long as the picking lasts.
        QTest::keyClick(Form1, Qt::Key_F7);
        QCOMPARE(PickerWindows(), QList<QWidget*>{view.data()});
        QTest::qWait(int(2 * kept.count()));
        QCOMPARE(PickerWindows(), QList<QWidget*>{view.data()});
        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(view);
        QTRY_VERIFY(!view);

        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        QTest::keyClick(Form1, Qt::Key_F7);
        QTRY_COMPARE(PickerWindows().size(), 1);
        QVERIFY(QTest::qWaitForWindowExposed(PickerWindows().front()));
        QTest::mouseClick(PickerWindows().front(), Qt::LeftButton, {}, QPoint(450, 350));
        QTRY_VERIFY(PickerWindows().isEmpty());
        QTRY_COMPARE(ChannelTexts(), (QStringList{u"12"_s, u"34"_s, u"56"_s}));
    }

    // The first entry of the result swatch's menu picks as F7 does.
    void swatchMenuPicks() {
        // A history of this test's own, which no earlier run has written.
        QTemporaryDir state;
        qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
        fixture::MainWindow window;
        ColourPatch patch;
        QVERIFY(QTest::qWaitForWindowExposed(&patch));
        QVERIFY(fixture::Activate(Form1));
        QMenu* menu = fixture::OpenSwatchMenu();
        QVERIFY(menu);
        QAction* pick = menu->actions().front();
        QCOMPARE(pick->text(), "Pick a colour from the screen"_L1);
        QVERIFY(pick->isEnabled());
        fixture::ChooseByKeyboard(menu, pick);
        QTRY_COMPARE(PickerWindows().size(), 1);
        QWidget* view = PickerWindows().front();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(450, 350));
        QTRY_VERIFY(PickerWindows().isEmpty());
        QTRY_COMPARE(ChannelTexts(), (QStringList{u"12"_s, u"34"_s, u"56"_s}));
        // A pick is remembered as every colour that comes in is.
        QCOMPARE(Form1->ColorMemory->History().Colors().front().Color, (TRgb{12, 34, 56}));
    }

    // A screen reader hears what the picker is and how to use it, the colour
    // under the pointer as the arrows move it, and the colour a pick takes.
    void screenReaderHearsThePicker() {
        fixture::MainWindow window;
        ColourPatch patch;
        QVERIFY(QTest::qWaitForWindowExposed(&patch));
        // On screen before the picture is taken.
        QTRY_COMPARE(
            QGuiApplication::primaryScreen()->grabWindow(0, 450, 350, 1, 1).toImage().pixel(0, 0),
            qRgb(12, 34, 56));
        QVERIFY(fixture::Activate(Form1));
        fixture::Announcements announcements;
        QTest::keyClick(Form1->RedTrackBar, Qt::Key_F7);
        QTRY_COMPARE(PickerWindows().size(), 1);
        QWidget* view = PickerWindows().front();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view);
        QCOMPARE(accessible->role(), QAccessible::Window);
        QCOMPARE(accessible->text(QAccessible::Name),
                 "Pick a colour from the screen: arrows move, Enter takes, Escape cancels"_L1);

        // The press moves the pointer there; the release picks.
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(450, 350));
        const QString patchColour = SpokenColor({12, 34, 56});
        QCOMPARE(accessible->text(QAccessible::Description), patchColour);
        // The pointer's moves are described, never spoken: that would flood.
        QVERIFY(announcements.Said().isEmpty());
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(450, 350));
        QTRY_VERIFY(PickerWindows().isEmpty());
        QTRY_COMPARE(announcements.Said(), QStringList{u"Picked "_s + patchColour});
    }

    // Every arrow key says the colour it lands on, the edge of the screen
    // included, and Enter the colour taken; over a picture whose pixels say
    // where they are.
    void arrowsSayTheColour() {
        fixture::MainWindow window;
        fixture::Announcements announcements;
        auto picker = std::make_unique<TPicturePicker>();
        picker->Start(ScreenOf({200, 150}, 1), {1, 40});
        QWidget* view = View(*picker);
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view);
        QCOMPARE(accessible->text(QAccessible::Description), SpokenColor({1, 40, 7}));
        QStringList expected;
        for (const auto& [key, x, y] : {std::tuple{Qt::Key_Left, 0, 40},
                                        {Qt::Key_Left, 0, 40},
                                        {Qt::Key_Down, 0, 41},
                                        {Qt::Key_Right, 1, 41}}) {
            QTest::keyClick(view, key);
            expected << SpokenColor({std::uint8_t(x), std::uint8_t(y), 7});
        }
        QCOMPARE(announcements.Said(), expected);
        QCOMPARE(accessible->text(QAccessible::Description), expected.last());
        // A picker with no window that asked (tintora --pick) confirms the
        // pick itself.
        QTest::keyClick(view, Qt::Key_Return);
        expected << u"Picked "_s + expected.last();
        QCOMPARE(announcements.Said(), expected);
    }

    // In a Wayland session without a portal on the bus, F7 says so in the
    // program's plain message box and changes nothing.
    void noPortal() {
        qputenv("XDG_SESSION_TYPE", "wayland");
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tintora-test-bus");
        fixture::MainWindow window;
        const WindowState before = WindowState::Now();
        fixture::BoxWatcher boxes;
        QTest::keyClick(Form1->RedTrackBar, Qt::Key_F7);
        QTRY_COMPARE(boxes.Seen().size(), 1);
        qunsetenv("XDG_SESSION_TYPE");
        const fixture::BoxSeen& box = boxes.Seen().front();
        QCOMPARE(box.text, PickingUnavailableText());
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.buttons, QStringList{u"OK"_s});
        QVERIFY(PickerWindows().isEmpty());
        QCOMPARE(WindowState::Now(), before);
    }
};

QTEST_MAIN(TestScreenPicker)
#include "tst_screenpicking.moc"
