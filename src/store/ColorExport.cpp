/*
 * Turns a list of named colours, or a lightness scale, into the text of one of six formats.
 * ExportText picks a writer for the format; the CSS, Tailwind, SCSS and token writers first pass
 * the names through UniqueNames, while the palette and JSON writers keep them as names.
 * ScaleExportText builds its own names from the scale's name and the steps, then shares the same
 * block and token helpers or goes back to ExportText. Names and colours travel as parallel lists,
 * matched by index.
 */
#include "store/ColorExport.h"

#include "model/ColorNameUnit.h"
#include "model/ColorReport.h"
#include "model/CssColorText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <string>

using namespace Qt::StringLiterals;

namespace {

QString LowerCode(TRgb color) {
    return CodeOf(color).toLower();
}

// Letters, digits, '-' and '_' as CSS takes them in an identifier without
// an escape (after "--" a digit may come first). CSS would take any other
// character beyond ASCII too, but a dash or a symbol there only looks like a
// separator, so it is made one.
bool IsNameCharacter(char32_t c) {
    // Capitals are not listed, so the name must be in lower case before it comes here; a capital
    // would count as a separator.
    if (c < 0x80)
        return (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') || c == U'-' || c == U'_';
    return QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

// A palette's line ends its entry, so a name from elsewhere must be one line.
QString NameOrCode(const TNamedColor& color) {
    const QString name = CleanColorName(color.Name);
    // A name of nothing but spaces or control characters is empty once cleaned, and the entry then
    // shows the colour's code.
    return name.isEmpty() ? CodeOf(color.Color) : name;
}

// Each colour's name made an identifier by `identifier`, a second colour of
// the same identifier told apart by "-2", "-3", ...
QStringList UniqueNames(const std::vector<TNamedColor>& colors,
                        QString (*identifier)(const QString&)) {
    QStringList names;
    QSet<QString> taken;
    for (const TNamedColor& color : colors) {
        const QString base = identifier(color.Name);
        QString name = base;
        // The numbered name is checked as well, as it may be taken by a colour really called that:
        // "Sky", "sky" and "Sky 2" become "sky", "sky-2" and "sky-2-2".
        for (int n = 2; taken.contains(name); ++n)
            name = base + u'-' + QString::number(n);
        taken.insert(name);
        names.append(name);
    }
    // One name for each colour, in the same order: the callers pair names and colours by index.
    return names;
}

QString OklchText(TRgb color) {
    return CssColorText(color, TCssFormat::Oklch);
}

// A block of custom properties: "--" + prefix + name + ": " + value.
QString PropertiesText(const QString& opening, const QString& prefix, const QStringList& names,
                       const std::vector<TRgb>& colors, QString (*value)(TRgb)) {
    QString text = opening + u" {\n"_s;
    // Runs over names, so colors must have at least as many entries.
    for (qsizetype i = 0; i < names.size(); ++i)
        text += u"  --%1%2: %3;\n"_s.arg(prefix, names[i], value(colors[std::size_t(i)]));
    return text + u"}\n"_s;
}

std::vector<TRgb> ColorsOf(const std::vector<TNamedColor>& colors) {
    std::vector<TRgb> rgbs;
    for (const TNamedColor& color : colors)
        rgbs.push_back(color.Color);
    return rgbs;
}

QString CssText(const std::vector<TNamedColor>& colors) {
    return PropertiesText(u":root"_s, {}, UniqueNames(colors, CssPropertyName), ColorsOf(colors),
                          LowerCode);
}

QString TailwindText(const std::vector<TNamedColor>& colors) {
    return PropertiesText(u"@theme"_s, u"color-"_s, UniqueNames(colors, CssPropertyName),
                          ColorsOf(colors), OklchText);
}

QString ScssText(const std::vector<TNamedColor>& colors) {
    const QStringList names = UniqueNames(colors, ScssVariableName);
    QString text;
    for (qsizetype i = 0; i < names.size(); ++i)
        text += u"$%1: %2;\n"_s.arg(names[i], LowerCode(colors[std::size_t(i)].Color));
    return text;
}

// A JSON string, escaped as JSON has it.
QString JsonString(const QString& text) {
    // A JSON document holds an array or an object at its top, not a bare string, so the text is
    // wrapped in an array and the two one-byte brackets are cut off again: ["sky"] leaves "sky"
    // with its quotes.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// Design tokens by hand rather than through QJsonObject, which would sort
// the steps as texts ("100" before "50") and the saved colours by name.
QString TokenLines(const QStringList& names, const std::vector<TRgb>& colors,
                   const QString& indent) {
    QString text;
    // The comma follows each line but the last, since JSON allows none before a closing brace.
    for (qsizetype i = 0; i < names.size(); ++i)
        text += u"%1%2: {\"$type\": \"color\", \"$value\": \"%3\"}%4\n"_s.arg(
            indent, JsonString(names[i]), LowerCode(colors[std::size_t(i)]),
            i + 1 < names.size() ? u","_s : QString());
    return text;
}

QString TokensText(const std::vector<TNamedColor>& colors) {
    return u"{\n"_s + TokenLines(UniqueNames(colors, CssPropertyName), ColorsOf(colors), u"  "_s) +
           u"}\n"_s;
}

QString GplText(const std::vector<TNamedColor>& colors) {
    QString text = u"GIMP Palette\nName: Tintora\nColumns: 0\n#\n"_s;
    // The numbers are padded to three places, 70 becoming " 70", so that the columns line up. The
    // name is filled in last: a "%1" inside it would otherwise be replaced by the next arg.
    for (const TNamedColor& color : colors)
        text += u"%1 %2 %3\t%4\n"_s.arg(color.Color.Red, 3)
                    .arg(color.Color.Green, 3)
                    .arg(color.Color.Blue, 3)
                    .arg(NameOrCode(color));
    return text;
}

QString JsonText(const std::vector<TNamedColor>& colors) {
    QJsonArray array;
    // The name goes in as it stands, repeats included, and QJsonDocument does the escaping.
    for (const TNamedColor& color : colors)
        array.append(QJsonObject{{u"name"_s, color.Name}, {u"hex"_s, LowerCode(color.Color)}});
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

} // namespace

QStringList ExportFormatNames() {
    // The order must be that of TExportFormat, because ExportFormatNamed casts the index found
    // here straight to the enum.
    return {u"css"_s, u"gpl"_s, u"json"_s, u"tailwind"_s, u"scss"_s, u"tokens"_s};
}

std::optional<TExportFormat> ExportFormatNamed(QStringView name) {
    const qsizetype index = ExportFormatNames().indexOf(name.toString().toLower());
    if (index < 0)
        return std::nullopt;
    return TExportFormat(index);
}

std::vector<TNamedColor> ColorsToExport(const std::vector<TNamedColor>& saved,
                                        const std::vector<TNamedColor>& history) {
    // One list or the other, never a mix: a single saved colour is enough to leave the history
    // out. It is a copy, so names filled in below do not reach the caller's lists.
    std::vector<TNamedColor> named = saved.empty() ? history : saved;
    for (TNamedColor& color : named)
        if (color.Name.isEmpty())
            color.Name = ColorNames->Strings(NearestNamedColor(color.Color).Index);
    return named;
}

QString CssPropertyName(const QString& name) {
    std::u32string clean;
    // Goes by whole code points, so that a letter stored as a surrogate pair is judged as one
    // character. "Sky (at dusk)!" gives "sky-at-dusk-" here, and the loop below takes off the last
    // '-'. A '-' of the name's own is kept even after another: "a - b" gives "a--b".
    for (const char32_t c : name.toLower().toUcs4()) {
        if (IsNameCharacter(c))
            clean += c;
        else if (!clean.empty() && clean.back() != U'-')
            clean += U'-';
    }
    // A '-' that only stood for a space at the end says nothing.
    while (!clean.empty() && clean.back() == U'-')
        clean.pop_back();
    // A separator is not added while clean is empty, so a '-' at the start can only be the name's
    // own; "--x" gives "x". A name such as "***" has left nothing at all, and falls back to the
    // fixed word.
    const std::size_t start = clean.find_first_not_of(U'-');
    if (start == std::u32string::npos)
        return u"colour"_s;
    return QString::fromUcs4(clean.data() + start, qsizetype(clean.size() - start));
}

QString ExportText(const std::vector<TNamedColor>& colors, TExportFormat format) {
    switch (format) {
    case TExportFormat::Css: return CssText(colors);
    case TExportFormat::Gpl: return GplText(colors);
    case TExportFormat::Json: return JsonText(colors);
    case TExportFormat::Tailwind: return TailwindText(colors);
    case TExportFormat::Scss: return ScssText(colors);
    case TExportFormat::Tokens: return TokensText(colors);
    }
    return {};
}

QString ScssVariableName(const QString& name) {
    const QString clean = CssPropertyName(name);
    // front() needs a text that is not empty, which CssPropertyName's fallback word ensures. "500
    // Nights" becomes "colour-500-nights".
    return clean.front().isDigit() ? u"colour-"_s + clean : clean;
}

QString ScaleExportText(const QString& name, const TScale& scale, TExportFormat format) {
    // Three lists in step with one another: for "Sky Blue" the first step has its colour, "50" in
    // steps and "sky-blue-50" in names. Nothing tells equal names apart here, so the steps must
    // have different numbers.
    std::vector<TRgb> colors;
    QStringList steps;
    for (const TScaleStep& step : scale) {
        colors.push_back(step.Color);
        steps.append(QString::number(step.Name));
    }
    const QString css = CssPropertyName(name);
    QStringList names;
    for (const QString& step : steps)
        names.append(css + u'-' + step);
    switch (format) {
    case TExportFormat::Css: return PropertiesText(u":root"_s, {}, names, colors, LowerCode);
    case TExportFormat::Tailwind:
        return PropertiesText(u"@theme"_s, u"color-"_s, names, colors, OklchText);
    // The map's variable may gain the "colour-" prefix, while its keys are the bare step numbers.
    case TExportFormat::Scss: {
        QString text = u"$%1: (\n"_s.arg(ScssVariableName(name));
        for (qsizetype i = 0; i < steps.size(); ++i)
            text += u"  %1: %2,\n"_s.arg(steps[i], LowerCode(colors[std::size_t(i)]));
        return text + u");\n"_s;
    }
    // The steps are nested in an object under the scale's name, so their keys are the bare
    // numbers, indented two spaces deeper than the name.
    case TExportFormat::Tokens:
        return u"{\n  %1: {\n"_s.arg(JsonString(css)) + TokenLines(steps, colors, u"    "_s) +
               u"  }\n}\n"_s;
    // These two have no form of their own for a scale, so its steps go out as ordinary colours
    // with names such as "sky-blue-50".
    case TExportFormat::Gpl:
    case TExportFormat::Json: {
        std::vector<TNamedColor> named;
        for (qsizetype i = 0; i < names.size(); ++i)
            named.push_back({colors[std::size_t(i)], names[i]});
        return ExportText(named, format);
    }
    }
    return {};
}
