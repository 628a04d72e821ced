/*
 * Tests the conversion between text and 32-bit integers in both directions. Tables of fixed cases
 * pair each text with its value or with the expected failure, and Convert turns the thrown error
 * into an Outcome, so success and failure are compared in the same way. A second, independent
 * reading of the grammar, ReferenceValue, then judges a long run of texts from TextGenerator.
 * Those texts all come from one seeded random engine, so a reported seed and text number are
 * enough to find a failing text again.
 */
#include "model/IntegerText.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();

// What a conversion came to: a value, or the message it failed with.
struct Outcome {
    // Empty means the conversion failed. On success the message stays empty, so exactly one of the
    // two fields carries information.
    std::optional<std::int32_t> value;
    QString message;

    // Compares the message as well as the value, so a refusal with the wrong wording counts as a
    // mismatch too.
    bool operator==(const Outcome&) const = default;
};

// Only EConvertError becomes an Outcome. Any other exception passes through to the caller and is
// not mistaken for an ordinary refusal.
Outcome Convert(const QString& text) {
    try {
        return {TextToInteger(text), {}};
    } catch (const EConvertError& error) {
        return {std::nullopt, error.Message()};
    }
}

// Joined with + and not with arg(), because the text may itself contain a place marker. For the
// input %1 the message has to read '%1' is not a valid integer value.
QString FailureMessage(const QString& text) {
    return u"'"_s + text + u"' is not a valid integer value"_s;
}

// Tabs, NULs and wide characters stay visible in a failure report.
QString Visible(const QString& text) {
    QString shown = u"\""_s;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c >= 0x20 && c < 0x7F)
            shown += ch;
        else
            shown += u"\\u%1"_s.arg(int(c), 4, 16, QChar(u'0'));
    }
    return shown + u'"';
}

QString Describe(const Outcome& outcome) {
    return outcome.value ? u"value %1"_s.arg(*outcome.value)
                         : u"failure %1"_s.arg(Visible(outcome.message));
}

