#pragma once

// A colour's lightness scale, the eleven steps from 50 to 950 that a style
// sheet's palette names its tints and shades by. Each step keeps the
// colour's OKLCH hue, takes its lightness from ScaleLightness, and takes as
// much of the largest chroma inside sRGB at that lightness and hue as the
// colour has of its own, so that a muted colour gives a muted scale and a
// vivid one a vivid scale, every step inside sRGB. The colour itself stands
// in for the step nearest to it in lightness, exactly, so that a brand
// colour is always one of its own steps.

#include "model/OklchGamut.h"
#include "model/Rgb.h"

#include <QString>

#include <array>

inline constexpr int ScaleSteps = 11;

// The steps' names, light to dark.
inline constexpr std::array<int, ScaleSteps> ScaleStepNames = {50,  100, 200, 300, 400, 500,
                                                               600, 700, 800, 900, 950};

// The steps' OKLCH lightness, light to dark (docs/colour-space.md says why
// these). 50 is a page's tint, a shade away from white; 950 is as dark as
// text, still far enough from black to show its hue. Between them the
// steps lie about evenly in lightness, a little closer near the ends,
// where the eye tells small differences apart best; and each step passes
// WCAG AA for body text on white or on black, whichever is farther, for a
// grey and for most hues (600 and darker on white, 500 and lighter on
// black).
inline constexpr std::array<double, ScaleSteps> ScaleLightness = {
    0.97, 0.93, 0.88, 0.81, 0.72, 0.63, 0.55, 0.48, 0.42, 0.37, 0.28};

struct TScaleStep {
    int Name = 0;         // 50, 100, ..., 950
    TOklch Oklch;         // the point chosen, before rounding to 8 bits
    TRgb Color;           // what the step is written as
    bool IsColor = false; // the colour the scale was made from
    double OnWhite = 1;   // WCAG 2 ratios of the step as text
    double OnBlack = 1;
    // Passes AA for body text on white or on black.
    bool PassesAA() const;
};

using TScale = std::array<TScaleStep, ScaleSteps>;

TScale LightnessScale(TRgb color);

// The index of the step whose lightness is nearest; the lighter of two as
// near.
int NearestScaleStep(double lightness);

// A WCAG ratio as the command line writes it, "3.68:1": two decimals, never
// shown on a level of 3, 4.5 or 7 that it misses.
QString ScaleRatioText(double ratio, int decimals = 2);

// "500 #3b82f6 3.68:1 5.71:1", the command line's line for a step.
QString ScaleStepLine(const TScaleStep& step);

// "Step 300, #93C5FD, 1.9:1 on white, 11.1:1 on black", what a screen
// reader says of a step, with ", passes AA" where it does.
QString SpokenScaleStep(const TScaleStep& step);
