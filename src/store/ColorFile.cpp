#include "store/ColorFile.h"

#include "platform/RegularFile.h"

#include <QFile>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace {

QString KindWord(TColorFileKind kind) {
    return kind == TColorFileKind::History ? u"history"_s : u"colours"_s;
}

constexpr int FormatVersion = 1;

QString HeaderOf(TColorFileKind kind) {
    return u"tintora %1 %2"_s.arg(KindWord(kind)).arg(FormatVersion);
}

// A line's text, or none where it is not UTF-8 text (a binary file, another
// encoding): such a line is no colour, whatever its bytes look like.
std::optional<QString> TextOf(const QByteArray& line) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(line);
    if (decoder.hasError())
        return std::nullopt;
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control && c != u'\t')
            return std::nullopt;
    return text;
}

std::optional<TNamedColor> ColorOfLine(const QString& line, TColorFileKind kind) {
    const std::optional<TRgb> color = RgbOfCode(QStringView(line).left(7));
    if (!color)
        return std::nullopt;
    const QStringView rest = QStringView(line).mid(7);
    if (kind == TColorFileKind::History)
        return rest.trimmed().isEmpty() ? std::optional(TNamedColor{*color, {}}) : std::nullopt;
    if (!rest.isEmpty() && !rest[0].isSpace())
        return std::nullopt;
    return TNamedColor{*color, CleanColorName(rest.toString())};
}

// The later version of the format a first line names, 0 for none.
int LaterVersionOf(const QString& line, TColorFileKind kind) {
    const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 3 || words[0] != u"tintora"_s || words[1] != KindWord(kind))
        return 0;
    bool number = false;
    const int version = words[2].toInt(&number);
    return number && version > FormatVersion ? version : 0;
}

} // namespace

int MostColorsOf(TColorFileKind kind) {
    return kind == TColorFileKind::History ? HistoryLength : MostSavedColors;
}

TColorFileContent ReadColorFile(const QString& path, TColorFileKind kind) {
    QFile file;
    QString why;
    switch (OpenRegularFile(file, path, &why)) {
    case TRegularOpen::Missing: return {};
    case TRegularOpen::Refused:
        return {TColorFileState::Unreadable, {}, u"cannot read %1: %2"_s.arg(path, why)};
    case TRegularOpen::Opened: break;
    }
    return ReadColors(file, kind);
}

TColorFileContent ReadColors(QIODevice& device, TColorFileKind kind) {
    TColorFileContent content{TColorFileState::Good, {}, {}};
    const auto damaged = [&content](const QString& problem) {
        if (content.State == TColorFileState::Good) {
            content.State = TColorFileState::Damaged;
            content.Problem = problem;
        }
    };
    const int most = MostColorsOf(kind);
    // Room for the first line, the colours and as many blank lines again: a
    // longer file is not one the program wrote, and is not read to its end.
    const qint64 mostBytes = qint64(2 * most + 2) * LongestColorLine;
    qint64 bytesRead = 0;
    for (int number = 1; !device.atEnd(); ++number) {
        QByteArray bytes = device.readLine(LongestColorLine + 1);
        bytesRead += bytes.size();
        const bool tooLong =
            bytes.size() > LongestColorLine || (!bytes.endsWith('\n') && !device.atEnd());
        // The rest of a line too long is passed over, within the bound of
        // the whole, so that the colours after it are read.
        while (!bytes.endsWith('\n') && !device.atEnd() && bytesRead <= mostBytes) {
            bytes = device.readLine(LongestColorLine + 1);
            bytesRead += bytes.size();
        }
        if (bytesRead > mostBytes) {
            damaged(u"it is far larger than any the program writes"_s);
            break;
        }
        if (tooLong) {
            damaged(u"line %1 is too long"_s.arg(number));
            // A first line too long is no header of the format.
            if (number == 1)
                break;
            continue;
        }
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        const std::optional<QString> line = TextOf(bytes);
        if (number == 1) {
            if (line && *line == HeaderOf(kind))
                continue;
            if (const int version = line ? LaterVersionOf(*line, kind) : 0) {
                return {
                    TColorFileState::Later,
                    {},
                    u"it is in version %1 of the format, from a later version of the program"_s.arg(
                        version)};
            }
            damaged(u"its first line is not \"%1\""_s.arg(HeaderOf(kind)));
            break;
        }
        if (line && line->trimmed().isEmpty())
            continue;
        const std::optional<TNamedColor> color = line ? ColorOfLine(*line, kind) : std::nullopt;
        if (!color) {
            damaged(line ? u"line %1 is not a colour"_s.arg(number)
                         : u"line %1 is not text"_s.arg(number));
            continue;
        }
        if (ContainsColor(content.Colors, *color, kind))
            continue;
        if (int(content.Colors.size()) == most) {
            // The history keeps its newest colours and lets the rest go, as
            // it would have done itself; saved colours are never dropped.
            if (kind == TColorFileKind::Saved)
                damaged(u"it holds more than %1 colours"_s.arg(most));
            break;
        }
        content.Colors.push_back(*color);
    }
    return content;
}

QByteArray ColorFileText(const std::vector<TNamedColor>& colors, TColorFileKind kind) {
    QString text = HeaderOf(kind) + u'\n';
    for (const TNamedColor& color : colors) {
        text += CodeOf(color.Color);
        if (kind == TColorFileKind::Saved && !color.Name.isEmpty())
            text += u' ' + color.Name;
        text += u'\n';
    }
    return text.toUtf8();
}

QString CleanColorName(const QString& name) {
    QString clean = name;
    for (QChar& c : clean)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    clean = clean.trimmed();
    if (clean.size() > LongestColorName) {
        clean.truncate(LongestColorName);
        // Half a surrogate pair is no character.
        if (clean.back().isHighSurrogate())
            clean.chop(1);
        clean = clean.trimmed();
    }
    return clean;
}

bool ContainsColor(const std::vector<TNamedColor>& colors, const TNamedColor& color,
                   TColorFileKind kind) {
    for (const TNamedColor& existing : colors)
        if (kind == TColorFileKind::History ? existing.Color == color.Color : existing == color)
            return true;
    return false;
}
