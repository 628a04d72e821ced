#include "store/ColorExport.h"

#include "model/ColorNameUnit.h"
#include "model/ColorReport.h"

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
    if (c < 0x80)
        return (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') || c == U'-' || c == U'_';
    return QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

// A palette's line ends its entry, so a name from elsewhere must be one line.
QString NameOrCode(const TNamedColor& color) {
    const QString name = CleanColorName(color.Name);
    return name.isEmpty() ? CodeOf(color.Color) : name;
}

QString CssText(const std::vector<TNamedColor>& colors) {
    QString text = u":root {\n"_s;
    QSet<QString> taken;
    for (const TNamedColor& color : colors) {
        const QString base = CssPropertyName(color.Name);
        QString name = base;
        for (int n = 2; taken.contains(name); ++n)
            name = base + u'-' + QString::number(n);
        taken.insert(name);
        text += u"  --%1: %2;\n"_s.arg(name, LowerCode(color.Color));
    }
    return text + u"}\n"_s;
}

QString GplText(const std::vector<TNamedColor>& colors) {
    QString text = u"GIMP Palette\nName: Tintora\nColumns: 0\n#\n"_s;
    for (const TNamedColor& color : colors)
        text += u"%1 %2 %3\t%4\n"_s.arg(color.Color.Red, 3)
                    .arg(color.Color.Green, 3)
                    .arg(color.Color.Blue, 3)
                    .arg(NameOrCode(color));
    return text;
}

QString JsonText(const std::vector<TNamedColor>& colors) {
    QJsonArray array;
    for (const TNamedColor& color : colors)
        array.append(QJsonObject{{u"name"_s, color.Name}, {u"hex"_s, LowerCode(color.Color)}});
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

} // namespace

QStringList ExportFormatNames() {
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
    std::vector<TNamedColor> named = saved.empty() ? history : saved;
    for (TNamedColor& color : named)
        if (color.Name.isEmpty())
            color.Name = ColorNames->Strings(NearestNamedColor(color.Color).Index);
    return named;
}

QString CssPropertyName(const QString& name) {
    std::u32string clean;
    for (const char32_t c : name.toLower().toUcs4()) {
        if (IsNameCharacter(c))
            clean += c;
        else if (!clean.empty() && clean.back() != U'-')
            clean += U'-';
    }
    // A '-' that only stood for a space at the end says nothing.
    while (!clean.empty() && clean.back() == U'-')
        clean.pop_back();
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
    }
    return {};
}
