#include "BackgroundSetting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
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
    QFile file(path);
    if (!file.exists())
        return QStringList();
    if (!file.open(QIODevice::ReadOnly) || file.size() > LargestFile)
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
    // The generic location with a folder of our own, so that the path does
    // not hang on the application and organisation names of whoever runs
    // the code (a test program has its own).
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           u"/tintora/settings.conf"_s;
}

std::optional<TRgb> BackgroundFromText(const QString& text) {
    if (text.size() != 7 || text[0] != u'#')
        return std::nullopt;
    // toUInt alone would take a sign or "0x"; only six hex digits are a
    // colour here.
    for (const QChar c : QStringView(text).mid(1))
        if (!(c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f')) || c.unicode() > 127)
            return std::nullopt;
    const uint value = QStringView(text).mid(1).toUInt(nullptr, 16);
    return TRgb{std::uint8_t(value >> 16 & 0xFF), std::uint8_t(value >> 8 & 0xFF),
                std::uint8_t(value & 0xFF)};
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
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // Another instance saving at the same moment would otherwise drop what
    // this one read and changed, or the other way round.
    QLockFile lock(path + u".lock"_s);
    if (!lock.tryLock(2000))
        return false;
    // A file that is there but cannot be read may hold other settings that
    // a write would lose; a damaged one is replaced rather than kept around.
    if (QFileInfo(path).isFile() && !QFileInfo(path).isReadable())
        return false;
    QStringList lines = ReadLines(path).value_or(QStringList());
    const QString line = BackgroundKey + u'=' + CodeOf(color);
    lines.removeIf(
        [](const QString& existing) { return !ValueOf(existing, BackgroundKey).isEmpty(); });
    lines << line;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write((lines.join(u'\n') + u'\n').toUtf8());
    return file.commit();
}
