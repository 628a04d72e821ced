#pragma once

// `tintora --scale COLOUR [--name NAME] [--export FORMAT]`, once the colour
// is read: the colour's lightness scale (model/LightnessScale.h), with no
// display, for a style sheet's build to take its palette from.

#include "cli/CommandOutput.h"
#include "model/Rgb.h"

#include <QString>

#include <optional>

// Without a format, one line a step, light to dark:
//   500 #3b82f6 3.68:1 5.71:1
// the step, its code and its WCAG 2 ratios as text on white and on black.
// With one (ExportFormatNames(), letter case ignored), the scale written
// in it under name, or the colour's nearest CSS name where none is given
// (which needs ColorNames built). Returns Exit::Done; an unknown format is
// one error line, nothing printed and Exit::Error.
int RunScaleCommand(TRgb color, const std::optional<QString>& name,
                    const std::optional<QString>& format, TCommandOutput& output);
