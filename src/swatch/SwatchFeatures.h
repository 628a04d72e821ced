#pragma once

// The features of the swatch's menu join the main window as it is made,
// before its OnCreate handler runs, as if the design had placed them: the
// report, the contrast on a chosen background, the picker, pastes and drops,
// and the remembered colours. What each of them copied or brought in, and
// what the window's copy buttons copied, comes to PassColor, which brings it
// in through the window's one door and remembers it as ColorPassage says.

#include "model/Rgb.h"
#include "swatch/ColorPassage.h"

#include <QObject>

class TForm1;

void AttachSwatchFeatures(TForm1& form);

// Where every colour copied or brought in goes. One from the command line,
// which comes in before the window shows, is remembered once the event loop
// runs, so that reading the history costs the window's start nothing.
void PassColor(TForm1& form, TRgb color, TColorPassage passage);

// Wires a feature's ColorPassed to PassColor; AttachSwatchFeatures does it
// for each feature it makes.
template <class Feature> void HearColors(TForm1& form, Feature* feature) {
    QObject::connect(
        feature, &Feature::ColorPassed, feature,
        [&form](TRgb color, TColorPassage passage) { PassColor(form, color, passage); });
}
