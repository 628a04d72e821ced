// A region's palette taken by F7 into the main window: a drag with Shift
// over blocks of three colours on the screen shows their palette as a menu,
// most frequent first with their shares; an entry brings its colour in
// through the window's one door, and "Save all" saves them as "Palette 1",
// "Palette 2", ..., numbered on at the next palette.

#include "KeptFolders.h"
#include "MainWindowFixture.h"
#include "store/ColorStore.h"
#include "swatch/ColorMemory.h"
#include "swatch/ScreenPicking.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A block of one colour on the screen.
class Block : public QWidget {
public:
    Block(QRect place, QColor colour) {
        setWindowFlags(Qt::FramelessWindowHint);
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, colour);
        setPalette(colours);
        setGeometry(place);
        show();
    }
};

QList<QWidget*> PickerWindows() {
    QList<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "ScreenPicker"_L1 && w->isVisible())
            windows << w;
    return windows;
}

QStringList Entries(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? u"-"_s : action->text());
    return texts;
}

} // namespace

class TestPaletteMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("XDG_SESSION_TYPE");
    }
    void init() { QVERIFY(folders_.Renew()); }
    void cleanup() { folders_.Remove(); }

    void paletteComesIn() {
        fixture::MainWindow window;
        // 100x100 at 400, 300: half, three tenths and a fifth.
        Block red(QRect(400, 300, 50, 100), QColor(0xE6, 0x19, 0x4B));
        Block green(QRect(450, 300, 30, 100), QColor(0x3C, 0xB4, 0x4B));
        Block blue(QRect(480, 300, 20, 100), QColor(0x43, 0x63, 0xD8));
        for (QWidget* block : {&red, &green, &blue})
            QVERIFY(QTest::qWaitForWindowExposed(block));
        QTRY_COMPARE(
            QGuiApplication::primaryScreen()->grabWindow(0, 499, 399, 1, 1).toImage().pixel(0, 0),
            qRgb(0x43, 0x63, 0xD8));
        const QStringList expected{u"#E6194B  50.0 %"_s, u"#3CB44B  30.0 %"_s, u"#4363D8  20.0 %"_s,
                                   u"-"_s, u"Save all"_s};

        for (int palette = 0; palette < 2; ++palette) {
            QVERIFY(fixture::Activate(Form1));
            QTest::keyClick(Form1, Qt::Key_F7);
            QTRY_COMPARE(PickerWindows().size(), 1);
            QWidget* view = PickerWindows().front();
            QVERIFY(QTest::qWaitForWindowExposed(view));
            QTest::mousePress(view, Qt::LeftButton, Qt::ShiftModifier, QPoint(400, 300));
            QTest::mouseMove(view, QPoint(499, 399));
            QTest::mouseRelease(view, Qt::LeftButton, Qt::ShiftModifier, QPoint(499, 399));
            QTRY_VERIFY(PickerWindows().isEmpty());
            QTRY_VERIFY(Form1->ScreenPicking->PaletteMenu());
            QMenu* menu = Form1->ScreenPicking->PaletteMenu();
            QTRY_VERIFY(menu->isVisible());
            QCOMPARE(Entries(menu), expected);
            // The window is as it was until a colour is chosen.
            QCOMPARE(fixture::ChannelTexts(), (QStringList{u"255"_s, u"255"_s, u"255"_s}));
            if (palette == 0) {
                menu->actions()[1]->trigger();
                QCOMPARE(fixture::ChannelTexts(), (QStringList{u"60"_s, u"180"_s, u"75"_s}));
                QCOMPARE(Form1->ColorMemory->History().Colors().front().Color,
                         (TRgb{0x3C, 0xB4, 0x4B}));
                // Back to white for the next round.
                Form1->BringColorIn({255, 255, 255});
            }
            menu->actions().back()->trigger();
            menu->close();
        }
        Form1->ColorMemory->Saved().FinishWrites();
        QStringList saved;
        for (const TNamedColor& color : Form1->ColorMemory->Saved().Colors())
            saved << CodeOf(color.Color) + u' ' + color.Name;
        QCOMPARE(saved, (QStringList{u"#E6194B Palette 1"_s, u"#3CB44B Palette 2"_s,
                                     u"#4363D8 Palette 3"_s, u"#E6194B Palette 4"_s,
                                     u"#3CB44B Palette 5"_s, u"#4363D8 Palette 6"_s}));
    }

private:
    fixture::KeptFoldersOfEachTest folders_;
};

QTEST_MAIN(TestPaletteMenu)
#include "tst_palettemenu.moc"
