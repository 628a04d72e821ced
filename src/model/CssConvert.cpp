/*
 * Converts a list of colour texts to one CSS format for the command line. Results go to out, one
 * line per readable colour, while errors and notes go to the other stream, so the output can be
 * piped on.
 */
#include "CssConvert.h"

#include "ColorNameUnit.h"
#include "CssColor.h"
#include "CssColorText.h"

using namespace Qt::StringLiterals;

namespace {

// The colour as the user typed it, fit for one line of a terminal: control
// characters (a pasted line break) shown as '?', a long text cut short.
QString Quoted(const QString& text) {
    constexpr qsizetype Shown = 60;
    // Only text over 60 UTF-16 units is cut, and the ellipsis comes on top of the 60.
    QString shown = text.size() > Shown ? text.first(Shown) + u"…"_s : text;
    for (QChar& c : shown) {
        if (c.category() == QChar::Other_Control)
            c = u'?';
    }
    return u'"' + shown + u'"';
}

} // namespace

int ConvertCssColors(QStringView format, const QStringList& colours, QTextStream& out,
                     QTextStream& errors) {
    const std::optional<TCssFormat> target = CssFormatNamed(format);
    if (!target) {
        errors << u"tintora: unknown format "_s << Quoted(format.toString()) << u"; use one of "_s
               << CssFormatNames().join(u", "_s) << Qt::endl;
        // An unknown format ends the call before any colour is read.
        return 2;
    }
    if (!ColorNames)
        ColorNameUnit::Initialize();
    int status = 0;
    for (const QString& text : colours) {
        const TCssReading reading = ReadCssColor(text);
        if (!reading.Ok()) {
            errors << u"tintora: cannot read "_s << Quoted(text) << u": "_s << reading.Error
                   << Qt::endl;
            // One unreadable colour sets the final status, yet the rest are still converted.
            status = 2;
            continue;
        }
        out << CssColorText(reading.Color.Color, *target) << Qt::endl;
        // Notes leave the status at 0, since a result was written.
        if (reading.Color.GamutMapped)
            errors << u"tintora: note: "_s << Quoted(text)
                   << u" lies outside sRGB and was gamut-mapped into it"_s << Qt::endl;
        if (reading.Color.AlphaDropped)
            errors << u"tintora: note: "_s << Quoted(text)
                   << u" is partly transparent; its alpha was dropped"_s << Qt::endl;
    }
    return status;
}
