#pragma once

// The real pixels of the screens, read at once through shared memory: Qt's
// own grab reads them over the X connection, which on a large screen takes
// most of the time between the key and the picture.

#include <QImage>
#include <QList>

#include <memory>
#include <vector>

class QScreen;

// A grab asked of the X server and not yet answered: the server copies the
// screens while the caller gets ready to show them (the first picking of a
// run has its windows' buffers to fill in, as large as the screens), and
// Take waits for what is left. Empty where this way is not open, as below.
class TScreenGrab {
public:
    explicit TScreenGrab(const QList<QScreen*>& screens);
    ~TScreenGrab();
    TScreenGrab(const TScreenGrab&) = delete;
    TScreenGrab& operator=(const TScreenGrab&) = delete;
    // Once.
    std::vector<QImage> Take();

private:
    struct TPending;
    std::unique_ptr<TPending> pending_;
};

// One picture of each screen, in the order given; empty where this way is
// not open (not X11, a display on another machine, several X screens, or
// pixels not of 32 bits), and the caller grabs the screens Qt's way.
std::vector<QImage> GrabScreensThroughSharedMemory(const QList<QScreen*>& screens);

// The shared memory of the last grab is kept for the next, as long as the
// pictures themselves; this lets it go.
void ReleaseScreenGrabMemory();
