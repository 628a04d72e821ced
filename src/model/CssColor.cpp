/*
 * Reads one CSS colour from a text and gives either its 8-bit sRGB levels or a message that says
 * what is wrong and where. ReadCssColor trims the text and hands it to TParser, which picks hex
 * digits, a colour name or a function by the first characters. A function's text goes through
 * Arguments (tokens), Split (three values and an alpha) and ValueOf (numbers on the function's own
 * scale), and is then converted and mapped into sRGB. The first error ends the reading: Fail
 * throws from any depth, and ReadCssColor turns the exception into the message.
 */
#include "model/CssColor.h"

#include "model/ColorNameUnit.h"
#include "model/CssColorSpaces.h"

#include <QHash>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Longer than any colour with generous spacing, short enough that a pasted
// document is turned away before it is even trimmed.
constexpr qsizetype MaxUntrimmedLength = 64 * 1024;

// Carries a message from Fail to ReadCssColor, which catches this type alone. Code that runs the
// parser from elsewhere has to catch it too.
struct TSyntaxError {
    QString Message;
};

[[noreturn]] void Fail(const QString& message) {
    throw TSyntaxError{message};
}

bool IsCssSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}
bool IsAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
bool IsNameChar(QChar c) {
    return IsAsciiLetter(c) || IsDigit(c) || c == u'-' || c == u'_';
}

// Case folding of ASCII letters only, as CSS does for keywords: a Unicode
// lower-casing would let the Kelvin sign pass for a 'k'.
QString AsciiLower(QStringView text) {
    QString lower = text.toString();
    for (QChar& c : lower) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return lower;
}

// Bits that are combined into the set of kinds a component takes, so that one mask both checks a
// token and words the error message.
enum TKind : unsigned { Number = 1, Percentage = 2, Angle = 4, None = 8 };

// One piece of a function's arguments. Text is a view into the text being read and not a copy, so
// a token must not outlive that text. Number and Unit mean something for a Value only.
struct TToken {
    enum TType { Value, Word, Comma, Slash } Type = Value;
    double Number = 0;
    QString Unit; // lower case: "", "%", "deg", "rad", "grad" or "turn"
    QStringView Text;
    qsizetype Position = 0; // from 1 in the text as given
};

// Built at the first look-up of a colour name and kept from then on, so ColorNames must be filled
// before that. The keys are folded to lower case as ParseKeyword's name is, which makes the
// look-up ignore ASCII case.
const QHash<QString, TRgb>& NamedColorTable() {
    static const QHash<QString, TRgb> table = [] {
        QHash<QString, TRgb> names;
        for (int i = 0; i < ColorNames->Count(); ++i) {
            names.insert(AsciiLower(ColorNames->Strings(i)),
                         RgbOf(ColorOfCode(CodeOfEntry(ColorNames->Objects(i))).value_or(0)));
        }
        // Added by CSS Color 4 after the list was drawn up.
        names.insert(u"rebeccapurple"_s, TRgb{0x66, 0x33, 0x99});
        return names;
    }();
    return table;
}

// One value that a function takes: its name for messages, the kinds allowed, and the scale for
// percentages. A hue has the scale 0, as it takes no percentage, so nothing may divide by the
// scale without leaving hues out first.
struct TComponent {
    const char* Name;
    unsigned Kinds;
    double PercentScale; // the value 100% stands for
};

// Parses a text that is already trimmed and not empty: Parse reads its first character unchecked.
// The offset is the number of characters trimmed from the front. It is added to positions in
// messages, so that they count in the text as the user gave it.
class TParser {
public:
    TParser(QStringView text, qsizetype offset) : text_(text), offset_(offset) {}

    TCssColor Parse() {
        if (text_.front() == u'#')
            return ParseHex();
        if (!IsAsciiLetter(text_.front()) && text_.front() != u'-' && text_.front() != u'_')
            Fail(u"a colour starts with '#', a name or a function such as rgb(), not "_s +
                 Describe(0) + At(0));
        // The name runs as far as name characters go, and what stops it decides: a '(' directly
        // after it makes a function, the end of the text a keyword, and anything else is an error.
        // "rgb (1 2 3)" therefore fails at the space.
        qsizetype end = 0;
        while (end < text_.size() && IsNameChar(text_[end]))
            ++end;
        const QString name = AsciiLower(text_.first(end));
        if (end < text_.size() && text_[end] == u'(')
            return ParseFunction(name, end + 1);
        if (end < text_.size())
            Fail(Describe(end) + At(end) + u" does not belong in a colour name"_s);
        return ParseKeyword(name);
    }

private:
    QStringView text_;
    qsizetype offset_;

