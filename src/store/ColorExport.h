#pragma once

// The remembered colours as a web author or a drawing program takes them in:
// CSS custom properties, a GIMP palette (which Inkscape reads too) or JSON.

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
};

// css, gpl and json, in that order.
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

QString ExportText(const std::vector<TNamedColor>& colors, TExportFormat format);
