// Reading a pasted CSS colour and writing it in every form the swatch menu
// offers, as one paste followed by the menu's opening does. Together they
// must stay well under a millisecond, a small part of one frame, so that
// the menu opens without delay.

#include "model/ColorNameUnit.h"
#include "model/CssColor.h"
#include "model/CssColorText.h"

#include <benchmark/benchmark.h>

#include <array>

using namespace Qt::StringLiterals;

namespace {

constexpr std::array Forms = {
    TCssFormat::Hex, TCssFormat::Rgb,   TCssFormat::Hsl,   TCssFormat::Hwb,       TCssFormat::Lab,
    TCssFormat::Lch, TCssFormat::Oklab, TCssFormat::Oklch, TCssFormat::DisplayP3, TCssFormat::Name};

const QString& Input(int index) {
    // In sRGB; then one that needs the gamut-mapping search.
    static const std::array<QString, 2> inputs = {u"oklch(0.588 0.1 246)"_s,
                                                  u"color(display-p3 0.2 0.9 0.3)"_s};
    return inputs[index];
}

void ReadAndWriteAll(benchmark::State& state) {
    const QString& text = Input(int(state.range(0)));
    for (auto _ : state) {
        const TCssReading reading = ReadCssColor(text);
        for (const TCssFormat format : Forms)
            benchmark::DoNotOptimize(CssColorText(reading.Color.Color, format));
    }
}
BENCHMARK(ReadAndWriteAll)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void Read(benchmark::State& state) {
    const QString& text = Input(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadCssColor(text));
}
BENCHMARK(Read)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Each form alone, to show which one a slowdown comes from.
void Write(benchmark::State& state) {
    const TCssFormat format = Forms[state.range(0)];
    const TRgb color = ReadCssColor(Input(0)).Color.Color;
    for (auto _ : state)
        benchmark::DoNotOptimize(CssColorText(color, format));
}
BENCHMARK(Write)->DenseRange(0, int(Forms.size()) - 1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    ColorNameUnit::Initialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
