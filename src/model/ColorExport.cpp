/*
 * Writes named colours as CSS custom properties, a GIMP palette or a JSON array. ColorsToExport
 * chooses the list, ExportFormatNamed turns a typed name into a format, and ExportText hands the
 * list to that format's writer. The writers keep the order of the list.
 */
#include "ColorExport.h"

#include "ColorNameUnit.h"
#include "ColorReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

QString LowerCode(TRgb color) {
    return CodeOf(color).toLower();
}

// CSS takes letters, digits, '-', '_' and every character beyond ASCII in an
// identifier without an escape; after "--" a digit may come first.
bool IsNameCharacter(QChar c) {
    // Upper-case ASCII is missing because CssPropertyName lowers the name first. A no-break space
    // or a zero-width space is beyond ASCII but is turned down.
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' ||
           (c.unicode() >= 0x80 && !c.isSpace() && c.category() != QChar::Other_Control &&
            c.category() != QChar::Other_Format);
}

QString CssText(const std::vector<TNamedColor>& colors) {
    QString text = u":root {\n"_s;
    QSet<QString> taken;
    for (const TNamedColor& color : colors) {
        const QString base = CssPropertyName(color.Name);
        QString name = base;
        // Later duplicates are numbered from 2. The test covers suffixed names too: "Red 2",
        // "Red", "Red" become red-2, red and red-3.
        for (int n = 2; taken.contains(name); ++n)
            name = base + u'-' + QString::number(n);
        taken.insert(name);
        text += u"  --%1: %2;\n"_s.arg(name, LowerCode(color.Color));
    }
    return text + u"}\n"_s;
}

// The name goes in with the last arg, so a "%1" inside it stays as it is. A colour without a name
// shows its code instead.
QString GplText(const std::vector<TNamedColor>& colors) {
    QString text = u"GIMP Palette\nName: Tintora\nColumns: 0\n#\n"_s;
    for (const TNamedColor& color : colors)
        text += u"%1 %2 %3\t%4\n"_s.arg(color.Color.Red, 3)
                    .arg(color.Color.Green, 3)
                    .arg(color.Color.Blue, 3)
                    .arg(color.Name.isEmpty() ? CodeOf(color.Color) : color.Name);
    return text;
}

QString JsonText(const std::vector<TNamedColor>& colors) {
    // QJsonObject sorts its keys, so "hex" is written before "name".
    QJsonArray array;
    for (const TNamedColor& color : colors)
        array.append(QJsonObject{{u"name"_s, color.Name}, {u"hex"_s, LowerCode(color.Color)}});
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

} // namespace

QStringList ExportFormatNames() {
    // ExportFormatNamed casts a position in this list to TExportFormat, so the order has to match
    // the enumerators' values.
    return {u"css"_s, u"gpl"_s, u"json"_s};
}

std::optional<TExportFormat> ExportFormatNamed(QStringView name) {
    const qsizetype index = ExportFormatNames().indexOf(name.toString().toLower());
    if (index < 0)
        return std::nullopt;
    return TExportFormat(index);
}

std::vector<TNamedColor> ColorsToExport(const std::vector<TNamedColor>& saved,
                                        const std::vector<TNamedColor>& history) {
    if (!saved.empty())
        return saved;
    // The history's own names are not used; each colour takes the name of the nearest named one,
    // so neighbours may share a name.
    std::vector<TNamedColor> named;
    for (const TNamedColor& color : history)
        named.push_back({color.Color, ColorNames->Strings(NearestNamedColor(color.Color).Index)});
    return named;
}

QString CssPropertyName(const QString& name) {
    QString clean;
    // A run of other characters becomes a single '-': "Light  Blue!" gives "light-blue-", and the
    // trimming below leaves "light-blue".
    for (const QChar c : name.toLower()) {
        if (IsNameCharacter(c))
            clean += c;
        else if (!clean.endsWith(u'-'))
            clean += u'-';
    }
    // A '-' that only stood for a space at either end says nothing.
    while (clean.startsWith(u'-'))
        clean.remove(0, 1);
    while (clean.endsWith(u'-'))
        clean.chop(1);
    // A name made only of symbols, such as "!!!", has nothing left by now.
    return clean.isEmpty() ? u"colour"_s : clean;
}

QString ExportText(const std::vector<TNamedColor>& colors, TExportFormat format) {
    switch (format) {
    case TExportFormat::Css: return CssText(colors);
    case TExportFormat::Gpl: return GplText(colors);
    case TExportFormat::Json: return JsonText(colors);
    }
    return {};
}
