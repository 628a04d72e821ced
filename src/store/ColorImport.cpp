/*
 * Turns the bytes of a palette, style sheet, JSON document or plain text into a list of colours,
 * with the places that gave none and the reasons. ReadImportFile reads the file and hands its
 * bytes to ReadImportText, which bounds and decodes them and picks a reader by what the text looks
 * like. The readers gather into a TReading and end with Done; a failure that spoils the whole
 * input leaves through Unread instead. JSON takes two passes: TJsonReader builds a flat vector of
 * nodes linked by index, then ReadJson walks it.
 */
#include "store/ColorImport.h"

#include "model/CssColor.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// What a reader found of one kind of file.
class TReading {
public:
    // The colour must hold a value, as it is dereferenced untested; the readers check first. Past
    // MostSavedColors only a flag is set, so a file with thousands too many gets one refusal from
    // Done, not thousands. Duplicates are kept and count towards the bound.
    void Take(const std::optional<TRgb>& color, const QString& name) {
        if (int(reading_.Colors.size()) >= MostSavedColors) {
            full_ = true;
            return;
        }
        reading_.Colors.push_back({*color, CleanColorName(name)});
    }
    void Refuse(int line, const QString& reason) { reading_.Refused.push_back({line, reason}); }
    TImportReading Done() {
        reading_.Read = true;
        if (full_)
            Refuse(0, u"more than %1 colours; the rest are not read"_s.arg(MostSavedColors));
        return std::move(reading_);
    }

private:
    TImportReading reading_;
    bool full_ = false;
};

// Read keeps its default of false, which tells this result from that of a file that was read but
// held no colours.
TImportReading Unread(const QString& problem) {
    TImportReading reading;
    reading.Problem = problem;
    return reading;
}

// The colour of a CSS text, or the reader's reason in why.
std::optional<TRgb> CssColorOf(QStringView text, QString* why) {
    const TCssReading reading = ReadCssColor(text);
    if (!reading.Ok()) {
        *why = reading.Error;
        // The reason is written only on this path, so one string may serve many calls, but it
        // means something only after an empty result.
        return std::nullopt;
    }
    return reading.Color.Color;
}

// A tab passes because the palette and plain text readers both take it as white space between
// fields.
bool HasControls(QStringView line) {
    for (const QChar c : line)
        if (c.category() == QChar::Other_Control && c != u'\t')
            return true;
    return false;
}

// The lines of a palette or a text, each checked against the colour files'
// bound on a line; each passed to take with its number.
template <typename TTake>
void ForEachLine(const QString& text, TReading& reading, const TTake& take) {
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The view points into lines, so take must copy whatever it keeps.
        QStringView line(lines[i]);
        // Without this, the '\r' of a CRLF file would count as a control character below and every
        // line holding one would be refused.
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Blank lines are skipped but still counted, so the number agrees with what an editor
        // shows.
        const int number = int(i + 1);
        if (line.trimmed().isEmpty())
            continue;
        // The bound is in UTF-8 bytes, not characters: an "é" counts as two.
        if (line.toUtf8().size() > LongestColorLine) {
            reading.Refuse(number, u"longer than %1 bytes"_s.arg(LongestColorLine));
            continue;
        }
        if (HasControls(line)) {
            reading.Refuse(number, u"holds control characters"_s);
            continue;
        }
        take(number, line);
    }
}

