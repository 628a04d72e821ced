// Memory that help windows hold: the resident size after 200 help windows
// were opened and closed, against the size after the first one. Closed help
// windows are freed, so the growth stays within a couple of megabytes.

#include "MainWindowBenchmark.h"
#include "window/HelpFormUnit.h"

#include <QFile>
#include <QPointer>

namespace {

void OpenAndClose() {
    Form1->Help->trigger();
    QPointer<THelpForm> help = HelpForm;
    (void)QTest::qWaitForWindowExposed(help);
    help->close();
    (void)QTest::qWaitFor([&help] { return help.isNull(); });
}

void HelpWindowsOpenedAndClosed(benchmark::State& state) {
    OpenAndClose(); // the first window loads what every later one shares
    const double before = ResidentMiB();
    for (auto _ : state)
        for (int i = 0; i < 200; ++i)
            OpenAndClose();
    state.counters["rss_growth_MiB"] = ResidentMiB() - before;
    state.counters["windows_left"] = double(Application->Forms().size() - 1);
}
BENCHMARK(HelpWindowsOpenedAndClosed)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunBenchmarksOnMainWindow(argc, argv);
}
