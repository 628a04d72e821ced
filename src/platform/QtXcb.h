#pragma once

// Qt's own connection to the X server, for the few requests that Qt's
// public API does not make; a request sent on it is ordered with Qt's.

#include "platform/XcbLibrary.h"

// Null on every platform but X11.
TXcbConnection* QtXcbConnection();
