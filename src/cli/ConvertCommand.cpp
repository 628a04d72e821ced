#include "cli/ConvertCommand.h"

#include "model/ColorNameUnit.h"
#include "model/CssColor.h"
#include "model/CssColorText.h"
#include "model/TerminalLine.h"

using namespace Qt::StringLiterals;

namespace {

// The colour as the user typed it, a long text cut short; the error line
// shows its control characters (a pasted line break) escaped.
QString Quoted(const QString& text) {
    constexpr qsizetype Shown = 60;
    return u'"' + (text.size() > Shown ? text.first(Shown) + u"…"_s : text) + u'"';
}

void WriteError(QTextStream& errors, const QString& message) {
    errors << u"tintora: "_s << OneTerminalLine(message) << Qt::endl;
}

} // namespace

int ConvertCssColors(QStringView format, const QStringList& colours, QTextStream& out,
                     QTextStream& errors) {
    const std::optional<TCssFormat> target = CssFormatNamed(format);
    if (!target) {
        WriteError(errors, u"unknown format "_s + Quoted(format.toString()) + u"; use one of "_s +
                               CssFormatNames().join(u", "_s));
        return 2;
    }
    if (!ColorNames)
        ColorNameUnit::Initialize();
    int status = 0;
    for (const QString& text : colours) {
        const TCssReading reading = ReadCssColor(text);
        if (!reading.Ok()) {
            WriteError(errors, u"cannot read "_s + Quoted(text) + u": "_s + reading.Error);
            status = 2;
            continue;
        }
        out << CssColorText(reading.Color.Color, *target) << Qt::endl;
        if (reading.Color.GamutMapped)
            WriteError(errors, u"note: "_s + Quoted(text) +
                                   u" lies outside sRGB and was gamut-mapped into it"_s);
        if (reading.Color.AlphaDropped)
            WriteError(errors, u"note: "_s + Quoted(text) +
                                   u" is partly transparent; its alpha was dropped"_s);
    }
    return status;
}
