// The CSS colour module against colorjs.io, the library of CSS Color 4's
// editors: its results for several thousand texts of every form are the
// table in reference/ (scripts/reference/generate.mjs writes it). The rest
// is what no table of colours shows: what is refused and how that is said,
// that every form written reads back, and that no text breaks the reader.

#include "model/ColorNameUnit.h"
#include "model/CssColor.h"
#include "model/CssColorSpaces.h"
#include "model/CssColorText.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Drives ReadCssColor and CssColorText from both sides. Texts from a reference table are
// unescaped, read and compared channel by channel, with some leeway at half-way points; texts that
// must fail are compared by their whole message. The writer is then tested through the reader:
// what it writes must read back as the same colour, and its decimals are cut or counted to show
// that none is wasted. initTestCase sets up ColorNameUnit once, before the other slots run, and
// the slots share no other state.
QString Unescaped(QStringView text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A backslash that ends the text has nothing to escape and stays as it is; the same test
        // keeps the step to the next character below inside the text.
        if (text[i] != u'\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        // Moving on here uses up both characters, so an escaped backslash followed by a t gives a
        // backslash and the letter t, not a tab.
        const QChar c = text[++i];
        // Any other escaped character stands for itself, which is how the backslash is written.
        out += c == u't' ? u'\t' : c == u'n' ? u'\n' : c == u'r' ? u'\r' : c == u'f' ? u'\f' : c;
    }
    return out;
}

// A channel that colorjs.io puts this close to a half-way point may round
// either way in another double arithmetic; any reader is right with either.
bool LevelMatches(int level, double reference) {
    // For a reference of 127.4999999 the fraction is 1e-7 from one half, so 127 and 128 both pass;
    // for 127.4 only 127 does.
    const double fraction = reference - std::floor(reference);
    if (std::abs(fraction - 0.5) < 1e-6)
        return level == int(std::floor(reference)) || level == int(std::ceil(reference));
    // How lround treats an exact half does not matter here, as the branch above has taken those.
    return level == int(std::lround(reference));
}

// The hex text serves both failure messages and comparisons. It is the short form where that is
// exact, so expected values must be written as #f00 and not #ff0000.
QString Text(TRgb color) {
    return CssColorText(color, TCssFormat::Hex);
}

} // namespace

