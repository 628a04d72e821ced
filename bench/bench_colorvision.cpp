// A whole 3840x2160 picture as a colour vision deficiency sees it, as the
// picker shows it after C: the filter's tables made once for the
// deficiency, then every pixel through them. Run it on one core
// (taskset -c 1) to read the figure that counts; the goal is 50 ms.

#include "model/ColorVision.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr int Width = 3840;
constexpr int Height = 2160;

// A screen's worth of pixels: smooth gradients as a page or a photograph
// has them, with noise, so no branch or cache line is kinder than a real
// screen's.
const std::vector<std::uint32_t>& Screen() {
    static const std::vector<std::uint32_t> pixels = [] {
        std::vector<std::uint32_t> p(std::size_t(Width) * Height);
        std::mt19937 random(3840);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                const std::uint32_t noise = random();
                const std::uint32_t r = (x * 255 / Width + (noise & 15)) & 0xFF;
                const std::uint32_t g = (y * 255 / Height + (noise >> 4 & 15)) & 0xFF;
                const std::uint32_t b =
                    ((x + y) * 255 / (Width + Height) + (noise >> 8 & 63)) & 0xFF;
                p[std::size_t(y) * Width + x] = 0xFF000000u | r << 16 | g << 8 | b;
            }
        return p;
    }();
    return pixels;
}

// A page as a browser shows it: a white ground, grey and coloured blocks,
// and lines of "text", a few pixels of each colour at a time.
const std::vector<std::uint32_t>& Page() {
    static const std::vector<std::uint32_t> pixels = [] {
        std::vector<std::uint32_t> p(std::size_t(Width) * Height, 0xFFFFFFFFu);
        std::mt19937 random(2160);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                std::uint32_t& pixel = p[std::size_t(y) * Width + x];
                if (y < 200)
                    pixel = 0xFF2C3E50u;
                else if (x > 3000)
                    pixel = 0xFFECF0F1u;
                else if (y % 40 < 16 && random() % 3 == 0)
                    pixel = 0xFF000000u | (random() & 0x3F3F3Fu);
            }
        return p;
    }();
    return pixels;
}

void Filtered(benchmark::State& state, const std::vector<std::uint32_t>& in) {
    const TVision vision = TVision(state.range(0));
    std::vector<std::uint32_t> out(in.size());
    for (auto _ : state) {
        const TVisionFilter filter(vision, 1);
        filter.Filter(in.data(), out.data(), in.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(in.size()));
}

// Every pixel unlike its neighbours: the worst case.
void WholeScreen(benchmark::State& state) {
    Filtered(state, Screen());
}
BENCHMARK(WholeScreen)
    ->Arg(int(TVision::Protan))
    ->Arg(int(TVision::Deutan))
    ->Arg(int(TVision::Tritan))
    ->Arg(int(TVision::Achroma))
    ->Unit(benchmark::kMillisecond);

void WholePage(benchmark::State& state) {
    Filtered(state, Page());
}
BENCHMARK(WholePage)->Arg(int(TVision::Deutan))->Unit(benchmark::kMillisecond);

// The exact route, one colour at a time, for comparison: what the filter
// saves.
void ExactColours(benchmark::State& state) {
    const std::vector<std::uint32_t>& in = Screen();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SeenAs(RgbOfArgb(in[i]), TVision::Deutan, 0.6));
        i = (i + 7919) % in.size();
    }
}
BENCHMARK(ExactColours);

} // namespace

BENCHMARK_MAIN();
