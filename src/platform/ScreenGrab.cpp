#include "platform/ScreenGrab.h"

#include "platform/Memory.h"
#include "platform/QtXcb.h"

#include <QCoreApplication>
#include <QScreen>
#include <QtGlobal>

#include <cstdlib>
#include <cstring>
#include <memory>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
#include <sys/ipc.h>
#include <sys/shm.h>
#define TINTORA_SHARED_MEMORY
#endif

namespace {

#ifdef TINTORA_SHARED_MEMORY
constexpr std::uint8_t ZPixmapFormat = 2;

// A shared memory segment that the X server writes into, gone with this
// (which needs Qt's X connection still open).
class TSharedSegment {
public:
    TSharedSegment(const TXcbLibrary& xcb, TXcbConnection* connection, std::size_t size)
        : xcb_(xcb), connection_(connection), size_(size) {
        id_ = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
        if (id_ < 0)
            return;
        void* memory = shmat(id_, nullptr, SHM_RDONLY);
        // Removed at once: it goes when both sides have let go, even if this
        // process is killed.
        shmctl(id_, IPC_RMID, nullptr);
        if (memory == reinterpret_cast<void*>(-1))
            return;
        memory_ = static_cast<const uchar*>(memory);
        segment_ = xcb.GenerateId(connection);
        void* error = xcb.RequestCheck(
            connection, xcb.ShmAttachChecked(connection, segment_, std::uint32_t(id_), 0));
        attached_ = !error;
        std::free(error);
    }
    ~TSharedSegment() {
        if (attached_)
            xcb_.ShmDetach(connection_, segment_);
        if (memory_)
            shmdt(memory_);
    }
    TSharedSegment(const TSharedSegment&) = delete;
    TSharedSegment& operator=(const TSharedSegment&) = delete;

    bool Attached() const { return attached_; }
    std::size_t Size() const { return size_; }
    std::uint32_t Segment() const { return segment_; }
    const uchar* Memory() const { return memory_; }

private:
    const TXcbLibrary& xcb_;
    TXcbConnection* connection_;
    std::size_t size_;
    int id_ = -1;
    const uchar* memory_ = nullptr;
    std::uint32_t segment_ = 0;
    bool attached_ = false;
};
// The segment of the last grab, kept for the next: the pages of a new one
// cost the server and this program a fault each on first touch, which on a
// large screen takes longer than the grab itself.
std::shared_ptr<TSharedSegment>& KeptSegment() {
    static std::shared_ptr<TSharedSegment> kept;
    return kept;
}

std::shared_ptr<TSharedSegment> SegmentOfSize(const TXcbLibrary& xcb, TXcbConnection* connection,
                                              std::size_t size) {
    std::shared_ptr<TSharedSegment>& kept = KeptSegment();
    // Taken again only when no picture shows it any more.
    if (kept && kept.use_count() == 1 && kept->Size() == size)
        return kept;
    if (kept.use_count() == 1)
        kept.reset();
    auto segment = std::make_shared<TSharedSegment>(xcb, connection, size);
    if (!segment->Attached())
        return nullptr;
    static const bool releasedBeforeTheConnection = [] {
        // It must be let go while Qt's X connection is open.
        qAddPostRoutine(ReleaseScreenGrabMemory);
        return true;
    }();
    Q_UNUSED(releasedBeforeTheConnection);
    kept = segment;
    return segment;
}
#endif

} // namespace

void ReleaseScreenGrabMemory() {
#ifdef TINTORA_SHARED_MEMORY
    KeptSegment().reset();
#endif
}

struct TScreenGrab::TPending {
#ifdef TINTORA_SHARED_MEMORY
    const TXcbLibrary* xcb = nullptr;
    TXcbConnection* connection = nullptr;
    std::shared_ptr<TSharedSegment> segment;
    TXcbCookie cookie{};
    std::size_t width = 0;
    std::size_t height = 0;
#endif
    QList<QScreen*> screens;
};

