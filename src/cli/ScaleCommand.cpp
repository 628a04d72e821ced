/*
 * Settles the export format first, then computes the scale and prints it either as plain lines or
 * as one export text.
 */
#include "cli/ScaleCommand.h"

#include "model/ColorNameUnit.h"
#include "model/ColorReport.h"
#include "model/LightnessScale.h"
#include "store/ColorExport.h"

using namespace Qt::StringLiterals;

int RunScaleCommand(TRgb color, const std::optional<QString>& name,
                    const std::optional<QString>& format, TCommandOutput& output) {
    // Stays empty when no format was asked for, which later selects the plain lines; an unknown
    // format has returned by then.
    std::optional<TExportFormat> exported;
    if (format) {
        exported = ExportFormatNamed(*format);
        if (!exported)
            return output.Error(u"unknown export format \"%1\"; use one of %2"_s.arg(
                format->left(60), ExportFormatNames().join(u", "_s)));
    }
    const TScale scale = LightnessScale(color);
    if (!exported) {
        for (const TScaleStep& step : scale)
            output.PrintLine(ScaleStepLine(step));
        return Exit::Done;
    }
    // A given name is used as it is, so ColorNames is needed only when none was given.
    const QString named = name ? *name : ColorNames->Strings(NearestNamedColor(color).Index);
    output.Print(ScaleExportText(named, scale, *exported));
    return Exit::Done;
}
