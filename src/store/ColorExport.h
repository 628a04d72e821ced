#pragma once

// The remembered colours, or a colour's lightness scale, as a web author or
// a drawing program takes them in: CSS custom properties, a GIMP palette
// (which Inkscape reads too), JSON, Tailwind CSS's theme, an SCSS map or
// W3C design tokens.

#include "model/LightnessScale.h"
#include "store/ColorFile.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

enum class TExportFormat {
    Css,  // ":root {" then "  --steelblue: #4682b4;" a line, then "}"
    Gpl,  // "GIMP Palette", then " 70 130 180<tab>SteelBlue" a line
    Json, // [{"hex": "#4682b4", "name": "SteelBlue"}, ...]
    // "@theme {" then "  --color-steelblue: oklch(0.588 0.1 246);" a line,
    // then "}", as Tailwind CSS 4 takes its colours
    Tailwind,
    Scss,   // "$steelblue: #4682b4;" a line; a scale as a map, below
    Tokens, // {"steelblue": {"$type": "color", "$value": "#4682b4"}, ...}
};

// css, gpl, json, tailwind, scss and tokens, in that order.
QStringList ExportFormatNames();
std::optional<TExportFormat> ExportFormatNamed(QStringView name);

// The saved colours, or the history where none are saved; a colour without
// a name (every one in the history, a saved one mended by hand) goes under
// its nearest CSS name, which needs ColorNames built.
std::vector<TNamedColor> ColorsToExport(const std::vector<TNamedColor>& saved,
                                        const std::vector<TNamedColor>& history);

// A name as a CSS custom property takes it after its "--", with no escape
// needed: lower case, a '-' for each run of characters other than letters,
// digits, marks, '-' and '_', none at either end, and "colour" for a name
// with nothing left.
QString CssPropertyName(const QString& name);

// A name as an SCSS variable takes it after its "$": CssPropertyName's, with
// "colour-" before one that would start with a digit.
QString ScssVariableName(const QString& name);

QString ExportText(const std::vector<TNamedColor>& colors, TExportFormat format);

// A scale under one name, its steps under the name and the step:
//   css       ":root {" then "  --brand-50: #eff6ff;" a line, then "}"
//   tailwind  "@theme {" then "  --color-brand-50: oklch(0.97 0.014 254.6);"
//   scss      "$brand: (" then "  50: #eff6ff," a line, then ");"
//   tokens    {"brand": {"50": {"$type": "color", "$value": "#eff6ff"}, ...}}
//   gpl, json the colours named "brand-50", "brand-100", ...
// The name is made an identifier of the format as for the saved colours.
QString ScaleExportText(const QString& name, const TScale& scale, TExportFormat format);
