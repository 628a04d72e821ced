#pragma once

// The real pixels of the screens, read at once through shared memory: Qt's
// own grab reads them over the X connection, which on a large screen takes
// most of the time between the key and the picture.

#include <QImage>
#include <QList>

#include <vector>

class QScreen;

// One picture of each screen, in the order given; empty where this way is
// not open (not X11, a display on another machine, several X screens, or
// pixels not of 32 bits), and the caller grabs the screens Qt's way.
std::vector<QImage> GrabScreensThroughSharedMemory(const QList<QScreen*>& screens);

// The shared memory of the last grab is kept for the next, as long as the
// pictures themselves; this lets it go.
void ReleaseScreenGrabMemory();
