#pragma once

// Reading a colour as a web author writes it in a stylesheet: every form of
// CSS Color 4 that names a colour by itself. What needs a page to mean
// something (currentcolor, var(), calc(), relative colours, color-mix()) is
// refused with a reason rather than guessed at. The named colours come from
// ColorNames, which must be built (ColorNameUnit::Initialize) before the
// first call.

#include "model/Rgb.h"

#include <QString>
#include <QStringView>

// The form the text was written in, for the caller's messages.
enum class TCssForm { Hex, Name, Transparent, Rgb, Hsl, Hwb, Lab, Lch, Oklab, Oklch, Color };

struct TCssColor {
    TRgb Color;
    TCssForm Form = TCssForm::Hex;
    // The colour lay outside sRGB by more than rounding to 8 bits covers and
    // was brought into it by CSS's gamut mapping.
    bool GamutMapped = false;
    // The text gave an alpha below 1, which the program has no place for.
    bool AlphaDropped = false;
};

struct TCssReading {
    bool Ok() const { return Error.isEmpty(); }
    TCssColor Color; // when Ok()
    // One English sentence, no full stop, saying what is wrong and at which
    // character (counted from 1 in the text as given).
    QString Error;
};

// Any text is safe here: texts longer than MaxCssColorLength characters,
// once the white space around is taken off, are refused without being read.
inline constexpr int MaxCssColorLength = 1000;
TCssReading ReadCssColor(QStringView text);