    QString At(qsizetype index) const {
        return u" at character "_s + QString::number(index + offset_ + 1);
    }

    QString Describe(qsizetype index) const {
        const QChar c = text_[index];
        // A character beyond the 16-bit range takes two units, and half of one cannot be shown, so
        // both are quoted together. A character that does not print, or a lone surrogate, is given
        // by its code, such as U+0007.
        if (c.isHighSurrogate() && index + 1 < text_.size() && text_[index + 1].isLowSurrogate())
            return u'\'' + text_.sliced(index, 2).toString() + u'\'';
        if (c.isPrint() && !c.isSurrogate())
            return u'\'' + QString(c) + u'\'';
        return u"U+"_s + QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
    }

    TCssColor ParseHex() {
        qsizetype end = 1;
        while (end < text_.size() && HexDigits.Contains(text_[end]))
            ++end;
        if (end < text_.size())
            Fail(Describe(end) + At(end) + u" is not a hexadecimal digit"_s);
        const qsizetype digits = end - 1;
        if (digits != 3 && digits != 4 && digits != 6 && digits != 8)
            Fail(u"a hex colour has 3, 4, 6 or 8 digits, not "_s + QString::number(digits));
        const bool shortForm = digits <= 4;
        const auto channel = [&](int i) {
            // One digit stands for itself doubled, and 17 times the digit does that: 'a' is 10,
            // and 10 * 17 = 170 = 0xAA.
            if (shortForm)
                return text_.sliced(1 + i, 1).toInt(nullptr, 16) * 17;
            return text_.sliced(1 + 2 * i, 2).toInt(nullptr, 16);
        };
        TCssColor color;
        color.Form = TCssForm::Hex;
        color.Color = {std::uint8_t(channel(0)), std::uint8_t(channel(1)),
                       std::uint8_t(channel(2))};
        // The digit count is tested first because channel(3) would read past the end of a colour
        // without alpha. "#fff8" has the alpha 8 * 17 = 136 and is marked as dropped; "#ffff" is
        // opaque and loses nothing.
        color.AlphaDropped = (digits == 4 || digits == 8) && channel(3) != 255;
        return color;
    }

    TCssColor ParseKeyword(const QString& name) {
        TCssColor color;
        // Handled before the table, since it is no plain colour: Color keeps its default and the
        // alpha counts as dropped.
        if (name == u"transparent") {
            color.Form = TCssForm::Transparent;
            color.AlphaDropped = true;
            return color;
        }
        if (name == u"currentcolor")
            Fail(u"currentcolor is the colour of the text around it, which only a page has"_s);
        const auto found = NamedColorTable().constFind(name);
        if (found == NamedColorTable().constEnd())
            Fail(u'\'' + text_.toString() + u"' is not a CSS colour name"_s);
        color.Form = TCssForm::Name;
        color.Color = *found;
        return color;
    }

    // Always throws, with the most helpful message for the name. It serves both an unknown
    // function that starts the text and any function found among the arguments, such as the calc()
    // in "rgb(calc(1) 2 3)".
    [[noreturn]] void Unsupported(const QString& name, qsizetype index) const {
        if (name == u"color-mix")
            Fail(u"color-mix()"_s + At(index) +
                 u" is not supported: mix the colours first and give the result"_s);
        if (name == u"var" || name == u"env" || name == u"attr")
            Fail(name + u"()"_s + At(index) +
                 u" needs a page to look the value up in: give the value itself"_s);
        static const QStringList math = {
            u"calc"_s, u"min"_s, u"max"_s, u"clamp"_s, u"round"_s, u"mod"_s,  u"rem"_s, u"abs"_s,
            u"sign"_s, u"sin"_s, u"cos"_s, u"tan"_s,   u"pow"_s,   u"sqrt"_s, u"exp"_s, u"log"_s};
        if (math.contains(name))
            Fail(name + u"()"_s + At(index) + u" is not supported: write the plain number"_s);
        Fail(u'\'' + name + u"()' at character "_s + QString::number(index + offset_ + 1) +
             u" is not a CSS colour function"_s);
    }