// The reference reading, built unlike the conversion: a state machine over
// the code units that only collects the digits, then the value in 64 bits
// with the range checked explicitly.
std::optional<std::int32_t> ReferenceValue(const std::u16string& text) {
    // The states a text can end in decide its validity: Zero, Decimal and Hex have seen at least
    // one digit, while Blanks, AfterSign and HexStart still wait for something.
    enum class State { Blanks, AfterSign, Zero, Decimal, HexStart, Hex };
    const auto isDecimal = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    const auto isHex = [&](char16_t c) {
        return isDecimal(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    };

    State state = State::Blanks;
    bool negative = false;
    std::u16string digits;
    for (const char16_t c : text) {
        switch (state) {
        case State::Blanks:
            if (c == u' ')
                continue;
            // A sign is taken only in the Blanks state. After it neither a blank nor a second sign
            // matches, so "- 7" and "+-7" are refused in AfterSign.
            if (c == u'+' || c == u'-') {
                negative = c == u'-';
                state = State::AfterSign;
                continue;
            }
            // With no sign, the first unit that is not a blank is judged by the same rules as the
            // one after a sign, so it must not be consumed here.
            [[fallthrough]];
        case State::AfterSign:
            if (c == u'$' || c == u'x' || c == u'X')
                state = State::HexStart;
            else if (c == u'0')
                state = State::Zero;
            else if (isDecimal(c))
                state = State::Decimal;
            else
                return std::nullopt;
            // A prefix character is not a digit and stays out of the collected text. A leading 0
            // is collected for now, since it may turn out to be a plain zero.
            if (state != State::HexStart)
                digits += c;
            continue;
        case State::Zero:
            // Only a single 0 directly before the x forms a prefix, and the collected 0 is dropped
            // again. In "00x10" the second 0 has already moved the state on to Decimal, where the
            // x is refused.
            if (c == u'x' || c == u'X') {
                digits.clear();
                state = State::HexStart;
                continue;
            }
            [[fallthrough]];
        case State::Decimal:
            if (!isDecimal(c))
                return std::nullopt;
            digits += c;
            // Needed when coming from Zero: after a second digit an x can no longer start a
            // prefix.
            state = State::Decimal;
            continue;
        case State::HexStart:
        case State::Hex:
            if (!isHex(c))
                return std::nullopt;
            digits += c;
            state = State::Hex;
            continue;
        }
    }
    // Refuses texts that stopped too early, such as the empty one, "-", "$" and "0x".
    if (state != State::Zero && state != State::Decimal && state != State::Hex)
        return std::nullopt;

    const bool hex = state == State::Hex;
    const auto significant = digits.find_first_not_of(u'0');
    // All digits are zeros, so the result is 0 whatever the sign or base. Returning here also
    // means the magnitude below is at least 1.
    if (significant == std::u16string::npos)
        return 0;
    digits.erase(0, significant);
    // Past sixteen significant digits either base is far out of range; up to
    // sixteen still fit in 64 bits.
    if (digits.size() > 16)
        return std::nullopt;
    std::uint64_t magnitude = 0;
    for (const char16_t c : digits) {
        // Setting bit 0x20 folds upper case onto lower case: 'A' is 0x41, becomes 0x61 and gives
        // 10. The states have let through only digits and the letters a to f, so no other unit
        // gets here.
        const int digit = c <= u'9' ? c - u'0' : (c | 0x20) - u'a' + 10;
        magnitude = magnitude * (hex ? 16 : 10) + digit;
    }

    if (!hex) {
        // Sixteen decimal digits stay below 10^16, so the cast to a signed 64-bit value and the
        // negation cannot overflow. The sign is applied before the range check because the
        // negative side reaches one further: 2147483648 passes only with a minus.
        const std::int64_t value = negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
        if (value < Int32Min || value > Int32Max)
            return std::nullopt;
        return std::int32_t(value);
    }
    if (magnitude > 0xFFFFFFFFu)
        return std::nullopt;
    // A minus takes the two's complement in 32 bits. For -$FFFFFFFF that is 0x100000000 -
    // 0xFFFFFFFF = 1, and for -$80000000 it is 0x80000000 again, which the next step reads as the
    // smallest integer.
    const std::uint64_t bits = negative ? (0x100000000u - magnitude) % 0x100000000u : magnitude;
    // Bit patterns from 0x80000000 up stand for negative numbers, so 2^32 is subtracted in 64 bits
    // first: $FFFFFFFF gives 4294967295 - 4294967296 = -1. The final cast then always receives a
    // value that fits.
    return std::int32_t(bits >= 0x80000000u ? std::int64_t(bits) - 0x100000000
                                            : std::int64_t(bits));
}

Outcome ReferenceOutcome(const std::u16string& text) {
    if (const auto value = ReferenceValue(text))
        return {value, {}};
    return {std::nullopt, FailureMessage(QString::fromStdU16String(text))};
}

// Builds texts along the grammar (blanks, sign, prefix, leading zeros,
// digits, tail) and then spoils a share of them, so that both sides of every
// rule and every limit are met many times.
class TextGenerator {
public:
    explicit TextGenerator(std::uint64_t seed) : random_(seed) {}

    // The parts are added in grammar order, and AddPrefix reports which base the digits should
    // suit. Strays and spoiling come last, so they can break any part already written.
    std::u16string Next() {
        std::u16string text;
        AddBlanks(text);
        AddSign(text);
        const bool hex = AddPrefix(text);
        if (Chance(30))
            text.append(Below(12) + 1, u'0');
        AddDigits(text, hex);
        if (Chance(8))
            text += Stray();
        if (Chance(15))
            Spoil(text);
        return text;
    }

private:
    bool Chance(int percent) { return Below(100) < percent; }
    // Yields 0 to bound - 1, so bound must be at least 1. How the standard distribution maps
    // engine output to a range is left to the implementation, so a seed is sure to give the same
    // texts only with the same standard library.
    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }
    template <std::size_t N> char16_t OneOf(const char16_t (&choices)[N]) {
        return choices[Below(N - 1)]; // N - 1: not the terminating NUL
    }

    // The two surrogates are separate literals because a \x escape takes in every hex digit that
    // follows it.
    char16_t Stray() {
        // Characters that look like parts of a number and are not, including
        // wide ones whose low byte is a digit, blank, sign or prefix, and
        // lone halves of a surrogate pair.
        static constexpr char16_t Strays[] = u" \t\n\r\v\f+-$xX0.,eEGg/:@`_"
                                             u"\u00A0\u00B2\u00BD\u0120\u0124\u012D\u0130\u0131"
                                             u"\u0141\u0146\u0161\u0178\u0661\u0966\u3000\uFF10"
                                             u"\uFF21\uFF41"
                                             u"\xD835"
                                             u"\xDFCE";
        // Drawn separately because OneOf leaves out the NUL that ends the table.
        if (Chance(2))
            return u'\0';
        return OneOf(Strays);
    }

    void AddBlanks(std::u16string& text) {
        // Sixty in a hundred texts get no blank, the others one to four.
        text.append(Chance(60) ? 0 : Below(4) + 1, u' ');
        if (Chance(4))
            text.insert(Below(int(text.size()) + 1), 1, OneOf(u"\t\u00A0\u3000\u0120"));
    }

    void AddSign(std::u16string& text) {
        // One roll settles everything: below 55 no sign, 55 to 74 a plus, 75 to 99 a minus. From
        // 96 up the minus is followed by a second sign or a blank, which the grammar refuses.
        const int roll = Below(100);
        if (roll < 55)
            return;
        text += roll < 75 ? u'+' : u'-';
        if (roll >= 96)
            text += OneOf(u"+- ");
    }

    // Returns whether hex digits should follow. That is a hint for AddDigits and no promise that
    // the prefix is valid: after a near prefix it is a coin toss.
    bool AddPrefix(std::u16string& text) {
        static const std::array<std::u16string, 5> Prefixes{u"$", u"x", u"X", u"0x", u"0X"};
        const int roll = Below(100);
        if (roll < 50)
            return false;
        if (roll < 95) {
            text += Prefixes[Below(int(Prefixes.size()))];
            return true;
        }
        static const std::array<std::u16string, 5> NearPrefixes{u"$$", u"x$", u"00x", u"0\u0178",
                                                                u"\u0124"};
        text += NearPrefixes[Below(int(NearPrefixes.size()))];
        return Chance(50);
    }

    void AddDigits(std::u16string& text, bool hex) {
        // 45 in a hundred texts get a number near a limit, 40 get random digits of their base, 10
        // get digits with possible hex letters whatever the base, and 5 get none.
        const int roll = Below(100);
        if (roll < 45)
            text += Format(NearLimit(), hex);
        else if (roll < 85)
            AddRandomDigits(text, hex ? u"0123456789abcdefABCDEF" : u"0123456789");
        else if (roll < 95)
            AddRandomDigits(text, u"0123456789abcdefABCDEF"); // hex letters in either base
        // else no digits at all
    }

    void AddRandomDigits(std::u16string& text, std::u16string_view alphabet) {
        for (int count = Below(12) + 1; count > 0; --count)
            text += alphabet[Below(int(alphabet.size()))];
    }

    // A magnitude a few steps from a limit of either base, or from a value
    // that only a conversion which wraps around in 32 or 64 bits would take.
    unsigned __int128 NearLimit() {
        static constexpr unsigned __int128 Limits[] = {
            0u,
            2147483647u,
            2147483648u,
            4294967295u,
            4294967296u,
            4294967296u + 2147483648u,
            9999999999u,
            std::numeric_limits<std::uint64_t>::max(),
            (unsigned __int128)std::numeric_limits<std::uint64_t>::max() + 1,
        };
        const unsigned __int128 limit = Limits[Below(std::size(Limits))];
        const int step = Below(7) - 3;
        // The step runs from -3 to 3. If it would go below zero the limit is used unchanged, so 0
        // with step -2 stays 0. Otherwise a negative step converts to a huge unsigned number, and
        // the wrapping addition subtracts it.
        return step < 0 && limit < unsigned(-step) ? limit : limit + step;
    }

    std::u16string Format(unsigned __int128 value, bool hex) {
        const char16_t* digits = Chance(50) ? u"0123456789ABCDEF" : u"0123456789abcdef";
        const unsigned base = hex ? 16 : 10;
        std::u16string text;
        // The loop body runs before the test so that 0 yields "0" and not an empty text. Digits
        // come out lowest first, hence the insertion at the front.
        do {
            text.insert(text.begin(), digits[unsigned(value % base)]);
            value /= base;
        } while (value != 0);
        return text;
    }

    void Spoil(std::u16string& text) {
        // The position may be one past the end, which suits an insertion; erasing and replacing
        // clamp it to the last unit. An empty text always takes the insertion, because size() - 1
        // would wrap around there.
        const int at = Below(int(text.size()) + 1);
        const int roll = Below(3);
        if (roll == 0 || text.empty())
            text.insert(text.begin() + at, Stray());
        else if (roll == 1)
            text.erase(std::min<std::size_t>(at, text.size() - 1), 1);
        else
            text[std::min<std::size_t>(at, text.size() - 1)] = Stray();
    }

    std::mt19937_64 random_;
};

} // namespace

