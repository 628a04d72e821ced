#include "store/BackgroundSetting.h"

#include "model/AreaColors.h"
#include "platform/RegularFile.h"
#include "store/KeptPlaces.h"
#include "store/LockedFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

const QString BackgroundKey = u"background"_s;
const QString SampleSizeKey = u"sample-size"_s;

// Far more than any settings file of the program; a larger file is not one
// of them, and is not read into memory.
constexpr qint64 LargestFile = 64 * 1024;

} // namespace

std::optional<QStringList> ReadSettingsLines(const QString& path) {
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

namespace {

QString ValueOf(const QString& line, const QString& key) {
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0 || line.left(equals).trimmed() != key)
        return {};
    return line.mid(equals + 1).trimmed();
}

// The value of key in the file; empty where it has none or cannot be read.
QString LoadSetting(const QString& key, const QString& path) {
    const std::optional<QStringList> lines = ReadSettingsLines(path);
    if (!lines)
        return {};
    for (const QString& line : *lines)
        if (const QString value = ValueOf(line, key); !value.isEmpty())
            return value;
    return {};
}

bool SaveSetting(const QString& key, const QString& value, const QString& path) {
    // Another instance saving at the same moment would otherwise drop what
    // this one read and changed, or the other way round.
    return RewriteLocked(path, [&path, &key, &value]() -> std::optional<QByteArray> {
        // A file that is there but cannot be read may hold other settings
        // that a write would lose; a damaged one is replaced rather than
        // kept around.
        if (QFileInfo(path).isFile() && !QFileInfo(path).isReadable())
            return std::nullopt;
        QStringList lines = ReadSettingsLines(path).value_or(QStringList());
        lines.removeIf(
            [&key](const QString& existing) { return !ValueOf(existing, key).isEmpty(); });
        lines << key + u'=' + value;
        return (lines.join(u'\n') + u'\n').toUtf8();
    });
}

} // namespace

QString SettingsFilePath() {
    return KeptFolder(TKeptPlace::Settings) + u"/settings.conf"_s;
}

std::optional<TRgb> BackgroundFromText(const QString& text) {
    return RgbOfCode(text);
}

TRgb LoadBackground(const QString& path) {
    const QString value = LoadSetting(BackgroundKey, path);
    return value.isEmpty() ? DefaultBackground
                           : BackgroundFromText(value).value_or(DefaultBackground);
}

bool SaveBackground(TRgb color, const QString& path) {
    return SaveSetting(BackgroundKey, CodeOf(color), path);
}

int LoadSampleSize(const QString& path) {
    bool number = false;
    const int size = LoadSetting(SampleSizeKey, path).toInt(&number);
    return number && IsSampleSize(size) ? size : SampleSizes.front();
}

bool SaveSampleSize(int size, const QString& path) {
    return SaveSetting(SampleSizeKey, QString::number(size), path);
}