TImportReading ReadGpl(const QString& text) {
    TReading reading;
    static const QRegularExpression entry(
        uR"(^\s*(\d{1,3})\s+(\d{1,3})\s+(\d{1,3})(?:\s+(.*))?$)"_s);
    bool header = true;
    ForEachLine(text, reading, [&](int number, QStringView line) {
        // ReadImportText has already matched the first line, so it is dropped here without a look;
        // a new caller would have to make that check itself.
        if (header) {
            header = false;
            return;
        }
        if (line.startsWith(u'#') || line.startsWith(u"Name:"_s) || line.startsWith(u"Columns:"_s))
            return;
        const QRegularExpressionMatch match = entry.match(line.toString());
        // Without a match the captures are empty and toInt gives 0, which is in range, so hasMatch
        // has to be tested as well. Three digits allow 300, which the range test refuses; the cast
        // to uint8_t would make it 44.
        const int red = match.captured(1).toInt();
        const int green = match.captured(2).toInt();
        const int blue = match.captured(3).toInt();
        if (!match.hasMatch() || red > 255 || green > 255 || blue > 255) {
            reading.Refuse(number, u"not a palette entry: red, green and blue from 0 to 255, "
                                   u"then a name"_s);
            return;
        }
        // The name is optional: "255 0 0" leaves the fourth capture empty. TSavedColors::AddAll
        // gives a colour without a name its nearest CSS name.
        reading.Take(TRgb{std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue)},
                     match.captured(4).trimmed());
    });
    return reading.Done();
}

// "COLOUR NAME": a colour function runs to its closing parenthesis, any
// other colour to the first space.
TImportReading ReadPlainText(const QString& text) {
    TReading reading;
    ForEachLine(text, reading, [&](int number, QStringView line) {
        line = line.trimmed();
        qsizetype end = 0;
        const qsizetype open = line.indexOf(u'(');
        static const QRegularExpression white(u"\\s"_s);
        const qsizetype space = line.toString().indexOf(white);
        // A parenthesis counts only if it comes before the first space. "rgb(1, 2, 3) Sky" has it
        // at 3 and the space at 6, so the colour runs to the ')'; in "#fff Sky (light)" the space
        // at 4 comes first and ends the colour.
        if (open > 0 && (space < 0 || open < space)) {
            int depth = 0;
            // Depth is counted so that an inner pair of parentheses does not end the colour early.
            for (end = open; end < line.size(); ++end) {
                depth += line[end] == u'(' ? 1 : line[end] == u')' ? -1 : 0;
                if (depth == 0)
                    break;
            }
            // Steps past the ')': at 11 in the example above, so the colour is the first 12
            // characters. If it is never closed, the loop stops at the line's end and min keeps
            // the length there.
            end = std::min(end + 1, line.size());
        } else {
            end = space < 0 ? line.size() : space;
        }
        QString why;
        const std::optional<TRgb> color = CssColorOf(line.left(end), &why);
        const QStringView name = line.mid(end);
        // Only the parenthesis branch can leave a name that starts without a space, as in
        // "rgb(1,2,3)Sky"; the other branch cuts at the space itself.
        if (!color || (!name.isEmpty() && !name.front().isSpace())) {
            reading.Refuse(number, color ? u"no space between the colour and its name"_s : why);
            return;
        }
        reading.Take(color, name.trimmed().toString());
    });
    return reading.Done();
}

