/*
 * Reads CSS colours and prints each in a chosen format. Both public ways in, for a CSS format and
 * for a template of the settings file, settle the format first and then share Convert, passing it
 * a function that turns one colour into text. An unusable format therefore prints no colour at
 * all, while a bad colour costs only its own line.
 */
#include "cli/ConvertCommand.h"

#include "model/ColorNameUnit.h"
#include "model/CssColor.h"
#include "model/CssColorText.h"

using namespace Qt::StringLiterals;

namespace {

// The colour as the user typed it, a long text cut short; the error line
// shows its control characters (a pasted line break) escaped.
QString Quoted(const QString& text) {
    // A text of 61 characters is shown as its first 60 and an ellipsis.
    constexpr qsizetype Shown = 60;
    return u'"' + (text.size() > Shown ? text.first(Shown) + u"…"_s : text) + u'"';
}

// Each colour read and printed as write gives it.
template <typename TWrite>
int Convert(const QStringList& colours, TCommandOutput& output, const TWrite& write) {
    // Built once and only if missing, since RunCommandLine has done it already while other callers
    // may not have.
    if (!ColorNames)
        ColorNameUnit::Initialize();
    // Only a failure assigns to it, so one bad colour among good ones is enough for Exit::Error.
    int status = Exit::Done;
    for (const QString& text : colours) {
        const TCssReading reading = ReadCssColor(text);
        if (!reading.Ok()) {
            status = output.Error(u"cannot read "_s + Quoted(text) + u": "_s + reading.Error);
            continue;
        }
        output.PrintLine(write(reading.Color.Color));
        if (reading.Color.GamutMapped)
            output.Note(Quoted(text) + u" lies outside sRGB and was gamut-mapped into it"_s);
        if (reading.Color.AlphaDropped)
            output.Note(Quoted(text) + u" is partly transparent; its alpha was dropped"_s);
    }
    return status;
}

} // namespace

int ConvertCssColors(QStringView format, const QStringList& colours, TCommandOutput& output) {
    const std::optional<TCssFormat> target = CssFormatNamed(format);
    if (!target)
        return output.Error(u"unknown format "_s + Quoted(format.toString()) + u"; use one of "_s +
                            CssFormatNames().join(u", "_s));
    return Convert(colours, output, [target](TRgb color) { return CssColorText(color, *target); });
}

std::optional<int> ConvertToOutputFormat(const QString& format, const QStringList& colours,
                                         const TOutputFormats& formats, TCommandOutput& output) {
    // Asked before Named(), so that a format with a mistake gets its own problem told and is not
    // taken for an unknown name.
    if (const TRefusedFormat* refused = formats.RefusedNamed(format))
        return output.Error(
            u"format %1 of the settings file: %2"_s.arg(refused->Name, refused->Problem));
    const TColorTemplate* chosen = formats.Named(format);
    if (!chosen)
        return std::nullopt;
    return Convert(colours, output,
                   [chosen](TRgb color) { return FillTemplate(chosen->Text, color); });
}

int ConvertCssColors(QStringView format, const QStringList& colours, QTextStream& out,
                     QTextStream& errors) {
    TCommandOutput output(out, errors);
    return ConvertCssColors(format, colours, output);
}