TScreenGrab::TScreenGrab(const QList<QScreen*>& screens) {
#ifdef TINTORA_SHARED_MEMORY
    TXcbConnection* connection = QtXcbConnection();
    const TXcbLibrary* xcb = XcbLibrary();
    if (!connection || !xcb || !xcb->ShmGetImage || screens.isEmpty())
        return;
    // With several X screens, which root a screen lies on is Qt's to know.
    const TXcbScreenIterator roots = xcb->SetupRootsIterator(xcb->GetSetup(connection));
    if (roots.remaining != 1 || !roots.data)
        return;
    const TXcbScreen& root = *roots.data;
    const std::size_t width = root.width;
    const std::size_t height = root.height;
    if (width == 0 || height == 0)
        return;
    std::shared_ptr<TSharedSegment> segment = SegmentOfSize(*xcb, connection, width * height * 4);
    if (!segment)
        return;
    auto pending = std::make_unique<TPending>();
    pending->xcb = xcb;
    pending->connection = connection;
    pending->width = width;
    pending->height = height;
    pending->screens = screens;
    pending->cookie =
        xcb->ShmGetImage(connection, root.root, 0, 0, std::uint16_t(width), std::uint16_t(height),
                         ~0u, ZPixmapFormat, segment->Segment(), 0);
    pending->segment = std::move(segment);
    // Sent now, so that the server works while the caller does.
    xcb->Flush(connection);
    pending_ = std::move(pending);
#else
    Q_UNUSED(screens);
#endif
}

// An answer never taken is still read, so that it does not stand in the
// way of the next.
TScreenGrab::~TScreenGrab() {
    (void)Take();
}

std::vector<QImage> TScreenGrab::Take() {
#ifdef TINTORA_SHARED_MEMORY
    if (!pending_)
        return {};
    const std::unique_ptr<TPending> pending = std::move(pending_);
    const TXcbLibrary& xcb = *pending->xcb;
    TXcbShmImageReply* reply = xcb.ShmGetImageReply(pending->connection, pending->cookie, nullptr);
    if (!reply)
        return {};
    const std::unique_ptr<TXcbShmImageReply, decltype(&std::free)> kept(reply, &std::free);
    const std::size_t width = pending->width;
    const std::size_t height = pending->height;
    // 24 colour bits in 32-bit pixels, red highest, in this machine's byte
    // order (shared memory means the server runs here): Qt's RGB32.
    if ((reply->depth != 24 && reply->depth != 32) || reply->size != width * height * 4)
        return {};
    const std::shared_ptr<TSharedSegment>& segment = pending->segment;
    // The server filled the pages; this side maps them all at once, rather
    // than at the first read of each while the picture is painted.
    BackPagesAtOnce(segment->Memory(), segment->Size(), false);
    // The pictures show the segment itself: a copy would cost as much again
    // as the grab. It goes with the last of them.
    const QRect whole(0, 0, int(width), int(height));
    const qsizetype stride = qsizetype(width) * 4;

    std::vector<QImage> pictures;
    for (QScreen* screen : pending->screens) {
        // The platform keeps a screen's top left corner in device pixels and
        // scales its size.
        const QRect logical = screen->geometry();
        const QRect device(logical.topLeft(),
                           (QSizeF(logical.size()) * screen->devicePixelRatio()).toSize());
        const QRect shown = device & whole;
        if (shown.isEmpty())
            return {};
        const uchar* first = segment->Memory() + shown.y() * stride + shown.x() * 4;
        pictures.emplace_back(
            first, shown.width(), shown.height(), stride, QImage::Format_RGB32,
            [](void* kept) { delete static_cast<std::shared_ptr<TSharedSegment>*>(kept); },
            new std::shared_ptr<TSharedSegment>(segment));
    }
    return pictures;
#else
    return {};
#endif
}

std::vector<QImage> GrabScreensThroughSharedMemory(const QList<QScreen*>& screens) {
    return TScreenGrab(screens).Take();
}