// Declarations between ';', '{' and '}', comments taken out; a part that
// ends at '{' is a selector or an at-rule's prelude, and passed over.
TImportReading ReadCss(QString text) {
    TReading reading;
    // Comments become spaces, their line ends kept, so lines still count.
    for (qsizetype start = text.indexOf(u"/*"_s); start >= 0;
         start = text.indexOf(u"/*"_s, start)) {
        qsizetype end = text.indexOf(u"*/"_s, start + 2);
        end = end < 0 ? text.size() : end + 2;
        for (qsizetype i = start; i < end; ++i)
            if (text[i] != u'\n')
                text[i] = u' ';
        start = end;
    }
    // The dot has to match line ends, since a value may be spread over several lines.
    static const QRegularExpression declaration(
        uR"(^\s*(--[\w\-\x{80}-\x{10FFFF}]+|\$[\w\-\x{80}-\x{10FFFF}]+|[a-zA-Z\-]+)\s*:(.*)$)"_s,
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression important(uR"(\s*!\s*important\s*$)"_s,
                                              QRegularExpression::CaseInsensitiveOption);
    int line = 1;
    int partLine = 1;
    qsizetype start = 0;
    bool blank = true;
    // Runs one step past the end, where a ';' is supposed, so that a last declaration without one
    // is still read.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const QChar c = i < text.size() ? text[i] : QChar(u';');
        if (c == u';' || c == u'{' || c == u'}') {
            const QStringView part = QStringView(text).mid(start, i - start);
            start = i + 1;
            if (c != u'{' && !blank) {
                const QRegularExpressionMatch match = declaration.match(part.toString());
                if (match.hasMatch()) {
                    const QString property = match.captured(1);
                    QString value = match.captured(2).trimmed();
                    // "#fff !important" becomes "#fff"; the flag is no part of the colour.
                    value.remove(important);
                    const bool named = property.startsWith(u'-') || property.startsWith(u'$');
                    const QString lower = property.toLower();
                    // Decides whether a failure is reported. "color: 4px" is refused with its
                    // reason, while a variable such as "--gap: 4px" is passed over in silence,
                    // since variables hold many things besides colours.
                    const bool colorLike = lower == u"color"_s || lower.endsWith(u"-color"_s);
                    QString why;
                    const std::optional<TRgb> color =
                        named || colorLike ? CssColorOf(value, &why) : std::nullopt;
                    if (color)
                        reading.Take(color, named ? property.mid(property.startsWith(u'$') ? 1 : 2)
                                                  : QString());
                    else if (colorLike)
                        reading.Refuse(partLine, u"%1: %2"_s.arg(property, why));
                }
            }
            blank = true;
            continue;
        }
        if (c == u'\n')
            ++line;
        // A refusal names the line where the declaration's first visible character stands, not the
        // line of the delimiter before it. Blanked comments count as space here.
        if (blank && !c.isSpace()) {
            blank = false;
            partLine = line;
        }
    }
    return reading.Done();
}

// A small JSON reader that keeps the order of an object's members (which
// QJsonObject sorts), the line of each value, and its depth bounded, with a
// stack of its own rather than the call stack.
struct TJsonNode {
    enum class TKind { Object, Array, String, Other } Kind = TKind::Other;
    QString Text; // a string's value
    int Line = 1;
    // Runs parallel to Children: Keys[i] names Children[i]. An array leaves it empty.
    std::vector<QString> Keys; // an object's, in order
    std::vector<int> Children; // indices into the nodes
};

// Good for one Read, which moves the nodes out. The text is held by reference and must outlive the
// reader.
class TJsonReader {
public:
    explicit TJsonReader(const QString& text) : text_(text) {}

    // The nodes, the root first; none with the reason in error.
    std::optional<std::vector<TJsonNode>> Read(QString* error) {
        std::vector<int> open; // containers not yet closed
        std::optional<QString> pendingKey;
        // True where a value has to start at at_; false after a closing bracket, when the
        // container just closed is itself the finished value.
        bool expectValue = true;
        Skip();
        while (true) {
            if (expectValue) {
                // The index is fixed before the node is stored, so Attach can link it to its
                // parent first. The root is 0, and a child comes after its parent.
                const int index = int(nodes_.size());
                TJsonNode node;
                node.Line = line_;
                if (At(u'{') || At(u'[')) {
                    node.Kind = At(u'{') ? TJsonNode::TKind::Object : TJsonNode::TKind::Array;
                    ++at_;
                } else if (At(u'"')) {
                    node.Kind = TJsonNode::TKind::String;
                    if (!String(&node.Text))
                        return Fail(error, u"a string that does not end"_s);
                } else if (!Scalar()) {
                    return Fail(error, u"not a JSON value"_s);
                }
                if (!Attach(index, open, pendingKey))
                    return Fail(error, u"not JSON"_s);
                nodes_.push_back(std::move(node));
                if (nodes_[std::size_t(index)].Kind == TJsonNode::TKind::Object ||
                    nodes_[std::size_t(index)].Kind == TJsonNode::TKind::Array) {
                    // With a bound of 32, the 32nd nested container finds 31 open and passes; the
                    // 33rd is refused, even if empty.
                    if (int(open.size()) >= DeepestImport)
                        return Fail(error, u"nested more than %1 deep"_s.arg(DeepestImport));
                    open.push_back(index);
                    Skip();
                    const bool object = nodes_[std::size_t(index)].Kind == TJsonNode::TKind::Object;
                    // An empty container is closed at once, because its bracket would be refused
                    // as a name or a value.
                    if (At(object ? u'}' : u']')) {
                        ++at_;
                        open.pop_back();
                    } else {
                        if (object && !Key(&pendingKey, error))
                            return std::nullopt;
                        Skip();
                        continue;
                    }
                }
            }
            // After a value: a comma, a closing bracket or the end.
            Skip();
            // Nothing open means that the root is complete, so only the white space just skipped
            // may follow it.
            if (open.empty()) {
                if (at_ != text_.size())
                    return Fail(error, u"more after the end of the JSON value"_s);
                return std::move(nodes_);
            }
            const bool object = nodes_[std::size_t(open.back())].Kind == TJsonNode::TKind::Object;
            if (At(u',')) {
                ++at_;
                Skip();
                // A name must follow a comma in an object, and a value in an array, so a trailing
                // comma fails: {"a":1,} here, [1,] on the next round.
                if (object && !Key(&pendingKey, error))
                    return std::nullopt;
                Skip();
                expectValue = true;
            } else if (At(object ? u'}' : u']')) {
                ++at_;
                open.pop_back();
                expectValue = false;
            } else {
                return Fail(error, u"a ',' or a closing bracket expected"_s);
            }
        }
    }

private:
    bool At(QChar c) const { return at_ < text_.size() && text_[at_] == c; }

