#include "store/BackgroundSetting.h"

#include "platform/RegularFile.h"
#include "store/KeptPlaces.h"
#include "store/LockedFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

const QString BackgroundKey = u"background"_s;

// Far more than any settings file of the program; a larger file is not one
// of them, and is not read into memory.
constexpr qint64 LargestFile = 64 * 1024;

// The file's lines, or none where it cannot be read; a missing file has no
// lines.
std::optional<QStringList> ReadLines(const QString& path) {
    QFile file;
    QString why;
    switch (OpenRegularFile(file, path, &why)) {
    case TRegularOpen::Missing: return QStringList();
    case TRegularOpen::Refused: return std::nullopt;
    case TRegularOpen::Opened: break;
    }
    if (file.size() > LargestFile)
        return std::nullopt;
    const QByteArray bytes = file.read(LargestFile + 1);
    if (bytes.size() > LargestFile)
        return std::nullopt;
    return QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts);
}

QString ValueOf(const QString& line, const QString& key) {
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0 || line.left(equals).trimmed() != key)
        return {};
    return line.mid(equals + 1).trimmed();
}

} // namespace

QString SettingsFilePath() {
    return KeptFolder(TKeptPlace::Settings) + u"/settings.conf"_s;
}

std::optional<TRgb> BackgroundFromText(const QString& text) {
    return RgbOfCode(text);
}

TRgb LoadBackground(const QString& path) {
    const std::optional<QStringList> lines = ReadLines(path);
    if (!lines)
        return DefaultBackground;
    for (const QString& line : *lines)
        if (const QString value = ValueOf(line, BackgroundKey); !value.isEmpty())
            return BackgroundFromText(value).value_or(DefaultBackground);
    return DefaultBackground;
}

bool SaveBackground(TRgb color, const QString& path) {
    // Another instance saving at the same moment would otherwise drop what
    // this one read and changed, or the other way round.
    return RewriteLocked(path, [&path, color]() -> std::optional<QByteArray> {
        // A file that is there but cannot be read may hold other settings
        // that a write would lose; a damaged one is replaced rather than
        // kept around.
        if (QFileInfo(path).isFile() && !QFileInfo(path).isReadable())
            return std::nullopt;
        QStringList lines = ReadLines(path).value_or(QStringList());
        lines.removeIf(
            [](const QString& existing) { return !ValueOf(existing, BackgroundKey).isEmpty(); });
        lines << BackgroundKey + u'=' + CodeOf(color);
        return (lines.join(u'\n') + u'\n').toUtf8();
    });
}