// Qt Test runs the private slots as tests and calls the slot of the same name ending in _data
// first to fill the table. Each row runs the test once.
class TestIntegerText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textToInteger_data();
    void textToInteger();
    void hugeTexts_data();
    void hugeTexts();
    void integerToText_data();
    void integerToText();
    void agreesWithReference();
};

void TestIntegerText::textToInteger_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // Each row must stream its cells in the order of the columns and with their exact types, and
    // QFETCH finds them by these names.
    QTest::addColumn<std::int32_t>("value");

    const auto ok = [](const char* name, const QString& text, std::int32_t value) {
        QTest::newRow(name) << text << true << value;
    };
    // The 0 only fills the column; the test builds its expectation from the valid flag and ignores
    // the value of a refused text.
    const auto bad = [](const char* name, const QString& text) {
        QTest::newRow(name) << text << false << 0;
    };

    // Blanks: spaces in front only.
    ok("plain", u"255"_s, 255);
    ok("two leading blanks", u"  255"_s, 255);
    bad("trailing blank", u"255 "_s);
    bad("blank inside", u"2 55"_s);
    bad("leading tab", u"\t5"_s);
    bad("blank then tab", u" \t5"_s);
    bad("leading newline", u"\n5"_s);
    bad("leading no-break space", u"\u00A05"_s);
    bad("leading ideographic space", u"\u30005"_s);
    bad("wide char with low byte of a blank", u"\u01205"_s);

    // One sign, right in front of the number.
    ok("plus", u"+7"_s, 7);
    ok("minus", u"-7"_s, -7);
    ok("minus zero", u"-0"_s, 0);
    ok("blanks then sign", u"  -7"_s, -7);
    bad("blank after sign", u"- 7"_s);
    bad("two signs", u"+-7"_s);
    bad("two minus signs", u"--7"_s);
    bad("sign after number", u"7-"_s);
    bad("wide char with low byte of a minus", u"\u012D7"_s);

    // Decimal: leading zeros mean nothing, there is no octal.
    ok("zero", u"0"_s, 0);
    ok("many zeros", u"0000"_s, 0);
    ok("leading zero not octal", u"010"_s, 10);
    ok("eight after leading zero", u"08"_s, 8);
    bad("hex letter in decimal", u"1A"_s);
    bad("hex letters without prefix", u"FF"_s);
    bad("point", u"1.5"_s);
    bad("exponent", u"1e3"_s);
    bad("comma", u"1,5"_s);
    // The _s literal takes its length from the literal itself, so the NUL is part of the text,
    // which is two units long.
    bad("digit then NUL", u"5\0"_s);

    // Hexadecimal prefixes, either letter case.
    ok("dollar upper", u"$FF"_s, 255);
    ok("dollar lower", u"$ff"_s, 255);
    ok("0x lower", u"0xff"_s, 255);
    ok("0X upper", u"0XFF"_s, 255);
    ok("x", u"xff"_s, 255);
    ok("X", u"XFF"_s, 255);
    ok("mixed case digits", u"$aB"_s, 171);
    ok("blanks before hex", u"  $1a"_s, 26);
    ok("plus hex", u"+$10"_s, 16);
    ok("0x after sign", u"-0x10"_s, -16);
    bad("letter beyond F", u"$FG"_s);
    bad("g", u"0xg"_s);
    bad("blank after prefix", u"$ 10"_s);
    bad("sign after prefix", u"$-10"_s);
    bad("two prefixes", u"$$10"_s);
    bad("dollar then x", u"$x10"_s);
    bad("0x then 0x", u"0x0x10"_s);
    bad("zero zero x", u"00x10"_s);
    bad("prefix after sign and blank", u"- $10"_s);
    bad("wide char with low byte of dollar", u"\u0124FF"_s);
    bad("wide char with low byte of x", u"0\u0178FF"_s);

    // Decimal range is checked on the value, leading zeros or not.
    ok("int max", u"2147483647"_s, Int32Max);
    ok("plus int max", u"+2147483647"_s, Int32Max);
    bad("int max plus one", u"2147483648"_s);
    ok("int min", u"-2147483648"_s, Int32Min);
    bad("int min minus one", u"-2147483649"_s);
    ok("int max after zeros", u"000000000000002147483647"_s, Int32Max);
    ok("int min after zeros", u"-000000000000002147483648"_s, Int32Min);
    bad("int max plus one after zeros", u"000000000000002147483648"_s);
    bad("int min minus one after zeros", u"-000000000000002147483649"_s);
    bad("2^32 - 1", u"4294967295"_s);
    bad("2^32 would wrap to zero", u"4294967296"_s);
    bad("2^64 + 1 would wrap to one", u"18446744073709551617"_s);
    bad("twenty nines", u"99999999999999999999"_s);

    // Hex takes 32 bits read as signed; a "-" wraps around.
    ok("all ones", u"$FFFFFFFF"_s, -1);
    ok("top bit", u"$80000000"_s, Int32Min);
    ok("below top bit", u"$7FFFFFFF"_s, Int32Max);
    bad("33 bits", u"$100000000"_s);
    bad("64 bits", u"$FFFFFFFFFFFFFFFF"_s);
    bad("2^64 + 1 in hex would wrap", u"$10000000000000001"_s);
    ok("nine digits with leading zero", u"$0000000FF"_s, 255);
    ok("all ones after many zeros", u"0x000000000000FFFFFFFF"_s, -1);
    ok("minus hex", u"-$10"_s, -16);
    ok("minus top bit wraps", u"-$80000000"_s, Int32Min);
    ok("minus all ones wraps", u"-$FFFFFFFF"_s, 1);
    ok("minus below top bit", u"-$7FFFFFFF"_s, -Int32Max);

    // Nothing to convert.
    bad("empty", QString());
    bad("blanks only", u"   "_s);
    bad("plus alone", u"+"_s);
    bad("minus alone", u"-"_s);
    bad("blanks and sign", u"  -"_s);
    bad("dollar alone", u"$"_s);
    bad("x alone", u"x"_s);
    bad("X alone", u"X"_s);
    bad("0x alone", u"0x"_s);
    bad("0X alone", u"0X"_s);
    bad("sign and prefix", u"-$"_s);

    // Only the ASCII digits and letters count, in either base, whatever the
    // low byte of a wider character.
    bad("dotted capital I", u"\u0130"_s);
    bad("digit then dotted capital I", u"1\u0130"_s);
    bad("dotless i", u"1\u0131"_s);
    bad("fullwidth zero", u"\uFF10"_s);
    bad("fullwidth zero after digit", u"1\uFF10"_s);
    bad("arabic-indic one", u"\u0661"_s);
    bad("devanagari zero", u"1\u0966"_s);
    bad("superscript two", u"1\u00B2"_s);
    // Outside the basic plane, so the text holds the two units D835 and DFCE after the 1. The low
    // byte of the first is 0x35, the digit 5.
    bad("mathematical bold zero", u"1\U0001D7CE"_s);
    bad("hex dotted capital I", u"$\u0130"_s);
    bad("hex fullwidth zero", u"$1\uFF10"_s);
    bad("hex fullwidth A", u"$\uFF21"_s);
    bad("hex L with stroke", u"$\u0141"_s);
    bad("hex s with caron", u"0x1\u0161"_s);
    bad("hex arabic-indic one", u"x\u0661"_s);
    bad("hex devanagari zero", u"$\u0966"_s);

    // The message repeats the text as is, even one that looks like a format.
    bad("percent one", u"%1"_s);
    bad("percent s", u"%s"_s);
}

