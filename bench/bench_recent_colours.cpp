// Memory that the "Recent colours" menu holds, with and without a screen
// reader asking for its entries: the resident size after 1,200
// openings of the menu with a full history (50 colours, each with its swatch
// icon), against the size after the first few. Each opening fills the menu
// anew; what it made the time before is given back or used again, so the
// growth stays flat.

#include "MainWindowBenchmark.h"
#include "store/ColorStore.h"
#include "swatch/SwatchReport.h"

#include <QAccessible>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

namespace {

// Opens the swatch's menu and its "Recent colours" by keys, as a user does,
// and closes both.
void OpenRecentColours() {
    TLabel* swatch = Form1->RGBColorLabel;
    QTest::mouseClick(Form1->windowHandle(), Qt::RightButton, {},
                      swatch->mapTo(swatch->window(), QPoint(10, 10)));
    QMenu* top = Form1->SwatchReport->Menu();
    (void)QTest::qWaitFor([top] { return top && top->isVisible(); });
    auto* recent = top->findChild<QMenu*>(QStringLiteral("RecentColorsMenu"));
    top->setActiveAction(recent->menuAction());
    QTest::keyClick(top, Qt::Key_Right);
    (void)QTest::qWaitFor([recent] { return recent->isVisible(); });
    // Painted, swatches and all, as a user sees it.
    (void)QTest::qWaitForWindowExposed(recent);
    recent->repaint();
    // What a screen reader asks of the menu it enters.
    if (QAccessible::isActive())
        if (QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(recent))
            for (int i = 0; i < menu->childCount(); ++i)
                if (QAccessibleInterface* entry = menu->child(i))
                    (void)entry->text(QAccessible::Name);
    recent->hide();
    top->hide();
    QCoreApplication::processEvents();
}

void RecentColoursOpened(benchmark::State& state) {
    {
        TColorHistory history;
        for (int n = 0; n < HistoryLength; ++n)
            history.Add({std::uint8_t(n * 5), std::uint8_t(255 - n * 5), std::uint8_t(n)});
    }
    QAccessible::setActive(state.range(0) != 0);
    for (int i = 0; i < 20; ++i)
        OpenRecentColours(); // what every later opening shares
    const double before = ResidentMiB();
    for (auto _ : state)
        for (int i = 0; i < 1200; ++i)
            OpenRecentColours();
    state.counters["rss_growth_MiB"] = ResidentMiB() - before;
}
BENCHMARK(RecentColoursOpened)
    ->ArgName("screen_reader")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Offscreen unless told (xcb, under Xvfb, shows what X11 adds).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A history of the benchmark's own, never the user's.
    QTemporaryDir folder;
    qputenv("XDG_STATE_HOME", QFile::encodeName(folder.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.path()));
    return RunBenchmarksOnMainWindow(argc, argv);
}