    // The only place that counts lines, which is enough because String refuses a raw line end and
    // a scalar cannot hold one.
    void Skip() {
        while (at_ < text_.size() && (text_[at_] == u' ' || text_[at_] == u'\t' ||
                                      text_[at_] == u'\n' || text_[at_] == u'\r')) {
            if (text_[at_] == u'\n')
                ++line_;
            ++at_;
        }
    }

    std::nullopt_t Fail(QString* error, const QString& why) {
        *error = u"line %1: %2"_s.arg(line_).arg(why);
        return std::nullopt;
    }

    // Leaves at_ after the ':' and the name in key, where it waits for Attach to join it to the
    // next value.
    bool Key(std::optional<QString>* key, QString* error) {
        QString text;
        if (!At(u'"') || !String(&text)) {
            Fail(error, u"a member's name expected"_s);
            return false;
        }
        Skip();
        if (!At(u':')) {
            Fail(error, u"a ':' expected"_s);
            return false;
        }
        ++at_;
        *key = text;
        return true;
    }

    bool Attach(int index, const std::vector<int>& open, std::optional<QString>& key) {
        if (open.empty())
            return index == 0;
        TJsonNode& parent = nodes_[std::size_t(open.back())];
        parent.Children.push_back(index);
        if (parent.Kind == TJsonNode::TKind::Object) {
            if (!key)
                return false;
            // Added together with the child, which keeps the two lists in step; the reset stops a
            // name from serving twice.
            parent.Keys.push_back(*key);
            key.reset();
        }
        return true;
    }

    // Expects at_ on the opening quote and leaves it after the closing one. It appends to out,
    // which must start empty.
    bool String(QString* out) {
        ++at_; // the opening quote
        while (at_ < text_.size()) {
            const QChar c = text_[at_++];
            if (c == u'"')
                return true;
            if (c == u'\n' || c.unicode() < 0x20)
                return false;
            if (c != u'\\') {
                out->append(c);
                continue;
            }
            if (at_ >= text_.size())
                return false;
            const QChar e = text_[at_++];
            switch (e.unicode()) {
            case '"': out->append(u'"'); break;
            case '\\': out->append(u'\\'); break;
            case '/': out->append(u'/'); break;
            case 'b': out->append(u'\b'); break;
            case 'f': out->append(u'\f'); break;
            case 'n': out->append(u'\n'); break;
            case 'r': out->append(u'\r'); break;
            case 't': out->append(u'\t'); break;
            case 'u': {
                bool ok = false;
                const uint code = text_.mid(at_, 4).toUInt(&ok, 16);
                // Near the end of the text mid gives fewer than four characters, which toUInt
                // could still accept, so the length is tested too.
                if (!ok || text_.mid(at_, 4).size() != 4)
                    return false;
                at_ += 4;
                // One escape gives one UTF-16 unit. A character beyond U+FFFF is written as two
                // escapes, whose halves form a pair when appended in order.
                out->append(QChar(char16_t(code)));
                break;
            }
            default: return false;
            }
        }
        return false;
    }

