#include "store/LockedFile.h"

#include "platform/RegularFile.h"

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
bool TakeLock(QLockFile& lock, const QString& lockPath, int waitMs) {
    const QDeadlineTimer deadline(waitMs);
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        // An instance killed while it removed a stale lock leaves QLockFile's
        // own lock for that removal behind, which holds back every later
        // removal for 30 s; it is stale the same way, and freed the same way.
        const QString removalPath = lockPath + u".rmlock"_s;
        if (QFileInfo::exists(removalPath)) {
            QLockFile removal(removalPath);
            removal.setStaleLockTime(lock.staleLockTime());
            if (removal.tryLock(0))
                removal.unlock();
        }
        QThread::msleep(5);
    }
    return true;
}

// A writer killed between creating its temporary file and putting it in
// place leaves it behind ("history.txt.Ab12Cd", as QSaveFile names them).
// Every writer of the file holds the lock, so under it any such file is a
// dead writer's. The names are told apart by hand: this runs on the
// writing thread, where a regular expression (a name filter is one) leaves
// a per-thread stack that MinGW's runtime fails to free as the thread ends.
bool IsWritersTemporaryName(const QString& name, const QString& fileName) {
    if (name.size() != fileName.size() + 7 || !name.startsWith(fileName) ||
        name[fileName.size()] != u'.')
        return false;
    for (qsizetype i = fileName.size() + 1; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

void RemoveDeadWritersFiles(const QString& path) {
    const QFileInfo file(path);
    const QDir folder = file.absoluteDir();
    const QStringList entries =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QString& name : entries) {
        const QString entry = folder.filePath(name);
        if (IsWritersTemporaryName(name, file.fileName()) && WhyNotToReplace(entry).isEmpty())
            QFile::remove(entry);
    }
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
    if (const QString why = WhyNotToWriteIn(folder); !why.isEmpty())
        return fail(u"cannot write in the folder %1: %2"_s.arg(folder, why));
    const QString lockPath = path + u".lock"_s;
    // Qt reads a lock it finds to learn its holder: something other than a
    // file of ours there could block that read, or be nobody's lock at all.
    if (const QString why = WhyNotToReplace(lockPath); !why.isEmpty())
        return fail(u"cannot take the lock %1: %2"_s.arg(lockPath, why));
    QLockFile lock(lockPath);
    // A lock file stays behind empty where its writer was killed between
    // creating it and writing its process id in, and Qt takes such a file
    // for stale only after 30 s. No rewrite holds the lock for long, and
    // QLockFile never removes one whose holder still has it open (flock), so
    // a much shorter time frees it within a waiter's wait.
    lock.setStaleLockTime(StaleLockMs);
    if (!TakeLock(lock, lockPath, LockWaitMs))
        return fail(lock.error() == QLockFile::LockFailedError
                        ? u"%1 is busy: another program holds its lock"_s.arg(path)
                        : u"cannot write in the folder %1"_s.arg(folder));
    // Checked under the lock, where no instance of the program changes it.
    if (const QString why = WhyNotToReplace(path); !why.isEmpty())
        return fail(u"cannot write %1: %2"_s.arg(path, why));
    RemoveDeadWritersFiles(path);
    const std::optional<QByteArray> text = update();
    if (!text)
        return false;
    // Unbuffered, a write that stops short (a full disk, a file size limit)
    // says so here; through the buffer, a short write at commit may go
    // unnoticed and a truncated file replace the old one.
    const QDeadlineTimer heldFileDeadline(HeldFileWaitMs);
    for (;;) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return fail(u"cannot write %1: %2"_s.arg(path, file.errorString()));
        if (file.write(*text) != text->size()) {
            const QString why = file.errorString();
            file.cancelWriting();
            return fail(u"cannot write %1: %2"_s.arg(
                path, why.isEmpty() || why == u"Unknown error"_s ? u"the disk is full"_s : why));
        }
        if (file.commit())
            return true;
        // The old file stays whole, and the new text is written again.
        if (heldFileDeadline.hasExpired())
            return fail(u"cannot write %1: %2"_s.arg(path, file.errorString()));
        QThread::msleep(1);
    }
}
