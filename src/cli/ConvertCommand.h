#pragma once

// The command line's conversion, `tintora --to FORMAT COLOUR...`, kept apart
// from main so that it runs and is tested without a display.

#include <QStringList>
#include <QStringView>
#include <QTextStream>

// Writes each of `colours`, read as CSS, to `out` in `format` (one of
// CssFormatNames(): hex, rgb, hsl, hwb, lab, lch, oklab, oklch, p3, name),
// one a line, in the order given. A colour that cannot be read gives one
// line on `errors` naming it and the reason, and the others are still
// written. A colour brought into sRGB by gamut mapping, or whose alpha was
// dropped, is written all the same, with a note on `errors`. An unknown
// format is one line on `errors` and nothing on `out`.
// Returns 0 when every colour was written, 2 otherwise, the exit status of
// a command-line program. Builds ColorNames if it is not built yet.
int ConvertCssColors(QStringView format, const QStringList& colours, QTextStream& out,
                     QTextStream& errors);
