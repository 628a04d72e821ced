#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_UNIX
#include <QDeadlineTimer>
#include <QThread>
#endif

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

#ifndef Q_OS_UNIX
// How long a file that cannot be opened may be in the middle of being
// replaced: far longer than a rename takes on a loaded machine.
constexpr int ReplacedFileWaitMs = 2000;
#endif

#ifdef Q_OS_UNIX
QString WhatIsThere(const struct stat& status) {
    if (S_ISDIR(status.st_mode))
        return u"a folder is in its place"_s;
    if (S_ISFIFO(status.st_mode))
        return u"a pipe is in its place"_s;
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return u"a device is in its place"_s;
    if (S_ISSOCK(status.st_mode))
        return u"a socket is in its place"_s;
    return u"it is not a regular file"_s;
}

// What is at name, links followed: 0 with status filled in, ENOENT where
// nothing is there, ELOOP for a link to nothing, or another errno. Another
// instance may create or replace the file between two looks (its lock, a
// rewrite put in place): a thing that appears between them is looked at
// again, not taken for a link.
int LookAt(const QByteArray& name, struct stat* status) {
    for (int look = 0; look < 10; ++look) {
        if (::stat(name.constData(), status) == 0)
            return 0;
        if (errno != ENOENT)
            return errno;
        struct stat link = {};
        if (::lstat(name.constData(), &link) != 0)
            return ENOENT;
        if (S_ISLNK(link.st_mode) && ::stat(name.constData(), status) != 0 && errno == ENOENT)
            return ELOOP;
    }
    return ENOENT;
}

// Why the thing at path (links followed) is not the user's own of the kind
// wanted, or empty where it is; missing says whether nothing is there.
QString WhyNotOwn(const QString& path, bool folder, bool* missing) {
    *missing = false;
    struct stat status = {};
    switch (const int error = LookAt(QFile::encodeName(path), &status)) {
    case 0: break;
    case ENOENT: *missing = true; return {};
    case ELOOP: return u"it is a link to nothing"_s;
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
    if (folder ? !S_ISDIR(status.st_mode) : !S_ISREG(status.st_mode))
        return folder && S_ISREG(status.st_mode) ? u"a file is in its place"_s
                                                 : WhatIsThere(status);
    if (status.st_uid != ::geteuid())
        return folder ? u"the folder belongs to another user"_s : u"it belongs to another user"_s;
    return {};
}
#endif

} // namespace

TRegularOpen OpenRegularFile(QFile& file, const QString& path, QString* why) {
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    // Another instance's rewrite may put a new file in place between the
    // look and the open: the new one is looked at in turn.
    for (int attempt = 0; attempt < 10; ++attempt) {
        struct stat before = {};
        switch (const int error = LookAt(name, &before)) {
        case 0: break;
        case ENOENT: return TRegularOpen::Missing;
        case ELOOP: *why = u"it is a link to nothing"_s; return TRegularOpen::Refused;
        default: *why = QString::fromLocal8Bit(std::strerror(error)); return TRegularOpen::Refused;
        }
        if (!S_ISREG(before.st_mode)) {
            *why = WhatIsThere(before);
            return TRegularOpen::Refused;
        }
        // Something put in the file's place between the look and the open
        // must not block it either; it is told by its other identity.
        const int descriptor =
            ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (descriptor < 0) {
            if (errno == ENOENT)
                continue;
            *why = QString::fromLocal8Bit(std::strerror(errno));
            return TRegularOpen::Refused;
        }
        struct stat opened = {};
        if (::fstat(descriptor, &opened) != 0 || opened.st_dev != before.st_dev ||
            opened.st_ino != before.st_ino) {
            ::close(descriptor);
            continue;
        }
        if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(descriptor);
            *why = file.errorString();
            return TRegularOpen::Refused;
        }
        return TRegularOpen::Opened;
    }
    *why = u"it kept changing while it was opened"_s;
    return TRegularOpen::Refused;
#else
    // Windows refuses to open a file while another instance's rewrite is
    // put in its place (a sharing violation), for a moment only: the new
    // file is opened once it is there.
    const QDeadlineTimer deadline(ReplacedFileWaitMs);
    for (;;) {
        const QFileInfo info(path);
        if (!info.exists())
            return info.isSymLink() ? (*why = u"it is a link to nothing"_s, TRegularOpen::Refused)
                                    : TRegularOpen::Missing;
        if (!info.isFile()) {
            *why = info.isDir() ? u"a folder is in its place"_s : u"it is not a regular file"_s;
            return TRegularOpen::Refused;
        }
        file.setFileName(path);
        if (file.open(QIODevice::ReadOnly))
            return TRegularOpen::Opened;
        if (deadline.hasExpired()) {
            *why = file.errorString();
            return TRegularOpen::Refused;
        }
        QThread::msleep(1);
    }
#endif
}

QString WhyNotToReplace(const QString& path) {
#ifdef Q_OS_UNIX
    bool missing = false;
    return WhyNotOwn(path, false, &missing);
#else
    const QFileInfo info(path);
    if (info.isSymLink() && !info.exists())
        return u"it is a link to nothing"_s;
    if (info.exists() && !info.isFile())
        return info.isDir() ? u"a folder is in its place"_s : u"it is not a regular file"_s;
    return {};
#endif
}

QString WhyNotToWriteIn(const QString& folder) {
#ifdef Q_OS_UNIX
    bool missing = false;
    const QString why = WhyNotOwn(folder, true, &missing);
    return missing ? u"it does not exist"_s : why;
#else
    const QFileInfo info(folder);
    return info.isDir() ? QString() : u"it is not a folder"_s;
#endif
}

bool OnlyTheUserWritesIn(const QString& folder) {
#ifdef Q_OS_UNIX
    struct stat status = {};
    return ::stat(QFile::encodeName(folder).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
#else
    return QFileInfo(folder).isDir();
#endif
}

QString UsersRuntimeFolder() {
#ifdef Q_OS_UNIX
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && OnlyTheUserWritesIn(runtime) ? runtime : QString();
#else
    return {};
#endif
}