    // The tokens between the brackets; the closing bracket must end the text.
    std::vector<TToken> Arguments(const QString& function, qsizetype index) const {
        // The index comes in just after the '(' and moves past one token in each round. The only
        // way out without an error is a ')' that is the last character of the text, and
        // ParseFunction relies on that to place the closing bracket.
        std::vector<TToken> tokens;
        for (;;) {
            while (index < text_.size() && IsCssSpace(text_[index]))
                ++index;
            if (index == text_.size())
                Fail(function + u"() is missing its closing ')'"_s);
            const QChar c = text_[index];
            if (c == u')') {
                if (index + 1 < text_.size())
                    Fail(Describe(index + 1) + At(index + 1) + u" comes after the colour's ')'"_s);
                return tokens;
            }
            // Commas and slashes are only collected here. Whether they stand in the right place is
            // for Split to say.
            if (c == u',' || c == u'/') {
                tokens.push_back({c == u',' ? TToken::Comma : TToken::Slash, 0, QString(),
                                  text_.sliced(index, 1), index + offset_ + 1});
                ++index;
            } else if (IsDigit(c) || c == u'.' || c == u'+' || (c == u'-' && StartsNumber(index))) {
                tokens.push_back(NumberAt(index));
            } else if (IsAsciiLetter(c) || c == u'-' || c == u'_') {
                const qsizetype start = index;
                while (index < text_.size() && IsNameChar(text_[index]))
                    ++index;
                const QString word = AsciiLower(text_.sliced(start, index - start));
                // A name with a '(' is a nested function, which no argument may be. It is caught
                // here, where the name is known, instead of failing at the bracket with a message
                // about a stray character.
                if (index < text_.size() && text_[index] == u'(')
                    Unsupported(word, start);
                tokens.push_back({TToken::Word, 0, QString(), text_.sliced(start, index - start),
                                  start + offset_ + 1});
            } else {
                Fail(Describe(index) + At(index) + u" does not belong in "_s + function + u"()"_s);
            }
        }
    }

    // A '-' starts a number only before a digit or before a point with a digit, as in "-5" and
    // "-.5"; otherwise it starts a word. A '+' needs no such test, because no word begins with
    // one.
    bool StartsNumber(qsizetype index) const {
        if (index + 1 < text_.size() && IsDigit(text_[index + 1]))
            return true;
        return index + 2 < text_.size() && text_[index + 1] == u'.' && IsDigit(text_[index + 2]);
    }

    // CSS's number: a sign, digits with at most one point and at least one
    // digit after it, an exponent; then a unit or '%' directly after.
    TToken NumberAt(qsizetype& index) const {
        // The index is the caller's own and ends just past the number and its unit. The start is
        // kept for the position and for the text quoted in messages.
        const qsizetype start = index;
        if (text_[index] == u'+' || text_[index] == u'-')
            ++index;
        qsizetype digits = 0;
        while (index < text_.size() && IsDigit(text_[index]))
            ++index, ++digits;
        // The point is taken only with a digit after it. In "1." the number ends at the 1, and the
        // point is then refused as something that cannot follow a number.
        if (index + 1 < text_.size() && text_[index] == u'.' && IsDigit(text_[index + 1])) {
            ++index;
            while (index < text_.size() && IsDigit(text_[index]))
                ++index, ++digits;
        }
        if (digits == 0)
            Fail(Describe(start) + At(start) + u" does not start a number"_s);
        // An 'e' belongs to the number only when digits follow, with or without a sign. "1e3" is
        // thus 1000, while in "1em" the index stays at the 'e' and "em" is read as a unit, and
        // refused as unknown.
        if (index < text_.size() && (text_[index] == u'e' || text_[index] == u'E')) {
            qsizetype exponent = index + 1;
            if (exponent < text_.size() && (text_[exponent] == u'+' || text_[exponent] == u'-'))
                ++exponent;
            if (exponent < text_.size() && IsDigit(text_[exponent])) {
                index = exponent;
                while (index < text_.size() && IsDigit(text_[index]))
                    ++index;
            }
        }
        const QStringView number = text_.sliced(start, index - start);
        std::string latin1 = number.toLatin1().toStdString();
        // std::from_chars takes a leading '-' but no '+', which CSS allows. It also ignores the
        // locale, so the decimal point is a point everywhere.
        if (latin1.front() == '+')
            latin1.erase(0, 1);
        double value = 0;
        const auto [end, error] =
            std::from_chars(latin1.data(), latin1.data() + latin1.size(), value);
        // The characters were checked above, so what can still go wrong is the size: 1e999 fits no
        // double and is refused here.
        if (error != std::errc() || end != latin1.data() + latin1.size() || !std::isfinite(value))
            Fail(u"the number "_s + number.toString() + At(start) + u" is out of range"_s);

        QString unit;
        if (index < text_.size() && text_[index] == u'%') {
            unit = u"%"_s;
            ++index;
        } else if (index < text_.size() && (IsAsciiLetter(text_[index]) || text_[index] == u'_')) {
            const qsizetype unitStart = index;
            while (index < text_.size() && IsNameChar(text_[index]))
                ++index;
            unit = AsciiLower(text_.sliced(unitStart, index - unitStart));
            if (unit != u"deg" && unit != u"rad" && unit != u"grad" && unit != u"turn")
                Fail(u"unknown unit '"_s + text_.sliced(unitStart, index - unitStart).toString() +
                     u'\'' + At(unitStart) + u": angles take deg, rad, grad or turn"_s);
        }
        // Two values need something between them, so "10-5" and "50%5" are errors and not two
        // numbers each. The end of the text passes, and Arguments then reports the missing ')'.
        if (index < text_.size() && !IsCssSpace(text_[index]) && text_[index] != u',' &&
            text_[index] != u'/' && text_[index] != u')')
            Fail(Describe(index) + At(index) + u" cannot follow a number"_s);
        return {TToken::Value, value, unit, text_.sliced(start, index - start),
                start + offset_ + 1};
    }

