/*
 * Puts standard output and standard error into binary mode on Windows, and does nothing elsewhere.
 */
#include "platform/StandardStreams.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#endif

void PrintPlainLineFeeds() {
#ifdef Q_OS_WIN
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}
