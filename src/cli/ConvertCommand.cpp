#include "cli/ConvertCommand.h"

#include "model/ColorNameUnit.h"
#include "model/CssColor.h"
#include "model/CssColorText.h"

using namespace Qt::StringLiterals;

namespace {

// The colour as the user typed it, a long text cut short; the error line
// shows its control characters (a pasted line break) escaped.
QString Quoted(const QString& text) {
    constexpr qsizetype Shown = 60;
    return u'"' + (text.size() > Shown ? text.first(Shown) + u"…"_s : text) + u'"';
}

} // namespace

int ConvertCssColors(QStringView format, const QStringList& colours, TCommandOutput& output) {
    const std::optional<TCssFormat> target = CssFormatNamed(format);
    if (!target)
        return output.Error(u"unknown format "_s + Quoted(format.toString()) + u"; use one of "_s +
                            CssFormatNames().join(u", "_s));
    if (!ColorNames)
        ColorNameUnit::Initialize();
    int status = Exit::Done;
    for (const QString& text : colours) {
        const TCssReading reading = ReadCssColor(text);
        if (!reading.Ok()) {
            status = output.Error(u"cannot read "_s + Quoted(text) + u": "_s + reading.Error);
            continue;
        }
        output.PrintLine(CssColorText(reading.Color.Color, *target));
        if (reading.Color.GamutMapped)
            output.Note(Quoted(text) + u" lies outside sRGB and was gamut-mapped into it"_s);
        if (reading.Color.AlphaDropped)
            output.Note(Quoted(text) + u" is partly transparent; its alpha was dropped"_s);
    }
    return status;
}

int ConvertCssColors(QStringView format, const QStringList& colours, QTextStream& out,
                     QTextStream& errors) {
    TCommandOutput output(out, errors);
    return ConvertCssColors(format, colours, output);
}