void TestIntegerText::textToInteger() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(std::int32_t, value);

    const Outcome outcome = Convert(text);
    const Outcome expected =
        valid ? Outcome{value, {}} : Outcome{std::nullopt, FailureMessage(text)};
    QVERIFY2(outcome == expected,
             qPrintable(u"got %1, expected %2"_s.arg(Describe(outcome), Describe(expected))));
    // The non-throwing form follows the same grammar.
    QCOMPARE(TryTextToInteger(text), expected.value);
}

void TestIntegerText::hugeTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<std::int32_t>("value");

    // Just over a million code units, 1048576.
    constexpr qsizetype Size = 1 << 20;
    QString mixed;
    mixed.reserve(Size);
    // The pattern is 12 units long, so the loop stops after 87382 rounds at 1048584 units,
    // slightly past Size.
    while (mixed.size() < Size)
        mixed += u"12 +-$xAF\t.\u0130"_s;

    QTest::newRow("ones") << QString(Size, u'1') << false << 0;
    QTest::newRow("zeros") << QString(Size, u'0') << true << 0;
    QTest::newRow("zeros then int min")
        << u"-"_s + QString(Size, u'0') + u"2147483648"_s << true << Int32Min;
    QTest::newRow("blanks") << QString(Size, u' ') << false << 0;
    QTest::newRow("blanks then digit") << QString(Size, u' ') + u'7' << true << 7;
    QTest::newRow("mixed") << mixed << false << 0;
    QTest::newRow("hex digits") << u"$"_s + QString(Size, u'F') << false << 0;
    QTest::newRow("hex zeros then FF") << u"$"_s + QString(Size, u'0') + u"FF"_s << true << 255;
}

