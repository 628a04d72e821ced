// A region's palette, as the picker takes it: a whole 3840x2160 screen of a
// photo-like picture (smooth gradients and noise, so that tens of thousands
// of colours differ) and of flat blocks, for 5 and 16 colours. The target
// is 100 ms for the 4K screen on one core: run it with taskset -c 1.

#include "picker/PixelSampling.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <random>

namespace {

QImage PhotoLike(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    std::mt19937 random(3);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int noise = int(random() % 24);
            line[x] = qRgb((x * 255 / size.width() + noise) % 256,
                           (y * 255 / size.height() + noise / 2) % 256,
                           ((x + y) * 255 / (size.width() + size.height()) + noise) % 256);
        }
    }
    return image;
}

QImage Blocks(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    const QColor colours[] = {QColor(0xE6, 0x19, 0x4B), QColor(0x3C, 0xB4, 0x4B),
                              QColor(0x43, 0x63, 0xD8), QColor(0xFF, 0xE1, 0x19)};
    for (int i = 0; i < 4; ++i)
        painter.fillRect(i * size.width() / 4, 0, size.width() / 4 + 1, size.height(), colours[i]);
    return image;
}

void PaletteOfPhoto(benchmark::State& state) {
    const QSize size(int(state.range(0)), int(state.range(1)));
    const QImage image = PhotoLike(size);
    for (auto _ : state)
        benchmark::DoNotOptimize(RegionPalette(image, image.rect(), int(state.range(2))));
}
BENCHMARK(PaletteOfPhoto)
    ->Args({3840, 2160, 5})
    ->Args({3840, 2160, 16})
    ->Args({1920, 1080, 5})
    ->Args({300, 200, 5})
    ->Unit(benchmark::kMillisecond);

void PaletteOfBlocks(benchmark::State& state) {
    const QImage image = Blocks(QSize(3840, 2160));
    for (auto _ : state)
        benchmark::DoNotOptimize(RegionPalette(image, image.rect(), 5));
}
BENCHMARK(PaletteOfBlocks)->Unit(benchmark::kMillisecond);

void MeanOfTheLargestSquare(benchmark::State& state) {
    const QImage image = PhotoLike(QSize(200, 200));
    for (auto _ : state)
        benchmark::DoNotOptimize(SquareMean(image, QPoint(100, 100), 31));
}
BENCHMARK(MeanOfTheLargestSquare)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
