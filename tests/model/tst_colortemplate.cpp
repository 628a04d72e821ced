// Output formats of the user's own: each placeholder filled in, the three
// built in as their platforms write a colour, and a template with an
// unknown placeholder refused with its name.

#include "model/ColorTemplate.h"
#include "model/CssColorText.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Asks TemplateError about a template and FillTemplate for its text in one sample colour, 59 130
// 246, kept here for the tests to share. Each slot ending in _data lays out rows, and Qt Test runs
// the slot of the same name once per row. A text meant to work is mostly first shown to give no
// error and then filled; a text meant to fail goes to TemplateError alone. The values of the CSS
// forms are held against CssColorText, so the two cannot drift apart unnoticed.
constexpr TRgb Blue{0x3b, 0x82, 0xf6};
} // namespace

class TestColorTemplate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fills_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("filled");
        QTest::newRow("8-bit channels") << u"{r},{g},{b}"_s << u"59,130,246"_s;
        // 59/255 is 0.2314, which no decimals round to 0; 130/255 with one gives 0.5. Without a
        // count, {r1} takes three decimals: 0.231.
        QTest::newRow("0 to 1, decimals given")
            << u"{r1:0} {g1:1} {b1:10} {r1}"_s << u"0 0.5 0.9647058824 0.231"_s;
        QTest::newRow("hex digits") << u"#{hex} 0x{HEX}"_s << u"#3b82f6 0x3B82F6"_s;
        // Read from the left: "{{" gives "{", "{r}" gives 59, "}}" gives "}", and the last "}}"
        // another "}".
        QTest::newRow("braces themselves") << u"{{{r}}} }}"_s << u"{59} }"_s;
        QTest::newRow("no placeholder") << u"plain"_s << u"plain"_s;
        QTest::newRow("oklch values") << u"{oklch.l} {oklch.c} {oklch.h}"_s << u"0.622 0.188 260"_s;
        QTest::newRow("display-p3 values") << u"{p3.r} {p3.g} {p3.b}"_s << u"0.305 0.503 0.934"_s;
        // The percent sign belongs to the value, so a template must not add its own.
        QTest::newRow("hsl values") << u"{hsl.h}/{hsl.s}/{hsl.l}"_s << u"217/91%/59.7%"_s;
    }
    void fills() {
        QFETCH(QString, text);
        QFETCH(QString, filled);
        QCOMPARE(TemplateError(text), QString());
        QCOMPARE(FillTemplate(text, Blue), filled);
    }

    // Each CSS form's values are those of the form's own text.
    void formValuesAreTheFormsText_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<TCssFormat>("format");
        // One letter per channel, kept apart from the form's name because they differ for oklab,
        // whose channels are l, a and b.
        QTest::addColumn<QString>("letters");
        QTest::newRow("rgb") << u"rgb"_s << TCssFormat::Rgb << u"rgb"_s;
        QTest::newRow("hwb") << u"hwb"_s << TCssFormat::Hwb << u"hwb"_s;
        QTest::newRow("lab") << u"lab"_s << TCssFormat::Lab << u"lab"_s;
        QTest::newRow("lch") << u"lch"_s << TCssFormat::Lch << u"lch"_s;
        QTest::newRow("oklab") << u"oklab"_s << TCssFormat::Oklab << u"lab"_s;
    }
    void formValuesAreTheFormsText() {
        QFETCH(QString, form);
        QFETCH(TCssFormat, format);
        QFETCH(QString, letters);
        QString text = form + u'(';
        // For lab this builds "lab({lab.l} {lab.a} {lab.b})".
        for (const QChar letter : letters)
            text += u'{' + form + u'.' + letter + u"} "_s;
        // Drops the space after the last placeholder, which CssColorText does not write before its
        // ')'.
        text.chop(1);
        text += u')';
        for (const TRgb color : {Blue, TRgb{0, 0, 0}, TRgb{255, 255, 255}, TRgb{70, 130, 180}})
            QCOMPARE(FillTemplate(text, color), CssColorText(color, format));
    }

    void builtIn() {
        QStringList filled;
        for (const TColorTemplate& format : BuiltInTemplates()) {
            QCOMPARE(TemplateError(format.Text), QString());
            filled << format.Name + u": "_s + FillTemplate(format.Text, Blue);
        }
        // Comparing the whole list also fixes the number of built-in formats and their order.
        QCOMPARE(filled, (QStringList{u"android: #FF3B82F6"_s,
                                      u"swiftui: Color(red: 0.231, green: 0.510, blue: 0.965)"_s,
                                      u"flutter: Color(0xFF3B82F6)"_s}));
    }

    void refused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("an unknown name")
            << u"rgba({r}, {g}, {b}, {alpha})"_s << u"unknown placeholder {alpha}"_s;
        // One past the ten decimals that the filled rows show to be accepted.
        QTest::newRow("too many decimals") << u"{r1:11}"_s << u"unknown placeholder {r1:11}"_s;
        QTest::newRow("a form's unknown value")
            << u"{oklch.x}"_s << u"unknown placeholder {oklch.x}"_s;
        QTest::newRow("an unknown form") << u"{cmyk.c}"_s << u"unknown placeholder {cmyk.c}"_s;
        QTest::newRow("empty braces") << u"{}"_s << u"unknown placeholder {}"_s;
        QTest::newRow("a '{' alone")
            << u"{r"_s << u"a '{' without its '}' (write \"{{\" for one)"_s;
        QTest::newRow("a '}' alone")
            << u"r}"_s << u"a '}' without its '{' (write \"}}\" for one)"_s;
    }
    void refused() {
        QFETCH(QString, text);
        QFETCH(QString, error);
        QCOMPARE(TemplateError(text), error);
    }
};

// No application object is made, so nothing here may need an event loop.
QTEST_APPLESS_MAIN(TestColorTemplate)
#include "tst_colortemplate.moc"
