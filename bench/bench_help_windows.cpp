// Memory that help windows hold: the resident size after 200 help windows
// were opened and closed, against the size after the first one. Closed help
// windows are freed, so the growth stays within a couple of megabytes.

#include "HelpFormUnit.h"
#include "MainWindowBenchmark.h"

#include <QFile>
#include <QPointer>

namespace {

// Resident set size in MiB, from the kernel's own account of this process.
double ResidentMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0;
}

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
