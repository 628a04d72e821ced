#include "LockedFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

// QLockFile::tryLock(timeout) sleeps 100 ms, then twice as long each time:
// against an instance that rewrites in a loop it wakes too seldom to find
// the lock free before its time is up. Short, even naps share the lock.
bool TakeLock(QLockFile& lock, int waitMs) {
    const QDeadlineTimer deadline(waitMs);
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

} // namespace

bool RewriteLocked(const QString& path, const std::function<std::optional<QByteArray>()>& update,
                   QString* error) {
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(u"cannot create the folder %1"_s.arg(folder));
    QLockFile lock(path + u".lock"_s);
    if (!TakeLock(lock, LockWaitMs))
        return fail(lock.error() == QLockFile::LockFailedError
                        ? u"%1 is busy: another program holds its lock"_s.arg(path)
                        : u"cannot create the lock file %1.lock"_s.arg(path));
    const std::optional<QByteArray> text = update();
    if (!text)
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(u"cannot write %1: %2"_s.arg(path, file.errorString()));
    // A short write (a full disk, a file size limit) fails the commit, which
    // then leaves the old file in place.
    file.write(*text);
    if (!file.commit())
        return fail(u"cannot write %1: %2"_s.arg(path, file.errorString()));
    return true;
}
