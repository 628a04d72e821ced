/*
 * Checks the conversions between a colour held as an integer with red in its lowest byte, its hex
 * text and the other RGB forms, along with the set of hex digits and the seven-character string.
 * Each table-driven test gets its rows from the slot of the same name ending in _data, which Qt
 * Test calls first. HexToColor, which throws on bad text, and ColorOfCode, which returns nothing,
 * read the same rows, so their differences are pinned down too. The global CurrentColor is shared
 * state: its starting value is read before a test writes it, and the test that writes it puts it
 * back.
 */
#include "model/IntegerText.h"
#include "model/MainFormColors.h"
#include "model/Rgb.h"
#include "model/ShortString.h"

#include <QColor>
#include <QTest>

#include <array>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

// Builds the expected values by arithmetic, independently of the conversions under test. Red is
// the lowest byte: Rgb(255, 140, 0) is 255 + 140 * 256 = 36095, or 0x008CFF, the reverse of the
// order in "#FF8C00". Arguments must lie in 0 to 255, since a larger one would carry into the next
// channel.
TColor Rgb(int red, int green, int blue) {
    return TColor(red) + 256 * TColor(green) + 65536 * TColor(blue);
}

// CurrentColor is global: whatever a test sets, the next one must not see.
class CurrentColorGuard {
public:
    CurrentColorGuard() : saved_(CurrentColor) {}
    // Restoring in the destructor covers the early return that a failing QCOMPARE makes, which a
    // plain assignment at the end of the test would miss.
    ~CurrentColorGuard() { CurrentColor = saved_; }
    // A copy would write the saved colour back a second time, at the end of its own life.
    CurrentColorGuard(const CurrentColorGuard&) = delete;
    CurrentColorGuard& operator=(const CurrentColorGuard&) = delete;

private:
    TColorBytes saved_;
};

} // namespace

class TestColors : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the slots in the order they are declared, so this one has to stay first.
    void currentColorStartsWhite();
    void colorToHex_data();
    void colorToHex();
    void hexToColor_data();
    void hexToColor();
    void hexToColorFailure_data();
    void hexToColorFailure();
    void baseColor_data();
    void baseColor();
    void rgbConversions();
    void hexDigitsLatin1();
    void hexDigitsWideCharacters_data();
    void hexDigitsWideCharacters();
    void shortStringKeepsFirstCharacters_data();
    void shortStringKeepsFirstCharacters();
};

// Runs first, before any test has written the global.
void TestColors::currentColorStartsWhite() {
    // The fourth byte starts at 0, not 255, so that Value() is the plain 24-bit white 0x00FFFFFF.
    QCOMPARE(CurrentColor.Byte, (std::array<std::uint8_t, 4>{255, 255, 255, 0}));
    QCOMPARE(CurrentColor.Value(), Rgb(255, 255, 255));
}

void TestColors::colorToHex_data() {
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QString>("hex");

    QTest::newRow("white") << Rgb(255, 255, 255) << u"FFFFFF"_s;
    QTest::newRow("black") << Rgb(0, 0, 0) << u"000000"_s;
    // Each channel is below 16 and needs its own leading zero; without padding the text would be
    // "ABC".
    QTest::newRow("padded, upper case") << Rgb(10, 11, 12) << u"0A0B0C"_s;
    QTest::newRow("red first, blue last") << Rgb(0x12, 0x34, 0x56) << u"123456"_s;
    QTest::newRow("letters upper case") << Rgb(0xAB, 0xCD, 0xEF) << u"ABCDEF"_s;
    // The integer is 0xFF0C0B0A; its top byte must neither show up as extra digits nor disturb the
    // other six.
    QTest::newRow("top byte ignored") << (0xFF000000 | Rgb(10, 11, 12)) << u"0A0B0C"_s;
    // The cast matters: Qt Test insists that a value streamed into a row has exactly the type of
    // its column.
    QTest::newRow("top byte alone") << TColor(0x01000000) << u"000000"_s;
}

void TestColors::colorToHex() {
    QFETCH(TColor, color);
    QFETCH(QString, hex);

    QCOMPARE(ColorToHex(color), hex);
}