    // A number, true, false or null, taken as no colour.
    bool Scalar() {
        static const QRegularExpression scalar(
            uR"(\G(?:-?(?:0|[1-9]\d*)(?:\.\d+)?(?:[eE][+-]?\d+)?|true|false|null))"_s);
        // \G ties the match to at_; without it the search could find a number further on. In a
        // list, "01" matches only its 0, and Read then refuses the 1 for want of a comma.
        const QRegularExpressionMatch match = scalar.match(text_, at_);
        if (!match.hasMatch())
            return false;
        at_ += match.capturedLength();
        return true;
    }

    const QString& text_;
    qsizetype at_ = 0;
    int line_ = 1;
    std::vector<TJsonNode> nodes_;
};

// With duplicate names the first one wins. An array has no keys and so gives nullptr.
const TJsonNode* Member(const std::vector<TJsonNode>& nodes, const TJsonNode& object,
                        const QString& key) {
    for (std::size_t i = 0; i < object.Keys.size(); ++i)
        if (object.Keys[i] == key)
            return &nodes[std::size_t(object.Children[i])];
    return nullptr;
}

// The colour a value names: a CSS colour text, or a newer token's object
// with its "hex".
std::optional<TRgb> JsonColorOf(const std::vector<TJsonNode>& nodes, const TJsonNode& value,
                                QString* why) {
    // A "hex" that is again an object is followed down. Each call goes one level deeper, so the
    // bound on nesting limits the calls too.
    if (value.Kind == TJsonNode::TKind::Object)
        if (const TJsonNode* hex = Member(nodes, value, u"hex"_s))
            return JsonColorOf(nodes, *hex, why);
    if (value.Kind != TJsonNode::TKind::String) {
        *why = u"its value is not a colour text"_s;
        return std::nullopt;
    }
    return CssColorOf(value.Text, why);
}

