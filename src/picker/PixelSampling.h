#pragma once

// What the picker takes from a picture beyond one pixel: the mean of the
// sample square round the pointer, cut where the picture ends, and the
// dominant colours of a region, from a sample of its pixels where it is
// large. Kept apart from the widgets so that both can be checked on plain
// pictures.

#include "model/AreaColors.h"
#include "model/Rgb.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <vector>

// The sample square of side size round centre, cut to the picture's bounds:
// at an edge or a corner only the pixels on the screen count.
QRect SampleSquare(QPoint centre, int size, QSize bounds);

// The mean in linear light of the square's pixels; the pixel at centre (or
// the nearest one on the picture) where size is 1; black for an empty
// picture.
TRgb SquareMean(const QImage& image, QPoint centre, int size);

// At most this many pixels of a region are counted for its palette: a grid
// over a region of millions of pixels gives the same shares to well within
// a per cent and leaves the palette of a whole 4K screen a matter of tens of
// milliseconds (bench/bench_palette.cpp).
inline constexpr int RegionSampleBudget = 1 << 15;

// The colours of the region's pixels (cut to the picture) and how often each
// occurs: every pixel where they are no more than budget, else the pixels of
// an even grid.
std::vector<TCountedColor> RegionColors(const QImage& image, QRect region,
                                        int budget = RegionSampleBudget);

// The k dominant colours of the region (see DominantColors).
std::vector<TPaletteColor> RegionPalette(const QImage& image, QRect region, int k);
