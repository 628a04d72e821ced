#pragma once

// The colour of more than one pixel: the mean of a sample square, and the
// dominant colours of a region. Both work where colours mix as light does:
// the mean in linear light (the mean of the encoded bytes of a black and
// white checkerboard is a grey far darker than the board looks from afar),
// the palette in OKLab, where a distance is a difference that the eye sees.

#include "model/Rgb.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The sides of the square that the picker averages, in device pixels: odd,
// so that the pixel under the pointer is the middle one.
inline constexpr std::array<int, 6> SampleSizes = {1, 3, 5, 9, 15, 31};
bool IsSampleSize(int size);
// The size steps sizes up (or down, steps below zero) from size, stopping at
// the smallest and the largest; a size that is not one of them counts as
// the nearest one below it.
int SteppedSampleSize(int size, int steps);
// "1, 3, 5, 9, 15, 31", for the messages that name them.
QString SampleSizeNames();

// Sums colours in linear light; the mean rounds to the nearest 8-bit level
// of each channel.
class TLinearMean {
public:
    void Add(TRgb color, std::int64_t count = 1);
    std::int64_t Count() const { return count_; }
    // Black where nothing was added.
    TRgb Mean() const;

private:
    std::array<double, 3> sum_{};
    std::int64_t count_ = 0;
};

// The palette's sizes: how many colours a region gives unless told, and the
// most it gives.
inline constexpr int DefaultPaletteSize = 5;
inline constexpr int LargestPaletteSize = 16;

struct TPaletteColor {
    TRgb Color;
    // The part of the region's pixels nearest to this colour, from 0 to 1.
    double Share = 0;
};

// A colour of a region and how many of its (sampled) pixels have it.
struct TCountedColor {
    TRgb Color;
    std::int64_t Count = 0;
};

// The k dominant colours of the counted colours (k from 1 to
// LargestPaletteSize; others are taken as the nearest of those), by
// k-means in OKLab from a k-means++ start whose random numbers come from a
// fixed seed, so that the same colours give the same palette every time and
// on every platform. Most frequent first; fewer than k where the colours
// are fewer; none for none. Each is its cluster's mean in OKLab, in 8 bits.
std::vector<TPaletteColor> DominantColors(std::vector<TCountedColor> colors, int k);
