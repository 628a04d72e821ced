// Cost of one step of a slider that the user moves: a full sweep of the red
// slider from 255 to 0 and back, one key press per step, through the real
// widgets. Every step must cost exactly one recomputation. A second run
// has a screen reader listening, so that the result swatch also keeps its
// colour report current.

#include "MainWindowBenchmark.h"

#include <QAccessible>

namespace {

void SliderSweep(benchmark::State& state) {
    TTrackBar* slider = Form1->RedTrackBar;
    slider->setFocus();
    int recomputations = 0;
    const QMetaObject::Connection counting = QObject::connect(
        Form1->RGBColorLabel, &TLabel::ColorAssigned, slider, [&] { ++recomputations; });

    std::int64_t steps = 0;
    for (auto _ : state) {
        for (int i = 0; i < 255; ++i)
            QTest::keyClick(slider, Qt::Key_Up); // toward 0
        for (int i = 0; i < 255; ++i)
            QTest::keyClick(slider, Qt::Key_Down);
        steps += 2 * 255;
    }
    QObject::disconnect(counting);

    state.SetItemsProcessed(steps);
    state.counters["recomputations_per_step"] = double(recomputations) / double(steps);
    // Seconds of CPU per step.
    state.counters["per_step"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate |
                                                                       benchmark::Counter::kInvert);
}
BENCHMARK(SliderSweep)->Unit(benchmark::kMillisecond);

void SliderSweepWithScreenReader(benchmark::State& state) {
    QAccessible::setActive(true);
    SliderSweep(state);
    QAccessible::setActive(false);
}
BENCHMARK(SliderSweepWithScreenReader)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunBenchmarksOnMainWindow(argc, argv);
}
