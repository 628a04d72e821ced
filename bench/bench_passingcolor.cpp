// Cost of the nearest passing colours for one text and background pair:
// the search behind the pair report's suggestions, which must stay under a
// millisecond so that the report can follow a slider. Pairs that miss all
// three goals cost the most, since each goal searches the line.

#include "model/PassingColor.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

struct TPair {
    TRgb Text;
    TRgb Background;
};

// Seeded, so that every run measures the same pairs; kept to those that
// miss at least one goal, since a pair that meets all three searches nothing.
std::vector<TPair> MissingPairs() {
    std::mt19937 generator(20);
    std::uniform_int_distribution<int> channel(0, 255);
    const auto color = [&] {
        return TRgb{std::uint8_t(channel(generator)), std::uint8_t(channel(generator)),
                    std::uint8_t(channel(generator))};
    };
    std::vector<TPair> pairs;
    while (pairs.size() < 256) {
        const TPair pair{color(), color()};
        if (!NearestPassingColors(pair.Text, pair.Background).empty())
            pairs.push_back(pair);
    }
    return pairs;
}

void NearestPassingColorsOfAPair(benchmark::State& state) {
    const std::vector<TPair> pairs = MissingPairs();
    std::size_t next = 0;
    for (auto _ : state) {
        const TPair& pair = pairs[next++ % pairs.size()];
        benchmark::DoNotOptimize(NearestPassingColors(pair.Text, pair.Background));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(NearestPassingColorsOfAPair)->Unit(benchmark::kMicrosecond);

// A saturated red on middle grey misses all three goals, and its line leaves
// the gamut for most of its length, so that most points need their chroma cut.
void NearestPassingColorsOfRedOnGrey(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(NearestPassingColors({255, 0, 0}, {128, 128, 128}));
}
BENCHMARK(NearestPassingColorsOfRedOnGrey)->Unit(benchmark::kMicrosecond);

void LineOfRed(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(LightnessLine({255, 0, 0}));
    state.counters["colours"] = double(LightnessLine({255, 0, 0}).size());
}
BENCHMARK(LineOfRed)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