    // A function's arguments sorted by role. Values are copies, but Alpha points into the token
    // vector given to Split, so that vector must stay alive and unchanged while Alpha is in use;
    // null means that no alpha was written.
    struct TArguments {
        std::vector<TToken> Values;
        const TToken* Alpha = nullptr;
        bool Legacy = false;
    };

    // A token's position already counts from 1 in the text as given. Adding the offset again, as
    // At does for an index, would point too far right.
    static QString Where(const TToken& token) {
        return u" at character "_s + QString::number(token.Position);
    }

    // Three values, then an alpha: after '/' in the space syntax, after a
    // third comma in the comma syntax of rgb() and hsl().
    TArguments Split(const QString& function, const std::vector<TToken>& tokens, qsizetype closing,
                     bool commasAllowed) const {
        TArguments args;
        const QString call = function + u"()"_s;
        // Looked for before anything else, as the values of a relative colour would otherwise fail
        // with a message about their count or order.
        for (const TToken& token : tokens) {
            if (token.Type == TToken::Word &&
                token.Text.compare(u"from"_s, Qt::CaseInsensitive) == 0)
                Fail(u"relative colours ('from'"_s + Where(token) + u") are not supported"_s);
        }
        // The second token settles the syntax for the whole call: "1, 2, 3" is the comma syntax,
        // "1 2 3" is not. A comma that turns up later, as in "1 2, 3", is then reported as a mix
        // of the two.
        args.Legacy = tokens.size() > 1 && tokens[1].Type == TToken::Comma;
        if (args.Legacy && !commasAllowed)
            Fail(call + u" takes no commas (','"_s + Where(tokens[1]) +
                 u"): separate its values with spaces"_s);
        std::size_t i = 0;
        bool alpha = false;
        while (i < tokens.size()) {
            const TToken& token = tokens[i];
            if (token.Type == TToken::Comma || token.Type == TToken::Slash) {
                Fail(u"'"_s + token.Text.toString() + u"'"_s + Where(token) +
                     u" stands where a value of "_s + call + u" belongs"_s);
            }
            if (alpha)
                Fail(token.Text.toString() + Where(token) + u" comes after the alpha of "_s + call);
            // With three values read, a fourth is the alpha in the comma syntax, as in "1, 2, 3,
            // 0.5". In the space syntax it is an error, because the alpha there needs a '/'.
            if (args.Values.size() == 3) {
                if (!args.Legacy)
                    Fail(u"a fourth value ("_s + token.Text.toString() + Where(token) + u") in "_s +
                         call + u": an alpha goes after '/'"_s);
                args.Alpha = &token;
                alpha = true;
            } else {
                args.Values.push_back(token);
            }
            ++i;
            if (i == tokens.size())
                break;
            const TToken& next = tokens[i];
            if (args.Legacy) {
                if (next.Type != TToken::Comma)
                    Fail(call + u" in the comma syntax needs a ',' between its values, not "_s +
                         (next.Type == TToken::Slash ? u"'/'"_s : next.Text.toString()) +
                         Where(next));
                // The comma is stepped over and has to lead to something, which refuses the
                // trailing one in "1, 2, 3,".
                ++i;
                if (i == tokens.size())
                    Fail(u"a value must follow the ','"_s + Where(next) + u" in "_s + call);
            } else if (next.Type == TToken::Comma) {
                Fail(u"','"_s + Where(next) + u": "_s + call +
                     u" takes commas between all its values or none"_s);
            } else if (next.Type == TToken::Slash) {
                if (args.Values.size() != 3)
                    Fail(u"'/'"_s + Where(next) + u" comes before the third value of "_s + call);
                if (i + 1 == tokens.size())
                    Fail(u"an alpha must follow the '/'"_s + Where(next) + u" in "_s + call);
                if (alpha)
                    Fail(u"'/'"_s + Where(next) + u" comes after the alpha of "_s + call);
                ++i;
                // Slash and alpha are taken in one step, and the alpha has to be the last token.
                // The loop thus never meets an alpha of the space syntax as a value of its own.
                args.Alpha = &tokens[i];
                alpha = true;
                ++i;
                if (i < tokens.size())
                    Fail(tokens[i].Text.toString() + Where(tokens[i]) +
                         u" comes after the alpha of "_s + call);
            }
        }
        if (args.Values.size() < 3)
            Fail(call + u" needs three values, "_s +
                 (args.Values.empty() ? u"found none"_s
                                      : u"found "_s + QString::number(args.Values.size())) +
                 u" before the ')' at character "_s + QString::number(closing + offset_ + 1));
        return args;
    }

