#pragma once

// The current colour written in each CSS form a web author may want, with as
// few decimals as still bring back exactly this 8-bit colour when a browser
// reads the text, whichever way it rounds a half. The forms use the space
// syntax and CSS's own notation: '%' where CSS serialises a percentage (the
// saturation and lightness of hsl(), whiteness and blackness of hwb()),
// plain numbers elsewhere.

#include "model/Rgb.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

enum class TCssFormat {
    Hex,       // "#4682b4", or "#abc" where the short form is exact
    Rgb,       // "rgb(70 130 180)"
    Hsl,       // "hsl(207 44% 49%)", the report's hsl() in the space syntax
    Hwb,       // "hwb(207.3 27.5% 29.4%)"
    Lab,       // "lab(52 -8.4 -33)", CIE Lab on D50 as CSS defines it
    Lch,       // "lch(52 34 256)"
    Oklab,     // "oklab(0.588 -0.041 -0.09)"
    Oklch,     // "oklch(0.588 0.1 246)"
    DisplayP3, // "color(display-p3 0.332 0.504 0.69)"
    Name,      // "steelblue": the nearest CSS name, exact or not
};

// The names the command line takes: hex, rgb, hsl, hwb, lab, lch, oklab,
// oklch, p3 and name, in that order.
QStringList CssFormatNames();
std::optional<TCssFormat> CssFormatNamed(QStringView name);

// Name needs ColorNames built (ColorNameUnit::Initialize).
QString CssColorText(TRgb color, TCssFormat format);