void TestColors::hexToColor_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<TColor>("color");

    const TColor darkorange = Rgb(255, 140, 0);
    QTest::newRow("upper case") << u"#FF8C00"_s << darkorange;
    QTest::newRow("lower case") << u"#ff8c00"_s << darkorange;
    QTest::newRow("mixed case") << u"#Ff8C00"_s << darkorange;
    // The first character is skipped without being checked, so it need not be "#".
    QTest::newRow("other first character") << u"?FF8C00"_s << darkorange;
    QTest::newRow("wide first character") << u"\u0130FF8C00"_s << darkorange;
    // Nothing after the seventh character is read, so even characters that are no digits do no
    // harm there.
    QTest::newRow("after seventh ignored") << u"#FF8C00GG -x"_s << darkorange;
    QTest::newRow("pairs by position") << u"#123456"_s << Rgb(0x12, 0x34, 0x56);
    // All six digits F must stay a positive 24-bit value.
    QTest::newRow("white") << u"#FFFFFF"_s << Rgb(255, 255, 255);
    QTest::newRow("black") << u"#000000"_s << Rgb(0, 0, 0);
    // Short texts: the missing pieces are empty, a short piece is one digit.
    QTest::newRow("six characters") << u"#ABCDE"_s << Rgb(0xAB, 0xCD, 0x0E);
    // Only the last piece present can be short, and it comes first in the text that is converted,
    // so the digits of the others stay in place.
    QTest::newRow("five characters") << u"#ABCD"_s << Rgb(0xAB, 0xCD, 0);
    // The pieces are "AB", "C" and an empty one, which make "$CAB": red is 0xAB and green 0x0C,
    // not 0xC0.
    QTest::newRow("four characters") << u"#ABC"_s << Rgb(0xAB, 0x0C, 0);
    QTest::newRow("three characters") << u"#AB"_s << Rgb(0xAB, 0, 0);
    QTest::newRow("two characters") << u"#A"_s << Rgb(0x0A, 0, 0);
}

void TestColors::hexToColor() {
    QFETCH(QString, code);
    QFETCH(TColor, color);

    try {
        // An exception leaving the test would end the whole run, so it is caught below and
        // reported as the failure of this row.
        QCOMPARE(HexToColor(code), color);
    } catch (const EConvertError& error) {
        QFAIL(qPrintable(error.Message()));
    }
    // The strict reader of the hex edit takes only six digits, and reads them alike.
    const bool sixDigits = code.mid(1).size() >= 6;
    // Six is a minimum for what follows the first character: "#FF8C00GG -x" still gives a colour,
    // while "#ABCDE", with five, gives none although HexToColor accepts it.
    QCOMPARE(ColorOfCode(code), sixDigits ? std::optional(color) : std::nullopt);
}

void TestColors::hexToColorFailure_data() {
    QTest::addColumn<QString>("code");
    // This is the text quoted in the error message. It lists the pieces in reverse, so "#F 8C00",
    // cut into "F ", "8C" and "00", is reported as "$008CF ".
    QTest::addColumn<QString>("built"); // "$" + blue + green + red pieces

    // With all the pieces empty only the "$" is left, which is an error and not black.
    QTest::newRow("hash alone") << u"#"_s << u"$"_s;
    QTest::newRow("empty") << QString() << u"$"_s;
    QTest::newRow("blank in red") << u"#F 8C00"_s << u"$008CF "_s;
    QTest::newRow("blank in green") << u"#FF 000"_s << u"$00 0FF"_s;
    QTest::newRow("blank heading blue") << u"#0000 1"_s << u"$ 10000"_s;
    QTest::newRow("plus in red") << u"#+F0000"_s << u"$0000+F"_s;
    QTest::newRow("minus in green") << u"#00-100"_s << u"$00-100"_s;
    // The blue piece follows the "$" at once: a sign there is still no sign.
    QTest::newRow("minus heading blue") << u"#0000-1"_s << u"$-10000"_s;
    QTest::newRow("G") << u"#FFGG00"_s << u"$00GGFF"_s;
    QTest::newRow("g") << u"#ffgg00"_s << u"$00ggff"_s;
    // Here "0x" heads the digits straight after the "$", and must not be taken for a second hex
    // prefix.
    QTest::newRow("x in blue") << u"#00000x"_s << u"$0x0000"_s;
    QTest::newRow("tab") << u"#\t00000"_s << u"$0000\t0"_s;
    QTest::newRow("wide character") << u"#FF\u01300000"_s << u"$00\u01300FF"_s;
    QTest::newRow("short with bad digit") << u"#AZ"_s << u"$AZ"_s;
}

void TestColors::hexToColorFailure() {
    QFETCH(QString, code);
    QFETCH(QString, built);

    try {
        const TColor color = HexToColor(code);
        // Reached only when nothing was thrown. QFAIL returns from the test, so the check after
        // the catch block runs only once the message has matched.
        QFAIL(qPrintable(u"converted to %1"_s.arg(color, 6, 16, QChar(u'0'))));
    } catch (const EConvertError& error) {
        QCOMPARE(error.Message(), u"'"_s + built + u"' is not a valid integer value"_s);
    }
    QCOMPARE(ColorOfCode(code), std::nullopt);
}

void TestColors::baseColor_data() {
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");

    // Three different values, so that two channels swapped would show.
    QTest::newRow("10 20 30") << 10 << 20 << 30;
    QTest::newRow("white") << 255 << 255 << 255;
    QTest::newRow("black") << 0 << 0 << 0;
    QTest::newRow("one channel set") << 0 << 200 << 0;
}