    // Words a set of kinds for a message: number, percentage and none give "a number, a percentage
    // or none". The set must hold at least one kind, since the last name is taken off the list.
    static QString KindsText(unsigned kinds) {
        QStringList names;
        if (kinds & Number)
            names << u"a number"_s;
        if (kinds & Percentage)
            names << u"a percentage"_s;
        if (kinds & Angle)
            names << u"an angle"_s;
        if (kinds & None)
            names << u"none"_s;
        if (names.size() == 1)
            return names.front();
        const QString last = names.takeLast();
        return names.join(u", "_s) + u" or "_s + last;
    }

    static double ValueOf(const TToken& token, const TComponent& component, const QString& call) {
        // Never returns, since Fail throws. The checks below can therefore go on as if the token
        // were of a kind that the component takes.
        const auto wrong = [&]() {
            Fail(u"the "_s + QString::fromLatin1(component.Name) + u" of "_s + call + u" is "_s +
                 KindsText(component.Kinds) + u", not "_s + token.Text.toString() + Where(token));
        };
        if (token.Type == TToken::Word) {
            if (!(component.Kinds & None) ||
                token.Text.compare(u"none"_s, Qt::CaseInsensitive) != 0)
                wrong();
            // The keyword none counts as zero, for an alpha as well.
            return 0;
        }
        if (token.Unit.isEmpty()) {
            if (!(component.Kinds & (Number | Angle)))
                wrong();
            // A bare number is in degrees where the component is an angle, and goes through the
            // same limit as one with a unit. Elsewhere it is taken as it stands, on the function's
            // own scale.
            return component.Kinds & Angle ? Hue(token.Number, token, component, call)
                                           : token.Number;
        }
        if (token.Unit == u"%") {
            if (!(component.Kinds & Percentage))
                wrong();
            // 50% of a component whose 100% is 255 gives 50 * 255 / 100 = 127.5. Nothing is
            // rounded before the colour is converted.
            const double value = token.Number * component.PercentScale / 100;
            // Past about 1e306% the product overflows; the other way round
            // it cannot, since no component stands for more than 255 at
            // 100%. Every smaller percentage keeps its rounding as before.
            return std::isfinite(value) ? value : token.Number / 100 * component.PercentScale;
        }
        if (!(component.Kinds & Angle))
            wrong();
        // What is left is an angle with a unit, brought to degrees: 100grad is 90 and 0.5turn is
        // 180, while deg needs no change.
        double degrees = token.Number;
        if (token.Unit == u"rad")
            degrees = token.Number * 180 / std::numbers::pi;
        else if (token.Unit == u"grad")
            degrees = token.Number * 0.9;
        else if (token.Unit == u"turn")
            degrees = token.Number * 360;
        return Hue(degrees, token, component, call);
    }