TImportReading ReadJson(const QString& text) {
    QString error;
    const std::optional<std::vector<TJsonNode>> parsed = TJsonReader(text).Read(&error);
    if (!parsed)
        return Unread(u"not JSON: "_s + error);
    const std::vector<TJsonNode>& nodes = *parsed;
    TReading reading;
    // A successful Read has stored at least the root, so front() is valid.
    const TJsonNode& root = nodes.front();
    QString why;
    if (root.Kind == TJsonNode::TKind::Array) {
        // The program's own export.
        for (const int child : root.Children) {
            const TJsonNode& entry = nodes[std::size_t(child)];
            const TJsonNode* hex =
                entry.Kind == TJsonNode::TKind::Object ? Member(nodes, entry, u"hex"_s) : nullptr;
            const TJsonNode* name = hex ? Member(nodes, entry, u"name"_s) : nullptr;
            const std::optional<TRgb> color = hex ? JsonColorOf(nodes, *hex, &why) : std::nullopt;
            if (!hex)
                reading.Refuse(entry.Line, u"an entry without \"hex\""_s);
            else if (!color)
                reading.Refuse(hex->Line, why);
            else
                reading.Take(color, name && name->Kind == TJsonNode::TKind::String ? name->Text
                                                                                   : QString());
        }
        return reading.Done();
    }
    if (root.Kind != TJsonNode::TKind::Object)
        return Unread(u"neither a list of colours nor design tokens"_s);
    // Design tokens, depth first in the file's order, with a stack of
    // (node, path, the $type its groups give).
    struct TVisit {
        // An index into nodes, as in Children.
        int Node;
        QString Path;
        QString Type;
    };
    std::vector<TVisit> stack{{0, {}, {}}};
    while (!stack.empty()) {
        const TVisit visit = stack.back();
        stack.pop_back();
        const TJsonNode& node = nodes[std::size_t(visit.Node)];
        QString type = visit.Type;
        // A token's or group's own $type replaces the inherited one. If it is not a string its
        // Text is empty, and it counts as no type.
        if (const TJsonNode* own = Member(nodes, node, u"$type"_s))
            type = own->Text;
        if (const TJsonNode* value = Member(nodes, node, u"$value"_s)) {
            if (!type.isEmpty() && type != u"color"_s)
                continue;
            // Without a type, a value that is no colour may be a size or a font and is passed
            // over; only one declared "color" is refused aloud.
            const std::optional<TRgb> color = JsonColorOf(nodes, *value, &why);
            if (color)
                reading.Take(color, visit.Path);
            else if (type == u"color"_s)
                reading.Refuse(value->Line, u"%1: %2"_s.arg(visit.Path, why));
            // A node with a $value ends the descent: its other members are not visited.
            continue;
        }
        // Pushed last to first, so that the first member comes off first.
        for (std::size_t i = node.Keys.size(); i-- > 0;) {
            const TJsonNode& child = nodes[std::size_t(node.Children[i])];
            // Members starting with '$' describe the group and are no tokens. For
            // {"brand":{"50":{"$value":"#fff"}}} the paths pushed are "brand", then "brand-50".
            if (node.Keys[i].startsWith(u'$') || child.Kind != TJsonNode::TKind::Object)
                continue;
            stack.push_back({node.Children[i],
                             visit.Path.isEmpty() ? node.Keys[i] : visit.Path + u'-' + node.Keys[i],
                             type});
        }
    }
    return reading.Done();
}

} // namespace

TImportReading ReadImportText(const QByteArray& bytes) {
    if (bytes.size() > LargestImport)
        return Unread(
            u"larger than %1 bytes, more than any palette of %2 colours"_s.arg(LargestImport)
                .arg(MostSavedColors));
    // Stateless makes a character cut off at the end of the bytes an error, instead of keeping it
    // for a further call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode returns a proxy that does its work when converted to a QString, so the type must be
    // spelled out here for hasError to have an answer.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return Unread(u"not UTF-8 text"_s);
    // A byte order mark is not white space to trimmed(), so one left in would hide the first line
    // or bracket from the tests below.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QString start = text.trimmed().left(1);
    if (text.section(u'\n', 0, 0).trimmed() == u"GIMP Palette"_s)
        return ReadGpl(text);
    // The first visible character decides alone: a text that then fails to parse is reported as
    // bad JSON and not tried as another kind.
    if (start == u"{"_s || start == u"["_s)
        return ReadJson(text);
    // A brace anywhere, or a line that starts like "--brand:" or "$brand:", makes it a style
    // sheet. A bare "color: red" has neither and goes to the plain text reader.
    static const QRegularExpression css(uR"([{}]|^\s*(--|\$)[\w-]+\s*:)"_s,
                                        QRegularExpression::MultilineOption);
    if (text.contains(css))
        return ReadCss(text);
    // Takes whatever is left, an empty file included, which gives no colours and no refusals but
    // counts as read.
    return ReadPlainText(text);
}

TImportReading ReadImportFile(const QString& path) {
    QFile file;
    QString why;
    switch (OpenRegularFile(file, path, &why)) {
    case TRegularOpen::Missing: return Unread(u"no such file"_s);
    case TRegularOpen::Refused: return Unread(why);
    case TRegularOpen::Opened: break;
    }
    // One byte past the bound tells a file too large without reading it.
    const QByteArray bytes = file.read(LargestImport + 1);
    // A failed read also returns bytes, none or too few, which would otherwise pass for an empty
    // or shorter file.
    if (file.error() != QFileDevice::NoError)
        return Unread(file.errorString());
    return ReadImportText(bytes);
}