void TestColors::baseColor() {
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);

    // The guard has to be made before the assignment below, or it would save the test's colour
    // instead of the original.
    const CurrentColorGuard guard;
    CurrentColor.Byte = {std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue), 0};

    QCOMPARE(BaseColor(1), TColor(red));
    // BaseColor leaves the channel at its own place in the integer: for green 20 it returns 20 *
    // 256 = 5120, not 20.
    QCOMPARE(BaseColor(2), TColor(green) * 256);
    QCOMPARE(BaseColor(3), TColor(blue) * 65536);
}

// Every 8-bit code, so each neighbour of the three ranges is covered.
void TestColors::hexDigitsLatin1() {
    const QString members = u"0123456789ABCDEFabcdef"_s;
    int count = 0;
    for (int code = 0; code < 256; ++code) {
        const QChar ch{char16_t(code)};
        const bool member = members.contains(ch);
        QVERIFY2(HexDigits.Contains(ch) == member, qPrintable(u"code %1"_s.arg(code)));
        count += member;
    }
    // Ten digits and six letters in two cases. The count shows that the loop met every member,
    // which the comparison alone would not.
    QCOMPARE(count, 22);
}

void TestColors::hexDigitsWideCharacters_data() {
    QTest::addColumn<QChar>("ch");

    // The low byte of each of these is a member.
    QTest::newRow("U+0130, low byte 0") << QChar(u'\u0130');
    // A set indexed by the low byte alone would wrongly accept this: 0x0139 cut to 8 bits is 0x39,
    // the digit 9.
    QTest::newRow("U+0139, low byte 9") << QChar(u'\u0139');
    QTest::newRow("U+0141, low byte A") << QChar(u'\u0141');
    QTest::newRow("U+0146, low byte F") << QChar(u'\u0146');
    QTest::newRow("U+0161, low byte a") << QChar(u'\u0161');
    QTest::newRow("U+0166, low byte f") << QChar(u'\u0166');
    QTest::newRow("U+FF30, low byte 0") << QChar(u'\uFF30');
    // Digits and letters of other scripts.
    QTest::newRow("fullwidth zero") << QChar(u'\uFF10');
    QTest::newRow("fullwidth A") << QChar(u'\uFF21');
    // Unicode classes this as a decimal digit, so a test by character class rather than by
    // membership would let it in.
    QTest::newRow("arabic-indic one") << QChar(u'\u0661');
    QTest::newRow("devanagari zero") << QChar(u'\u0966');
}

void TestColors::hexDigitsWideCharacters() {
    QFETCH(QChar, ch);

    QVERIFY(!HexDigits.Contains(ch));
}

void TestColors::shortStringKeepsFirstCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("shorter") << u"#FF"_s << u"#FF"_s;
    QTest::newRow("exactly seven") << u"#FF8C00"_s << u"#FF8C00"_s;
    // The excess is dropped silently from the end, with no error.
    QTest::newRow("eight") << u"#FF8C00A"_s << u"#FF8C00"_s;
    QTest::newRow("much longer") << u"#FF8C00 and more"_s << u"#FF8C00"_s;
    QTest::newRow("wide characters count one each")
        << u"\u0130\u0131\u0141\u0161\uFF10\uFF21\u0661\u0966"_s
        << u"\u0130\u0131\u0141\u0161\uFF10\uFF21\u0661"_s;
}

void TestColors::shortStringKeepsFirstCharacters() {
    QFETCH(QString, text);
    QFETCH(QString, kept);

    TShortString<7> saved;
    saved = u"#123456"_s; // a shorter assignment must leave nothing of this behind
    saved = text;
    QCOMPARE(saved.Text(), kept);
    // The implicit conversion must give the same cut text as Text().
    QCOMPARE(static_cast<const QString&>(saved), kept);
}

// The program's colour against Qt's own reading of its 0xAARRGGBB integers
// and against the window's codes: each conversion keeps every channel in
// its place, whatever alpha came along.
void TestColors::rgbConversions() {
    // Alphas of 255, 128 and 0 are covered; the channels of the first colour all differ, so a swap
    // cannot go unnoticed.
    for (const QColor& qt : {QColor(0x12, 0x34, 0x56), QColor(255, 0, 0, 128), QColor(0, 0, 255),
                             QColor(0, 255, 0, 0)}) {
        const TRgb rgb = RgbOfArgb(qt.rgba());
        QCOMPARE(rgb,
                 (TRgb{std::uint8_t(qt.red()), std::uint8_t(qt.green()), std::uint8_t(qt.blue())}));
        // The alpha is not carried through: ArgbOf gives an opaque colour even where the source
        // was transparent.
        QCOMPARE(ArgbOf(rgb), QColor(qt.red(), qt.green(), qt.blue()).rgba());
        // For 0x12, 0x34, 0x56 ColorOf holds 0x563412, yet the text has to read "#123456" as Qt
        // writes it, apart from Qt's lower case.
        QCOMPARE(u'#' + ColorToHex(ColorOf(rgb)), qt.name().toUpper());
        QCOMPARE(RgbOf(ColorOf(rgb)), rgb);
    }
}

QTEST_GUILESS_MAIN(TestColors)
#include "tst_mainformcolors.moc"