    // From 2^52 degrees up a double holds no fraction of a degree, and the
    // hue, which is the angle modulo 360, is lost to rounding (or, past the
    // largest double, to infinity): such a hue is refused, not guessed.
    static double Hue(double degrees, const TToken& token, const TComponent& component,
                      const QString& call) {
        constexpr double MostDegrees = 4503599627370496.0; // 2^52
        // Written as a negated "less than" so that a value that is not a number fails too, not
        // only one that is too large.
        if (!(std::abs(degrees) < MostDegrees))
            Fail(u"the "_s + QString::fromLatin1(component.Name) + u" of "_s + call + u", "_s +
                 token.Text.toString() + Where(token) +
                 u", is too large a number of degrees to give an angle"_s);
        return degrees;
    }

    // A row of the table in ParseFunction: how a function is named, reported and converted, and
    // its three components in the order they are written.
    struct TFunction {
        const char* Name;
        TCssForm Form;
        TCssSpace Space;
        bool CommasAllowed;
        TComponent Components[3];
    };

    // The colour lies outside sRGB and converting it overflows, so that
    // there is no colour to map into sRGB. The value blamed is the largest
    // for its scale (the value its 100% stands for); a hue, under 2^52
    // degrees, overflows nothing.
    [[noreturn]] static void TooLarge(const TFunction& function, const TCoords& coords,
                                      const TArguments& args, const QString& call) {
        int largest = -1;
        // Below any size, so that a component is chosen even if all of them are zero. Hues are
        // skipped because their scale of 0 would be divided by, which leaves each function needing
        // at least one component that is no hue.
        double most = -1;
        for (int i = 0; i < 3; ++i) {
            if (function.Components[i].Kinds & Angle)
                continue;
            const double size = std::abs(coords[i]) / function.Components[i].PercentScale;
            if (size > most) {
                most = size;
                largest = i;
            }
        }
        const TToken& token = args.Values[largest];
        Fail(u"the "_s + QString::fromLatin1(function.Components[largest].Name) + u" of "_s + call +
             u", "_s + token.Text.toString() + Where(token) +
             u", is too large for the colour to be computed"_s);
    }

