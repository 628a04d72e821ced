// The colour space window's plane at the size it is drawn at: every
// pixel's colour and gamut, both boundaries and all seven contrast lines.
// A hue change redraws all of it, so it has a frame's time; run it on one
// core (taskset -c 1) to read the figure that counts.

#include "space/PlanePicture.h"

#include <benchmark/benchmark.h>

namespace {

void PlaneWithLines(benchmark::State& state) {
    const double hue = double(state.range(0));
    const TPlaneRequest request{QSize(300, 300), hue, TRgb{0xFF, 0xFF, 0xFF}};
    for (auto _ : state)
        benchmark::DoNotOptimize(PaintPlane(request));
}
BENCHMARK(PlaneWithLines)->Arg(0)->Arg(30)->Arg(140)->Arg(264)->Unit(benchmark::kMillisecond);

void PlaneOnMiddleGrey(benchmark::State& state) {
    const TPlaneRequest request{QSize(300, 300), 250, TRgb{0x77, 0x77, 0x77}};
    for (auto _ : state)
        benchmark::DoNotOptimize(PaintPlane(request));
}
BENCHMARK(PlaneOnMiddleGrey)->Unit(benchmark::kMillisecond);

void PlaneWithoutLines(benchmark::State& state) {
    const TPlaneRequest request{QSize(300, 300), 250, std::nullopt};
    for (auto _ : state)
        benchmark::DoNotOptimize(PaintPlane(request));
}
BENCHMARK(PlaneWithoutLines)->Unit(benchmark::kMillisecond);

void BoundariesOfOneRow(benchmark::State& state) {
    double lightness = 0.01;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MaxChromaInSrgb(lightness, 250));
        benchmark::DoNotOptimize(MaxChromaInDisplayP3(lightness, 250));
        lightness = lightness > 0.98 ? 0.01 : lightness + 0.0037;
    }
}
BENCHMARK(BoundariesOfOneRow)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
