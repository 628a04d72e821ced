#pragma once

// The files the program keeps (its colours, its settings and their locks)
// are opened only when they are what they seem. Whatever else may stand in
// a file's place (a FIFO, which would block the open for good; a device; a
// link to a file of another user's, which a rewrite would take over) is
// refused with a reason, for the caller to treat as a file it cannot use.

#include <QString>

class QFile;

enum class TRegularOpen {
    Opened,  // file is open for reading
    Missing, // nothing there, nor a link
    Refused, // there, but not to be read; why says what it is
};

// Opens path (following links) for reading, never blocking: something that
// is not a regular file is not opened at all, so that opening it has no
// effect of its own.
TRegularOpen OpenRegularFile(QFile& file, const QString& path, QString* why);

// Why the program must not replace path, or empty where it may: what is
// there (after the links) must be a regular file of the user who runs the
// program, in a folder of theirs. A missing file may be created, but not
// through a link that points at nothing. As root too: a root-owned copy of
// another user's colours would lock them out of their own file.
QString WhyNotToReplace(const QString& path);

// The same rule for a folder the program writes in.
QString WhyNotToWriteIn(const QString& folder);

// Whether folder is the user's own and no one else may add to it: where a
// lock that others must not hold can live.
bool OnlyTheUserWritesIn(const QString& folder);

// The session's runtime folder where it is the user's alone, or empty: a lock
// that no one else may plant lives there. Windows has no such folder (and
// XDG_RUNTIME_DIR, should it be set there, names a folder whose owner and
// rights the mode bits cannot tell), so there it is always empty.
QString UsersRuntimeFolder();

// How long a rewrite may find its file held open by another instance's
// reading: Windows refuses to replace a file that is open, and the readers
// of a kept file hold it open only for the moment a read takes. Elsewhere a
// file is replaced whoever reads it, and a failure is final.
#ifdef Q_OS_WIN
inline constexpr int HeldFileWaitMs = 2000;
#else
inline constexpr int HeldFileWaitMs = 0;
#endif