    TCssColor ParseFunction(const QString& name, qsizetype open) {
        constexpr unsigned Mixed = Number | Percentage | None;
        constexpr unsigned Hue = Number | Angle | None;
        static const TFunction functions[] = {
            {"rgb",
             TCssForm::Rgb,
             TCssSpace::Srgb,
             true,
             {{"red", Mixed, 255}, {"green", Mixed, 255}, {"blue", Mixed, 255}}},
            {"rgba",
             TCssForm::Rgb,
             TCssSpace::Srgb,
             true,
             {{"red", Mixed, 255}, {"green", Mixed, 255}, {"blue", Mixed, 255}}},
            {"hsl",
             TCssForm::Hsl,
             TCssSpace::Hsl,
             true,
             {{"hue", Hue, 0}, {"saturation", Mixed, 100}, {"lightness", Mixed, 100}}},
            {"hsla",
             TCssForm::Hsl,
             TCssSpace::Hsl,
             true,
             {{"hue", Hue, 0}, {"saturation", Mixed, 100}, {"lightness", Mixed, 100}}},
            {"hwb",
             TCssForm::Hwb,
             TCssSpace::Hwb,
             false,
             {{"hue", Hue, 0}, {"whiteness", Mixed, 100}, {"blackness", Mixed, 100}}},
            {"lab",
             TCssForm::Lab,
             TCssSpace::Lab,
             false,
             {{"lightness", Mixed, 100}, {"a", Mixed, 125}, {"b", Mixed, 125}}},
            {"lch",
             TCssForm::Lch,
             TCssSpace::Lch,
             false,
             {{"lightness", Mixed, 100}, {"chroma", Mixed, 150}, {"hue", Hue, 0}}},
            {"oklab",
             TCssForm::Oklab,
             TCssSpace::Oklab,
             false,
             {{"lightness", Mixed, 1}, {"a", Mixed, 0.4}, {"b", Mixed, 0.4}}},
            {"oklch",
             TCssForm::Oklch,
             TCssSpace::Oklch,
             false,
             {{"lightness", Mixed, 1}, {"chroma", Mixed, 0.4}, {"hue", Hue, 0}}},
            {"color",
             TCssForm::Color,
             TCssSpace::Srgb,
             false,
             {{"first value", Mixed, 1}, {"second value", Mixed, 1}, {"third value", Mixed, 1}}},
        };
        const auto function =
            std::find_if(std::begin(functions), std::end(functions),
                         [&](const TFunction& f) { return name == QLatin1StringView(f.Name); });
        if (function == std::end(functions))
            Unsupported(name, 0);

        std::vector<TToken> tokens = Arguments(name, open);
        const qsizetype closing = text_.size() - 1;
        TCssSpace space = function->Space;
        // How messages name the function. For color() it later takes in the space, as in
        // "color(srgb …)".
        QString call = name + u"()"_s;
        if (function->Form == TCssForm::Color) {
            if (tokens.empty() || tokens.front().Type != TToken::Word)
                Fail(
                    u"color() starts with the name of a colour space such as srgb or display-p3"_s);
            const QString spaceName = AsciiLower(tokens.front().Text);
            if (spaceName == u"from")
                Fail(u"relative colours ('from'"_s + Where(tokens.front()) +
                     u") are not supported"_s);
            static const QHash<QString, TCssSpace> spaces = {
                {u"srgb"_s, TCssSpace::Srgb},
                {u"srgb-linear"_s, TCssSpace::SrgbLinear},
                {u"display-p3"_s, TCssSpace::DisplayP3},
                {u"a98-rgb"_s, TCssSpace::A98Rgb},
                {u"prophoto-rgb"_s, TCssSpace::ProPhotoRgb},
                {u"rec2020"_s, TCssSpace::Rec2020},
                {u"xyz"_s, TCssSpace::XyzD65},
                {u"xyz-d50"_s, TCssSpace::XyzD50},
                {u"xyz-d65"_s, TCssSpace::XyzD65},
            };
            const auto found = spaces.constFind(spaceName);
            if (found == spaces.constEnd())
                Fail(u"unknown colour space '"_s + tokens.front().Text.toString() + u"'"_s +
                     Where(tokens.front()) +
                     u" in color(): it takes srgb, srgb-linear, display-p3, a98-rgb, "
                     "prophoto-rgb, rec2020, xyz, xyz-d50 or xyz-d65"_s);
            space = *found;
            call = u"color("_s + spaceName + u" …)"_s;
            // Without the space's name the tokens look like those of any other function. This has
            // to come before Split, whose Alpha points into the vector and would be left wrong by
            // an erase.
            tokens.erase(tokens.begin());
        }
        if (tokens.empty())
            Fail(call + u" is empty: it needs three values"_s);
        // Split adds the "()" itself, so it gets the name only up to the bracket: "color(srgb …)"
        // is cut to "color".
        const TArguments args =
            Split(call.first(call.indexOf(u'(')), tokens, closing, function->CommasAllowed);

        TCoords coords;
        for (int i = 0; i < 3; ++i) {
            TComponent component = function->Components[i];
            if (args.Legacy) {
                // The comma syntax predates none and, in hsl(), numbers for
                // percentages.
                component.Kinds &= ~unsigned(None);
                // After the hue only percentages are left: "hsl(120, 50%, 50%)" is read, while
                // "hsl(120, 50, 50)" is refused. With spaces both ways of writing are taken.
                if (space == TCssSpace::Hsl && i > 0)
                    component.Kinds = Percentage;
            }
            coords[i] = ValueOf(args.Values[i], component, call);
        }
        // ValueOf has let only plain numbers and percentages through by now, so comparing the
        // units is enough to find a mix.
        if (args.Legacy && space == TCssSpace::Srgb &&
            !(args.Values[0].Unit == args.Values[1].Unit &&
              args.Values[1].Unit == args.Values[2].Unit))
            Fail(call +
                 u" in the comma syntax takes three numbers or three percentages, "
                 "not a mix ("_s +
                 args.Values[1].Text.toString() + Where(args.Values[1]) + u")"_s);
        double alpha = 1;
        // The alpha is not clamped, since it is only compared with 1 below: 150% gives 1.5 and
        // counts as opaque, 50% gives 0.5 and counts as dropped.
        if (args.Alpha)
            alpha =
                ValueOf(*args.Alpha, {"alpha", args.Legacy ? Number | Percentage : Mixed, 1}, call);

        // What CSS clamps when it reads the value; everything else out of
        // range is a colour outside sRGB and is gamut-mapped below.
        switch (function->Form) {
        case TCssForm::Rgb:
            // Brings the channels from 0 to 255 down to 0 to 1, the scale that color(srgb …) is
            // written in. Clamping here makes the 300 in "rgb(300 0 0)" plain full red, whereas a
            // 1.2 in color() keeps its excess until the mapping.
            for (double& c : coords)
                c = std::clamp(c / 255, 0.0, 1.0);
            break;
        case TCssForm::Hsl: coords[1] = std::max(coords[1], 0.0); break;
        case TCssForm::Lab: coords[0] = std::clamp(coords[0], 0.0, 100.0); break;
        case TCssForm::Lch:
            coords[0] = std::clamp(coords[0], 0.0, 100.0);
            coords[1] = std::max(coords[1], 0.0);
            break;
        case TCssForm::Oklab: coords[0] = std::clamp(coords[0], 0.0, 1.0); break;
        case TCssForm::Oklch:
            coords[0] = std::clamp(coords[0], 0.0, 1.0);
            coords[1] = std::max(coords[1], 0.0);
            break;
        default: break;
        }

        TCssColor color;
        color.Form = function->Form;
        color.AlphaDropped = alpha < 1;
        // Within half a level of the gamut, rounding to 8 bits is all the
        // mapping there is; only beyond it is the user told.
        constexpr double Reach = 0.5 / 255;
        // The plain conversion serves only to tell whether the colour lies outside sRGB. Half a
        // level is about 0.00196, so a channel of 1.001 passes and one of 1.003 counts as mapped.
        // The negated test also counts a channel that is not a number as outside.
        const TCoords origin = ToSrgb(space, coords);
        color.GamutMapped = std::any_of(origin.begin(), origin.end(),
                                        [](double c) { return !(c >= -Reach && c <= 1 + Reach); });
        const std::optional<TCoords> mapped = GamutMapToSrgb(space, coords);
        if (!mapped)
            TooLarge(*function, coords, args, call);
        const TCoords& rgb = *mapped;
        // Rounds to the nearest level: 0.5 * 255 = 127.5 becomes 128. The channels must lie
        // between 0 and 1 by now, because a level outside 0 to 255 would wrap around in 8 bits.
        const auto level = [](double c) { return std::uint8_t(std::lround(c * 255)); };
        color.Color = {level(rgb[0]), level(rgb[1]), level(rgb[2])};
        return color;
    }
};

} // namespace

