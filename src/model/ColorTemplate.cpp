/*
 * Turns a text with placeholders into a colour's text, and says why a text is no template.
 * Checking and filling share Walk, which copies literal text and asks Value for each placeholder.
 * A null colour asks only whether a name is a placeholder, and no refusal depends on the colour,
 * so a text that passes TemplateError is filled to its end by FillTemplate.
 */
#include "model/ColorTemplate.h"

#include "model/CssColorText.h"

#include <QRegularExpression>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The pattern in Value lets two digits through, so {r1:11} matches it and is refused by this
// limit.
constexpr int MostDecimals = 10;

struct TForm {
    const char16_t* Name;
    TCssFormat Format;
    const char16_t* Values; // the letters of its values, in order
};

constexpr TForm Forms[] = {
    {u"rgb", TCssFormat::Rgb, u"rgb"},     {u"hsl", TCssFormat::Hsl, u"hsl"},
    {u"hwb", TCssFormat::Hwb, u"hwb"},     {u"lab", TCssFormat::Lab, u"lab"},
    {u"lch", TCssFormat::Lch, u"lch"},     {u"oklab", TCssFormat::Oklab, u"lab"},
    {u"oklch", TCssFormat::Oklch, u"lch"}, {u"p3", TCssFormat::DisplayP3, u"rgb"},
};

// The value a placeholder names, or none for a name that is no
// placeholder; with no colour, only whether it is one.
std::optional<QString> Value(QStringView name, const TRgb* color) {
    const TRgb none{};
    const TRgb& c = color ? *color : none;
    // {r} gives the level itself. {r1} gives it divided by 255 with 3 decimals, and {r1:0} with
    // none: a level of 51 gives 51, 0.200 and 0.
    static const QRegularExpression channel(uR"(^([rgb])(?:1(?::(\d{1,2}))?)?$)"_s);
    const QRegularExpressionMatch match = channel.match(name.toString());
    if (match.hasMatch()) {
        const QChar which = match.captured(1).front();
        const int level = which == u'r' ? c.Red : which == u'g' ? c.Green : c.Blue;
        if (match.capturedLength(0) == 1)
            return QString::number(level);
        const int decimals = match.capturedLength(2) ? match.captured(2).toInt() : 3;
        if (decimals > MostDecimals)
            return std::nullopt;
        return QString::number(level / 255.0, 'f', decimals);
    }
    if (name == u"hex" || name == u"HEX") {
        const QString digits = CodeOf(c).mid(1);
        return name == u"hex" ? digits.toLower() : digits.toUpper();
    }
    const qsizetype dot = name.indexOf(u'.');
    // Exactly one letter must follow the dot, so {lab.} and {lab.ab} are refused before the forms
    // are searched.
    if (dot < 0 || name.size() != dot + 2)
        return std::nullopt;
    for (const TForm& form : Forms) {
        if (name.left(dot) != QStringView(form.Name))
            continue;
        const qsizetype index = QStringView(form.Values).indexOf(name.back());
        if (index < 0)
            return std::nullopt;
        // Empty but present: the name is a placeholder, and no colour was given to convert.
        if (!color)
            return QString();
        // "oklch(0.588 0.1 246)", "color(display-p3 0.332 0.504 0.69)".
        QString text = CssColorText(c, form.Format);
        text = text.mid(text.indexOf(u'(') + 1);
        text.chop(1);
        QStringList values = text.split(u' ', Qt::SkipEmptyParts);
        // The colour space's name comes first in this form and would shift the values by one.
        if (form.Format == TCssFormat::DisplayP3)
            values.removeFirst();
        return values.value(index);
    }
    return std::nullopt;
}

// Walks text, giving each literal piece and each placeholder's value to
// out; the error where it is no template.
QString Walk(const QString& text, const TRgb* color, QString* out) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Doubled braces go first, or "{{" would open a placeholder: "{{r}}" comes out as "{r}".
        if ((c == u'{' || c == u'}') && i + 1 < text.size() && text[i + 1] == c) {
            out->append(c);
            ++i;
            continue;
        }
        if (c == u'}')
            return u"a '}' without its '{' (write \"}}\" for one)"_s;
        if (c != u'{') {
            out->append(c);
            continue;
        }
        const qsizetype end = text.indexOf(u'}', i + 1);
        if (end < 0)
            return u"a '{' without its '}' (write \"{{\" for one)"_s;
        const QStringView name = QStringView(text).mid(i + 1, end - i - 1);
        const std::optional<QString> value = Value(name, color);
        if (!value)
            return u"unknown placeholder {%1}"_s.arg(name.left(40));
        out->append(*value);
        i = end;
    }
    return {};
}

} // namespace

QString TemplateError(const QString& text) {
    QString ignored;
    return Walk(text, nullptr, &ignored);
}

QString FillTemplate(const QString& text, TRgb color) {
    // An error from Walk is dropped here, and the result then ends where the walk stopped, which
    // is why text must have passed TemplateError.
    QString out;
    Walk(text, &color, &out);
    return out;
}

const std::vector<TColorTemplate>& BuiltInTemplates() {
    static const std::vector<TColorTemplate> templates = {
        {u"android"_s, u"#FF{HEX}"_s},
        {u"swiftui"_s, u"Color(red: {r1:3}, green: {g1:3}, blue: {b1:3})"_s},
        {u"flutter"_s, u"Color(0xFF{HEX})"_s},
    };
    return templates;
}
