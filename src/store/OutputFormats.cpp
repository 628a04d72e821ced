/*
 * Builds the list of output formats from settings lines, starting with the built-in templates,
 * which valid user lines replace or extend. A line that fails a check goes to a second list with
 * its reason, and reading continues. Lookups search either list by lowercased name.
 */
#include "store/OutputFormats.h"

#include "model/CssColorText.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

// The result points into Formats, so it is valid only until that vector changes or goes.
const TColorTemplate* TOutputFormats::Named(const QString& name) const {
    for (const TColorTemplate& format : Formats)
        if (format.Name == name.toLower())
            return &format;
    return nullptr;
}

const TRefusedFormat* TOutputFormats::RefusedNamed(const QString& name) const {
    for (const TRefusedFormat& refused : Refused)
        if (refused.Name == name.toLower())
            return &refused;
    return nullptr;
}

TOutputFormats OutputFormatsOf(const QStringList& lines) {
    TOutputFormats formats{BuiltInTemplates(), {}};
    // The name ends at the first '=': "format.Kotlin = a=b" gives "kotlin" and " a=b", leading
    // space kept.
    static const QRegularExpression key(uR"(^\s*format\.([^=]*?)\s*=(.*)$)"_s);
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = key.match(line);
        if (!match.hasMatch())
            continue;
        const QString name = match.captured(1).toLower();
        QString text = match.captured(2);
        if (text.endsWith(u'\r'))
            text.chop(1);
        static const QRegularExpression valid(uR"(^[a-z0-9_-]{1,40}$)"_s);
        QString problem;
        if (!valid.match(name).hasMatch())
            problem = u"a format's name is 1 to 40 letters, digits, '-' and '_'"_s;
        else if (CssFormatNamed(name))
            problem = u"%1 is a CSS form's name"_s.arg(name);
        else if (text.trimmed().isEmpty())
            problem = u"no template"_s;
        else
            problem = TemplateError(text);
        if (!problem.isEmpty()) {
            formats.Refused.push_back({name.left(40), problem});
            continue;
        }
        // The last valid line for a name wins and moves to the end; a refused line leaves the
        // earlier format.
        std::erase_if(formats.Formats,
                      [&name](const TColorTemplate& format) { return format.Name == name; });
        formats.Formats.push_back({name, text});
    }
    return formats;
}

TOutputFormats LoadOutputFormats(const QString& path) {
    // Where the reading gives no value, the built-in formats remain.
    return OutputFormatsOf(ReadSettingsLines(path).value_or(QStringList()));
}