TCssReading ReadCssColor(QStringView text) {
    TCssReading reading;
    const auto tooLong = [&](qsizetype length) {
        reading.Error = u"the text is "_s + QString::number(length) +
                        u" characters long; a colour is at most "_s +
                        QString::number(MaxCssColorLength);
    };
    // Tested on the raw length, so that a huge text costs no scan for spaces. A shorter one is
    // judged by its trimmed length below, and spaces around a colour do not count against it.
    if (text.size() > MaxUntrimmedLength) {
        tooLong(text.size());
        return reading;
    }
    qsizetype start = 0;
    qsizetype end = text.size();
    // Trims every space that Unicode knows, such as a no-break space copied along with the colour.
    // Between a function's arguments only the five of IsCssSpace are skipped.
    while (start < end && text[start].isSpace())
        ++start;
    while (end > start && text[end - 1].isSpace())
        --end;
    if (start == end) {
        reading.Error = u"no colour given: the text is empty"_s;
        return reading;
    }
    if (end - start > MaxCssColorLength) {
        tooLong(end - start);
        return reading;
    }
    try {
        // Passing start as the offset keeps positions right: in "  #ggg" the first wrong digit has
        // the index 1 in the trimmed text and is reported as character 1 + 2 + 1 = 4.
        reading.Color = TParser(text.sliced(start, end - start), start).Parse();
    } catch (const TSyntaxError& error) {
        reading.Error = error.Message;
    }
    return reading;
}