// Long input must neither overflow the accumulator nor run out of stack.
void TestIntegerText::hugeTexts() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(std::int32_t, value);

    const Outcome outcome = Convert(text);
    QCOMPARE(outcome.value.has_value(), valid);
    if (valid)
        QCOMPARE(*outcome.value, value);
    else
        QVERIFY(outcome.message == FailureMessage(text));
}

void TestIntegerText::integerToText_data() {
    QTest::addColumn<std::int32_t>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0 << u"0"_s;
    QTest::newRow("255") << 255 << u"255"_s;
    QTest::newRow("-5") << -5 << u"-5"_s;
    QTest::newRow("int min") << Int32Min << u"-2147483648"_s;
    QTest::newRow("int max") << Int32Max << u"2147483647"_s;
}

void TestIntegerText::integerToText() {
    QFETCH(std::int32_t, value);
    QFETCH(QString, text);

    QCOMPARE(IntegerToText(value), text);
    const Outcome back = Convert(text);
    // Reads the text back, so both directions must agree, the two limits included. An empty
    // optional never equals the value, so a refusal fails here as well.
    QVERIFY2(back.value == value, qPrintable(Describe(back)));
}

// Random texts near the grammar against the reference reading. Set
// TINTORA_SEED to replay a reported run.
void TestIntegerText::agreesWithReference() {
    std::uint64_t seed = 20240611;
    if (qEnvironmentVariableIsSet("TINTORA_SEED")) {
        bool parsed = false;
        // Base 0 follows C notation: 0x starts a hex seed and a leading 0 an octal one, so 010
        // means 8. A variable that is set but empty does not parse and fails the test.
        seed = qEnvironmentVariable("TINTORA_SEED").toULongLong(&parsed, 0);
        QVERIFY2(parsed, "TINTORA_SEED is not a number");
    }
    qInfo("seed %llu", static_cast<unsigned long long>(seed));

    constexpr int Texts = 100'000;
    TextGenerator generator(seed);
    int accepted = 0;
    for (int i = 0; i < Texts; ++i) {
        // Every text continues the engine's sequence, so text #i can be reached only by generating
        // all the earlier ones from the same seed.
        const std::u16string text = generator.Next();
        const Outcome expected = ReferenceOutcome(text);
        const Outcome outcome = Convert(QString::fromStdU16String(text));
        if (outcome != expected) {
            // The three texts go into a single arg() call, which fills their markers in one pass.
            // Chained calls would also replace a %4 that came from the tested text.
            QFAIL(qPrintable(u"seed %1, text #%2 %3: got %4, expected %5"_s.arg(seed).arg(i).arg(
                Visible(QString::fromStdU16String(text)), Describe(outcome), Describe(expected))));
        }
        // Reached only when both readings agree, so the count holds for the reference as well.
        accepted += outcome.value.has_value();
    }
    qInfo("%d of %d texts converted", accepted, Texts);
    // A generator that drifted to one side would test half the grammar.
    QVERIFY(accepted > Texts / 5);
    // Together the two checks demand more than 20000 and fewer than 80000 accepted texts out of
    // 100000.
    QVERIFY(accepted < Texts - Texts / 5);
}

// Supplies main() with a core application and no GUI. The moc output is included below because the
// class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestIntegerText)
#include "tst_integertext.moc"
