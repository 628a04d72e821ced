#pragma once

// The command line's conversion, `tintora --to FORMAT COLOUR...`, kept apart
// from main so that it runs and is tested without a display.

#include "cli/CommandOutput.h"
#include "store/OutputFormats.h"

#include <QStringList>
#include <QStringView>
#include <QTextStream>

#include <optional>

// Prints each of `colours`, read as CSS, in `format` (one of
// CssFormatNames(): hex, rgb, hsl, hwb, lab, lch, oklab, oklch, p3, name),
// one a line, in the order given. A colour that cannot be read gives one
// error line naming it and the reason, and the others are still printed.
// A colour brought into sRGB by gamut mapping, or whose alpha was dropped,
// is printed all the same, with a note. An unknown format is one error line
// and nothing printed.
// Returns Exit::Done when every colour was printed, Exit::Error
// otherwise. Builds ColorNames if it is not built yet.
int ConvertCssColors(QStringView format, const QStringList& colours, TCommandOutput& output);
// The same in an output format of formats (store/OutputFormats.h) named
// format, a refused one an error line naming its problem; none, and
// nothing printed, where formats has none of that name.
std::optional<int> ConvertToOutputFormat(const QString& format, const QStringList& colours,
                                         const TOutputFormats& formats, TCommandOutput& output);
// The same onto two streams of the caller's: out for the colours, errors
// for the lines on standard error.
int ConvertCssColors(QStringView format, const QStringList& colours, QTextStream& out,
                     QTextStream& errors);
