#pragma once

// A small text file that several instances of the program may rewrite at the
// same moment. Each rewrite reads the file and writes its new text under a
// lock file beside it (the file's path + ".lock"), so that no instance writes
// over what another has just written without having read it; and the new
// text goes to a temporary file that replaces the old one only when complete,
// so that a crash or a kill at any moment leaves the old file or the new one,
// never a mix.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// How long a rewrite waits for another instance to finish its own. Each
// rewrite waits for the disk twice (the lock and the file are synced), and
// on a busy disk another instance's few rewrites in a row can take seconds;
// only an instance that is stopped holds the lock much longer.
inline constexpr int LockWaitMs = 10000;

// How old a lock file with no live holder's process id in it must be before
// it is taken for stale.
inline constexpr int StaleLockMs = 5000;

// Creates the file's folder where needed, takes the lock and asks update for
// the new text; update reads the file itself where it needs the old one, and
// gives none to leave the file as it is. False where nothing was written:
// update gave none, or the folder, the lock or the file could not be written
// (error then says why, for a person).
bool RewriteLocked(const QString& path, const std::function<std::optional<QByteArray>()>& update,
                   QString* error = nullptr);