class TestCssColors : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot by its name, once, ahead of the first test and its data.
    void initTestCase() { ColorNameUnit::Initialize(); }

    void matchesColorJs_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<double>("red");
        QTest::addColumn<double>("green");
        QTest::addColumn<double>("blue");
        QTest::addColumn<bool>("mapped");
        QTest::addColumn<bool>("alphaDropped");
        // The path is relative to where Qt Test looks for test data, not to the directory the test
        // is started from.
        QFile table(QFINDTESTDATA("../reference/css-colours.tsv"));
        QVERIFY2(table.open(QIODevice::ReadOnly | QIODevice::Text), "reference table missing");
        int row = 0;
        while (!table.atEnd()) {
            // Takes off the newline and nothing else: trimming would also eat white space at the
            // start of a colour text, which is part of the case. The last line needs its newline
            // too, or its final flag would be cut off.
            const QString line = QString::fromUtf8(table.readLine()).chopped(1);
            // The first line names the columns; a hex colour may start any other.
            if (++row == 1)
                continue;
            // Splitting at tabs works because a tab within a colour text is escaped in the table;
            // Unescaped may therefore run only after the split.
            const QStringList fields = line.split(u'\t');
            QCOMPARE(fields.size(), 7);
            const QString text = Unescaped(fields[0]);
            // The row's number counts the heading line, so it is the line to look for in the
            // table. Its name keeps the escaped text, which leaves control characters out of the
            // log. A "=" in the second column says that the reference was computed from the very
            // same text.
            QTest::addRow("row %d: %s", row, qPrintable(fields[0]))
                << text << (fields[1] == u"=" ? text : Unescaped(fields[1])) << fields[2].toDouble()
                << fields[3].toDouble() << fields[4].toDouble() << (fields[5] == u"1")
                << (fields[6] == u"1");
        }
        // A table cut short would otherwise pass with the few rows it has left. The count includes
        // the heading, so at least 5000 colours are needed.
        QVERIFY(row > 5000);
    }

    // Where CSS clamps a value on reading and colorjs.io does not, the
    // reference is colorjs.io's reading of the clamped text.
    void matchesColorJs() {
        QFETCH(QString, text);
        QFETCH(QString, reference);
        QFETCH(double, red);
        QFETCH(double, green);
        QFETCH(double, blue);
        QFETCH(bool, mapped);
        QFETCH(bool, alphaDropped);
        const TCssReading reading = ReadCssColor(text);
        // Checked before the colour is used, so that a refused text fails with the reader's reason
        // and not with a puzzling difference in levels.
        QVERIFY2(reading.Ok(), qPrintable(reading.Error));
        const TRgb color = reading.Color.Color;
        // The reference channels are unrounded levels on the scale of 0 to 255. All three go into
        // one check so that a failure shows the whole colour on both sides.
        QVERIFY2(LevelMatches(color.Red, red) && LevelMatches(color.Green, green) &&
                     LevelMatches(color.Blue, blue),
                 qPrintable(u"read as "_s + Text(color) + u", colorjs.io has "_s +
                            QString::number(red) + u' ' + QString::number(green) + u' ' +
                            QString::number(blue) + u" for "_s + reference));
        // The right colour with a wrong flag is still a failure: the flags tell whether the colour
        // was moved into sRGB and whether an alpha was left out.
        QCOMPARE(reading.Color.GamutMapped, mapped);
        QCOMPARE(reading.Color.AlphaDropped, alphaDropped);
    }

    // Places are counted from 1 in the text as given, leading white space included: in "  rgb(1 2
    // 3)x" two spaces and ten characters come before the x, which therefore stands at 13. The row
    // with U+0000 relies on the _s literal carrying its length; a string that ends at the first
    // NUL would be just "re".
    void refusesWithReasonAndPlace_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The x at the end keeps the two million spaces inside the text. Without it they would be
        // white space around a plain "red". The length is 3 + 2,000,000 + 1, the number that the
        // message gives.
        const QString huge = u"red"_s + QString(2'000'000, u' ') + u"x"_s;
        struct TCase {
            const char* name;
            QString text;
            QString message;
        } cases[] = {
            {"empty", u""_s, u"no colour given: the text is empty"_s},
            {"white space only", u" \t\n "_s, u"no colour given: the text is empty"_s},
            {"typo in a name", u"blu"_s, u"'blu' is not a CSS colour name"_s},
            {"typo in a function", u"rbg(1 2 3)"_s,
             u"'rbg()' at character 1 is not a CSS colour function"_s},
            {"currentcolor", u"currentColor"_s,
             u"currentcolor is the colour of the text around it, which only a page has"_s},
            {"calc() as the colour", u"calc(1)"_s,
             u"calc() at character 1 is not supported: write the plain number"_s},
            {"calc() inside", u"rgb(calc(1 + 2) 2 3)"_s,
             u"calc() at character 5 is not supported: write the plain number"_s},
            {"var()", u"rgb(var(--r) 0 0)"_s,
             u"var() at character 5 needs a page to look the value up in: give the value "
             "itself"_s},
            {"relative colour", u"rgb(from red r g b)"_s,
             u"relative colours ('from' at character 5) are not supported"_s},
            {"relative color()", u"color(from red srgb r g b)"_s,
             u"relative colours ('from' at character 7) are not supported"_s},
            {"color-mix()", u"color-mix(in srgb, red, blue)"_s,
             u"color-mix() at character 1 is not supported: mix the colours first and give "
             "the result"_s},
            {"missing bracket", u"rgb(1 2 3"_s, u"rgb() is missing its closing ')'"_s},
            {"text after", u"  rgb(1 2 3)x"_s,
             u"'x' at character 13 comes after the colour's ')'"_s},
            {"two values", u"rgb(1 2)"_s,
             u"rgb() needs three values, found 2 before the ')' at character 8"_s},
            {"no values", u"hsl( )"_s, u"hsl() is empty: it needs three values"_s},
            {"fourth value", u"rgb(1 2 3 4)"_s,
             u"a fourth value (4 at character 11) in rgb(): an alpha goes after '/'"_s},
            {"nothing after slash", u"rgb(1 2 3 /)"_s,
             u"an alpha must follow the '/' at character 11 in rgb()"_s},
            {"early slash", u"rgb(1 2 / 3)"_s,
             u"'/' at character 9 comes before the third value of rgb()"_s},
            {"trailing comma", u"rgb(1, 2, 3,)"_s,
             u"a value must follow the ',' at character 12 in rgb()"_s},
            {"some commas", u"rgb(1, 2 3)"_s,
             u"rgb() in the comma syntax needs a ',' between its values, not 3 at character "
             "10"_s},
            {"comma after spaces", u"rgb(1 2, 3)"_s,
             u"',' at character 8: rgb() takes commas between all its values or none"_s},
            {"mixed legacy rgb", u"rgb(10%, 20, 30)"_s,
             u"rgb() in the comma syntax takes three numbers or three percentages, not a mix "
             "(20 at character 10)"_s},
            {"none in legacy", u"rgb(none, 0, 0)"_s,
             u"the red of rgb() is a number or a percentage, not none at character 5"_s},
            {"number saturation in legacy hsl", u"hsl(0, 50, 50%)"_s,
             u"the saturation of hsl() is a percentage, not 50 at character 8"_s},
            {"commas in lab()", u"lab(50, 0, 0)"_s,
             u"lab() takes no commas (',' at character 7): separate its values with spaces"_s},
            {"angle for a channel", u"rgb(1deg 2 3)"_s,
             u"the red of rgb() is a number, a percentage or none, not 1deg at character 5"_s},
            {"percentage for a hue", u"hsl(10% 20% 30%)"_s,
             u"the hue of hsl() is a number, an angle or none, not 10% at character 5"_s},
            {"unknown unit", u"hsl(10px 20% 30%)"_s,
             u"unknown unit 'px' at character 7: angles take deg, rad, grad or turn"_s},
            {"unknown space", u"color(p3 1 0 0)"_s,
             u"unknown colour space 'p3' at character 7 in color(): it takes srgb, "
             "srgb-linear, display-p3, a98-rgb, prophoto-rgb, rec2020, xyz, xyz-d50 or "
             "xyz-d65"_s},
            {"no space in color()", u"color(1 0 0)"_s,
             u"color() starts with the name of a colour space such as srgb or display-p3"_s},
            {"point without digits", u"rgb(1. 2 3)"_s,
             u"'.' at character 6 cannot follow a number"_s},
            {"number out of range", u"rgb(1e999 0 0)"_s,
             u"the number 1e999 at character 5 is out of range"_s},
            {"five hex digits", u"#12345"_s, u"a hex colour has 3, 4, 6 or 8 digits, not 5"_s},
            {"bare hash", u"#"_s, u"a hex colour has 3, 4, 6 or 8 digits, not 0"_s},
            {"not a hex digit", u"#12g"_s, u"'g' at character 4 is not a hexadecimal digit"_s},
            {"hex without hash", u"ff0000"_s, u"'ff0000' is not a CSS colour name"_s},
            {"digits first", u"00ff00"_s,
             u"a colour starts with '#', a name or a function such as rgb(), not '0' at "
             "character 1"_s},
            {"control character", u"re\u0000d"_s,
             u"U+0000 at character 3 does not belong in a colour name"_s},
            {"emoji", u"rgb(1 \U0001F600 3)"_s,
             u"'\U0001F600' at character 7 does not belong in rgb()"_s},
            {"lone surrogate", u"#\xD800"_s, u"U+D800 at character 2 is not a hexadecimal digit"_s},
            {"Kelvin sign is no k", u"blac\u212A"_s,
             u"'\u212A' at character 5 does not belong in a colour name"_s},
            {"nested bracket", u"rgb((1 2 3))"_s, u"'(' at character 5 does not belong in rgb()"_s},
            {"long text", u"red"_s + QString(5000, u'0'),
             u"the text is 5003 characters long; a colour is at most 1000"_s},
            {"huge text", huge, u"the text is 2000004 characters long; a colour is at most 1000"_s},
        };
        // The name becomes the row's tag, by which a single case can be run from the command line.
        for (const TCase& c : cases)
            QTest::newRow(c.name) << c.text << c.message;
    }

    void refusesWithReasonAndPlace() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        const TCssReading reading = ReadCssColor(text);
        // The whole message is compared, so a change of wording or of a counted place has to be
        // made here as well. No expected message is empty, so a text accepted without an error
        // fails too.
        QCOMPARE(reading.Error, message);
    }

    // Numbers that overflow when read, when scaled to degrees, or on the
    // way from the colour's space to sRGB: each is refused, naming the value
    // and where it stands, never turned into white, black or a hang.
    void refusesWhatCannotBeComputed_data() {
        // Doubles end near 1.8e308, so 1e306 turns, times 360, overflow. Hues fail much earlier:
        // from 2^53, about 9e15, neighbouring doubles are 2 apart, and 1e16 degrees has no
        // fraction left. 2e13 turns are 7.2e15 degrees, where the spacing is already 1. The row
        // with 1e15 degrees in readsLargeButComputableValues_data lies on the other side of this
        // limit, so the two tables must change together.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        struct TCase {
            const char* name;
            QString text;
            QString message;
        } cases[] = {
            {"infinite oklab chroma", u"oklab(0.5 1.7e308 1.7e308)"_s,
             u"the a of oklab(), 1.7e308 at character 11, is too large for the colour to be "
             "computed"_s},
            {"lch chroma", u"lch(50 1e308 45)"_s,
             u"the chroma of lch(), 1e308 at character 8, is too large for the colour to be "
             "computed"_s},
            {"lab a", u"lab(50 1e308 0)"_s,
             u"the a of lab(), 1e308 at character 8, is too large for the colour to be "
             "computed"_s},
            {"lab b, negative", u"lab(50 0 -1e300)"_s,
             u"the b of lab(), -1e300 at character 10, is too large for the colour to be "
             "computed"_s},
            {"display-p3", u"color(display-p3 1e308 0 0)"_s,
             u"the first value of color(display-p3 …), 1e308 at character 18, is too large for "
             "the colour to be computed"_s},
            {"srgb in color()", u"color(srgb 0 0 1e308)"_s,
             u"the third value of color(srgb …), 1e308 at character 16, is too large for the "
             "colour to be computed"_s},
            {"rec2020", u"color(rec2020 0 1e200 0)"_s,
             u"the second value of color(rec2020 …), 1e200 at character 17, is too large for "
             "the colour to be computed"_s},
            {"prophoto", u"color(prophoto-rgb 1e200 0 0)"_s,
             u"the first value of color(prophoto-rgb …), 1e200 at character 20, is too large "
             "for the colour to be computed"_s},
            {"hsl saturation", u"hsl(0 1e307% 50%)"_s,
             u"the saturation of hsl(), 1e307% at character 7, is too large for the colour to "
             "be computed"_s},
            {"hsl lightness, negative", u"hsl(0 100% -1e308%)"_s,
             u"the lightness of hsl(), -1e308% at character 12, is too large for the colour to "
             "be computed"_s},
            {"hwb whiteness", u"hwb(0 1e306 -1e306)"_s,
             u"the whiteness of hwb(), 1e306 at character 7, is too large for the colour to be "
             "computed"_s},
            {"turns overflow", u"hsl(1e306turn 100% 50%)"_s,
             u"the hue of hsl(), 1e306turn at character 5, is too large a number of degrees to "
             "give an angle"_s},
            {"radians overflow", u"hwb(1e308rad 0% 0%)"_s,
             u"the hue of hwb(), 1e308rad at character 5, is too large a number of degrees to "
             "give an angle"_s},
            {"hue without a fraction", u"hsl(1e16 100% 50%)"_s,
             u"the hue of hsl(), 1e16 at character 5, is too large a number of degrees to give "
             "an angle"_s},
            {"hue in turns without a fraction", u"oklch(0.5 0.1 2e13turn)"_s,
             u"the hue of oklch(), 2e13turn at character 15, is too large a number of degrees "
             "to give an angle"_s},
            {"lch hue", u"lch(50 30 -1e20)"_s,
             u"the hue of lch(), -1e20 at character 11, is too large a number of degrees to give "
             "an angle"_s},
            {"legacy hsl hue", u"hsla(1e300, 50%, 50%, 1)"_s,
             u"the hue of hsla(), 1e300 at character 6, is too large a number of degrees to give "
             "an angle"_s},
            {"number overflows when read", u"lab(50 1e309 0)"_s,
             u"the number 1e309 at character 8 is out of range"_s},
            {"alpha overflows when read", u"rgb(0 0 0 / 1e999%)"_s,
             u"the number 1e999 at character 13 is out of range"_s},
        };
        // The value is quoted in the message as it was written, unit and sign included, so text
        // and message of a row have to be edited as a pair.
        for (const TCase& c : cases)
            QTest::newRow(c.name) << c.text << c.message;
    }

    void refusesWhatCannotBeComputed() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(ReadCssColor(text).Error, message);
    }

    // Large values whose colour can be computed keep reading as before;
    // a percentage too large to scale one way is scaled the other.
    void readsLargeButComputableValues_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<bool>("mapped");
        // 1e306 times 255 would overflow, while 1e306 / 100 * 255 is about 2.6e306 and fits. The
        // channels of rgb() are then clamped to their range, which does not count as gamut
        // mapping.
        QTest::newRow("huge rgb percentage") << u"rgb(1e306% 0 -1e308%)"_s << u"#f00"_s << false;
        QTest::newRow("huge rgb number") << u"rgb(1.7e308 0 0)"_s << u"#f00"_s << false;
        QTest::newRow("lab lightness clamped") << u"lab(1e308 0 0)"_s << u"#fff"_s << false;
        // The chroma is far outside sRGB yet finite, so it is mapped to a colour inside and
        // flagged.
        QTest::newRow("huge oklch chroma") << u"oklch(0.5 1.7e308 0)"_s << u"#bb005e"_s << true;
        // With b at 0 the chroma stays 1.7e308. With both at 1.7e308 it would be about 2.4e308,
        // more than a double holds, which is the case refused above.
        QTest::newRow("huge oklab a alone") << u"oklab(0.5 1.7e308 0)"_s << u"#bb005e"_s << true;
        // Whiteness and blackness that reach 100% together give the grey w / (w + b), here one
        // half: 127.5, rounded to 128 or 0x80. Added as written, the two would overflow; as
        // fractions they are 1e306 each.
        QTest::newRow("huge hwb percentages") << u"hwb(0 1e308% 1e308%)"_s << u"#808080"_s << false;
        // 1e15 leaves 280 when divided by 360. At 280 degrees red is (280 - 240) / 60, two thirds
        // or 0xAA, and blue is full: #aa00ff.
        QTest::newRow("hue with a fraction left") << u"hsl(1e15 100% 50%)"_s << u"#a0f"_s << false;
        QTest::newRow("huge alpha") << u"rgb(0 0 0 / 1.7e308%)"_s << u"#000"_s << false;
        // Unlike rgb(), color() does not clamp its channels on reading. The excess reaches the
        // gamut mapping, where a lightness beyond 1 ends in white and not in red.
        QTest::newRow("far outside, OKLCH lightness past 1")
            << u"color(srgb 1e100 0 0)"_s << u"#fff"_s << true;
    }

    void readsLargeButComputableValues() {
        QFETCH(QString, text);
        QFETCH(QString, hex);
        QFETCH(bool, mapped);
        const TCssReading reading = ReadCssColor(text);
        // A refused text has no colour to compare, so the reason is shown first.
        QVERIFY2(reading.Ok(), qPrintable(reading.Error));
        QCOMPARE(Text(reading.Color.Color), hex);
        QCOMPARE(reading.Color.GamutMapped, mapped);
    }

    // The mapping itself gives no colour, rather than searching for ever,
    // for coordinates it cannot start from.
    void gamutMappingRefusesNonFiniteInput() {
        const double infinity = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // Half of infinity is still infinity and every ordered comparison with NaN is false, so a
        // search that narrows the chroma could not get anywhere from these.
        QVERIFY(!GamutMapToSrgb(TCssSpace::Oklch, {0.5, infinity, 0}));
        QVERIFY(!GamutMapToSrgb(TCssSpace::Oklch, {0.5, nan, 0}));
        // Each coordinate is finite, but the chroma made from the two overflows. Looking only at
        // the input for infinity would let this one through.
        QVERIFY(!GamutMapToSrgb(TCssSpace::Oklab, {0.5, 1.7e308, 1.7e308}));
        QVERIFY(!GamutMapToSrgb(TCssSpace::Lab, {nan, 0, 0}));
        // The counterpart: a chroma close to the largest double is a valid start and must end
        // inside sRGB. The optional is tested before it is dereferenced.
        const std::optional<TCoords> edge = GamutMapToSrgb(TCssSpace::Oklch, {0.5, 1.7e308, 0});
        QVERIFY(edge && InSrgbGamut(*edge));
    }

    // A colour's own text: white space around is any Unicode space, as a
    // paste from a web page brings it; within, the CSS rules apply.
    void readsPastedText() {
        // A no-break space and an em space stand outside the colour, while a tab, a line feed and
        // a CR LF pair separate the values within it.
        const TCssReading reading = ReadCssColor(u"\u00A0\u2003 rgb(\t1\n2\r\n3 )\u00A0\n"_s);
        QVERIFY2(reading.Ok(), qPrintable(reading.Error));
        QCOMPARE(reading.Color.Color, (TRgb{1, 2, 3}));
        QCOMPARE(reading.Color.Form, TCssForm::Rgb);
        // The same no-break space between two values is not CSS white space, so the text is
        // refused.
        QVERIFY(!ReadCssColor(u"rgb(1\u00A02 3)"_s).Ok());
    }

    // Whatever the text, the reader answers with a colour or a reason, and
    // never reads outside it: random characters and mangled colours, run
    // under the sanitizers in CI.
    void anyTextGetsAnAnswer() {
        // The fixed seed gives the same texts on each run, so a failing one can be produced again.
        QRandomGenerator random(19);
        const QString alphabet = u"#0123456789abcdefxyzABC(),/%.+-eE \t\n rgbhslwlaoktnc"_s
                                 u"\u00A0\u00E9\uFFFF\xD800\u212A"_s;
        // Texts that start out valid and get a few edits reach further into the reader than purely
        // random ones, which would mostly fail at their first character.
        const QStringList seeds = {u"rgb(1 2 3 / 50%)"_s,
                                   u"hsl(120deg, 50%, 50%)"_s,
                                   u"color(display-p3 1 0 0)"_s,
                                   u"oklch(0.7 0.1 200)"_s,
                                   u"#abcdef80"_s,
                                   u"lab(50 -20 30)"_s};
        for (int i = 0; i < 20000; ++i) {
            // A fresh copy each round, so that edits do not pile up and the seeds stay valid.
            QString text = seeds[random.bounded(int(seeds.size()))];
            // The upper bound is exclusive: one to five edits.
            const int edits = random.bounded(1, 6);
            for (int e = 0; e < edits; ++e) {
                const QChar c = alphabet[random.bounded(int(alphabet.size()))];
                // The position may be one past the last character, where an insertion appends.
                const int at = random.bounded(int(text.size()) + 1);
                switch (random.bounded(3)) {
                case 0: text.insert(at, c); break;
                case 1:
                    // Nothing stands at the position past the end, so removing there leaves the
                    // text as it is; the replacement below has the same guard.
                    if (at < text.size())
                        text.remove(at, 1);
                    break;
                default:
                    if (at < text.size())
                        text[at] = c;
                }
            }
            const TCssReading reading = ReadCssColor(text);
            // Holds in just two cases: a colour with no error, or no colour with an error. A
            // colour that comes with an error fails, and so does a refusal without a reason.
            QVERIFY2(reading.Ok() != !reading.Error.isEmpty(), qPrintable(text));
        }
    }

    // Every form written reads back as the very colour; a sample of colours
    // here. All 16.7 million are checked by hand with
    //   export TINTORA_ALL_COLOURS=1 QTEST_FUNCTION_TIMEOUT=7200000
    //   tests/model/tst_csscolor writtenFormsReadBack
    // in a Release build (about nine minutes of one core; Qt Test's
    // watchdog would stop it at five).
    void writtenFormsReadBack() {
        // Only the variable's presence counts: setting it to 0 also asks for all colours.
        const bool all = qEnvironmentVariableIsSet("TINTORA_ALL_COLOURS");
        // 4099 is 0x1003, so each step moves blue by 3 and green by 16, and the channels do not
        // stay in lockstep. That makes 4094 values, and twice as many colours with the mirrored
        // ones.
        const quint32 stride = all ? 1 : 4099;
        for (quint32 value = 0; value < (1u << 24); value += stride) {
            // A sample from both ends, so that white is as near as black.
            const quint32 both[2] = {value, 0xFFFFFFu - value};
            // The full run meets each mirrored colour as a value of its own, so it needs only one
            // side.
            for (int side = 0; side < (all ? 1 : 2); ++side) {
                const quint32 v = both[side];
                const TRgb color{std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
                // Relies on the formats being numbered without gaps from 0 to DisplayP3. A new
                // numeric format has to come before DisplayP3 to be tested. Name has to stay
                // outside this range, as it writes the nearest name, which need not be the colour
                // itself.
                for (int f = 0; f <= int(TCssFormat::DisplayP3); ++f) {
                    const QString text = CssColorText(color, TCssFormat(f));
                    const TCssReading reading = ReadCssColor(text);
                    QVERIFY2(reading.Ok(), qPrintable(text + u": "_s + reading.Error));
                    // The right colour is not enough: a text whose values lie outside sRGB and
                    // come back only by mapping fails too.
                    if (reading.Color.Color != color || reading.Color.GamutMapped)
                        QFAIL(qPrintable(text + u" reads back as "_s + Text(reading.Color.Color) +
                                         u", not "_s + Text(color)));
                }
            }
        }
    }

    // With one decimal fewer on any one value, the text no longer names
    // the colour: the decimals written are all needed.
    void writtenFormsHaveNoDecimalToSpare() {
        // Finds only numbers with a decimal point, as whole numbers have no decimal to lose. The
        // group holds the digits after the point.
        static const QRegularExpression number(u"-?\\d+\\.(\\d+)"_s);
        // The step is 15 less than 65536, one level of red: red climbs slowly through its whole
        // range while blue drops by 15 each time. That gives 257 colours.
        for (quint32 v = 7; v < (1u << 24); v += 65521) {
            const TRgb color{std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
            for (int f = int(TCssFormat::Hwb); f <= int(TCssFormat::DisplayP3); ++f) {
                const QString text = CssColorText(color, TCssFormat(f));
                auto matches = number.globalMatch(text);
                while (matches.hasNext()) {
                    const QRegularExpressionMatch match = matches.next();
                    // For 0.188 this is 2, so the step is 0.01 and the values tried are 0.19, 0.20
                    // and 0.18. The neighbours are tried as well because the rounded value need
                    // not be the only one that gives the same levels.
                    const int decimals = int(match.capturedLength(1)) - 1;
                    const double value = match.captured(0).toDouble();
                    const double step = std::pow(10.0, -decimals);
                    for (const double shorter :
                         {std::round(value / step) * step, std::round(value / step) * step + step,
                          std::round(value / step) * step - step}) {
                        // Only a shorter text that still works when nudged
                        // counts: one on a half-way point between two levels
                        // reads back as either.
                        const auto readsBack = [&](double written) {
                            // Each try starts from the unchanged text, since the match's position
                            // and length hold only for that. The other values keep all their
                            // decimals.
                            QString other = text;
                            other.replace(match.capturedStart(0), match.capturedLength(0),
                                          QString::number(written, 'f', 9));
                            // Nine decimals in plain notation are enough to carry the nudge of
                            // 1e-6.
                            const TCssReading reading = ReadCssColor(other);
                            // Not by gamut mapping a colour far outside sRGB.
                            return reading.Ok() && reading.Color.Color == color &&
                                   !reading.Color.GamutMapped;
                        };
                        // Both nudges must work: a value on the border between two levels reads
                        // back with one of them only, and is no proof that a decimal could go.
                        if (readsBack(shorter - 1e-6) && readsBack(shorter + 1e-6))
                            QFAIL(qPrintable(QString::number(shorter, 'f', decimals) +
                                             u" would do in "_s + text));
                    }
                }
            }
        }
    }

    // colorjs.io's shortest texts, found by a wide search of its own
    // (scripts/reference/make-shortest-table.mjs): the program's text has
    // no more decimals on any one value and, at that, no more in all, and
    // the reference's text reads back here as the same colour, so both
    // sides go by one rule of what names a colour.
    void writesNoMoreDecimalsThanColorJs_data() {
        QTest::addColumn<TRgb>("color");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("most");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("shortest");
        // This path has no "../", unlike that of css-colours.tsv, so the two tables are looked up
        // in different folders.
        QFile table(QFINDTESTDATA("reference/shortest-css.tsv"));
        QVERIFY2(table.open(QIODevice::ReadOnly | QIODevice::Text), "reference table missing");
        int row = 0;
        while (!table.atEnd()) {
            // As with the other table, only the newline goes, and the first line is a heading.
            const QString line = QString::fromUtf8(table.readLine()).chopped(1);
            if (++row == 1)
                continue;
            // The fields are the colour's code, the format's name, the most decimals on one value,
            // the decimals in all, and the shortest text.
            const QStringList fields = line.split(u'\t');
            QCOMPARE(fields.size(), 5);
            const std::optional<TRgb> color = RgbOfCode(fields[0]);
            const std::optional<TCssFormat> format = CssFormatNamed(fields[1]);
            // A code or format name that is not recognised stops the table here, before the
            // optionals are dereferenced, and does not just drop a row.
            QVERIFY(color && format);
            QTest::addRow("%s %s", qPrintable(fields[0]), qPrintable(fields[1]))
                << *color << int(*format) << fields[2].toInt() << fields[3].toInt() << fields[4];
        }
        QVERIFY(row > 5000);
    }

    void writesNoMoreDecimalsThanColorJs() {
        QFETCH(TRgb, color);
        QFETCH(int, format);
        QFETCH(int, most);
        QFETCH(int, total);
        QFETCH(QString, shortest);
        const TCssReading reference = ReadCssColor(shortest);
        // The reference is tried first: its counts of decimals are a fair measure only if this
        // reader takes its text for the same colour.
        QVERIFY2(reference.Ok() && reference.Color.Color == color,
                 qPrintable(shortest + u" reads as "_s + Text(reference.Color.Color)));
        const QString text = CssColorText(color, TCssFormat(format));
        // Counts digits after a point only, so whole numbers add nothing: "lch(53.6 0 0)" has one
        // decimal at most and one in all.
        static const QRegularExpression decimals(u"\\.(\\d+)"_s);
        int textMost = 0;
        int textTotal = 0;
        // The loop has no step of its own because next() moves the iterator on.
        for (auto it = decimals.globalMatch(text); it.hasNext();) {
            const int count = int(it.next().capturedLength(1));
            textMost = std::max(textMost, count);
            textTotal += count;
        }
        // Pairs compare by their first member and look at the second only on a tie. Against (3,
        // 4), a text with (2, 6) passes although it has more decimals in all, while (3, 5) fails.
        QVERIFY2(std::pair(textMost, textTotal) <= std::pair(most, total),
                 qPrintable(text + u" where "_s + shortest + u" does"_s));
    }

    void writesCssNotation_data() {
        QTest::addColumn<TRgb>("color");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("text");
        // Each channel is a doubled digit, 11, 22 and FF, so three digits name the colour exactly.
        // 0x46 in the next row is not, and keeps all six.
        QTest::newRow("short hex where exact")
            << TRgb{0x11, 0x22, 0xFF} << int(TCssFormat::Hex) << u"#12f"_s;
        QTest::newRow("long hex, lower case")
            << TRgb{0x46, 0x82, 0xB4} << int(TCssFormat::Hex) << u"#4682b4"_s;
        QTest::newRow("rgb() space syntax")
            << TRgb{70, 130, 180} << int(TCssFormat::Rgb) << u"rgb(70 130 180)"_s;
        QTest::newRow("hsl() the report's numbers")
            << TRgb{70, 130, 180} << int(TCssFormat::Hsl) << u"hsl(207 44% 49%)"_s;
        // A grey has no hue; a fixed 0 is written for it and not whatever angle the rounding
        // errors in a and b would give.
        QTest::newRow("grey lch hue 0")
            << TRgb{128, 128, 128} << int(TCssFormat::Lch) << u"lch(53.6 0 0)"_s;
        QTest::newRow("white oklch")
            << TRgb{255, 255, 255} << int(TCssFormat::Oklch) << u"oklch(1 0 0)"_s;
        // One level of green away from steelblue, which is 70 130 180: the name written is the
        // nearest one, not only an exact one.
        QTest::newRow("nearest name")
            << TRgb{70, 131, 180} << int(TCssFormat::Name) << u"steelblue"_s;
    }

    void writesCssNotation() {
        QFETCH(TRgb, color);
        QFETCH(int, format);
        QFETCH(QString, text);
        QCOMPARE(CssColorText(color, TCssFormat(format)), text);
    }
};

// Runs with a core application and no GUI, so no display is needed. The .moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCssColors)
#include "tst_csscolor.moc"
