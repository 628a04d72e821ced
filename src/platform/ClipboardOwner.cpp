#include "platform/ClipboardOwner.h"

#include "platform/QtXcb.h"

#include <QCoreApplication>

#include <cstdlib>
#include <utility>

namespace {

std::uint32_t ClipboardAtom(const TXcbLibrary& xcb, TXcbConnection* connection) {
    constexpr char name[] = "CLIPBOARD";
    TXcbInternAtomReply* reply = xcb.InternAtomReply(
        connection, xcb.InternAtom(connection, 0, sizeof name - 1, name), nullptr);
    const std::uint32_t atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
}

} // namespace

bool OwnsClipboardSelection() {
    TXcbConnection* connection = QtXcbConnection();
    const TXcbLibrary* xcb = XcbLibrary();
    if (!connection || !xcb)
        return true;
    const std::uint32_t clipboard = ClipboardAtom(*xcb, connection);
    if (clipboard == 0)
        return false;
    TXcbGetSelectionOwnerReply* reply = xcb->GetSelectionOwnerReply(
        connection, xcb->GetSelectionOwner(connection, clipboard), nullptr);
    const std::uint32_t owner = reply ? reply->owner : 0;
    std::free(reply);
    // Every window of this client has an id of its own resource range.
    const auto* setup = static_cast<const TXcbSetup*>(xcb->GetSetup(connection));
    return owner != 0 && (owner & ~setup->resourceIdMask) == setup->resourceIdBase;
}

TClipboardLossWatch::TClipboardLossWatch(std::function<void()> lost) : Lost(std::move(lost)) {
    TXcbConnection* connection = QtXcbConnection();
    const TXcbLibrary* xcb = XcbLibrary();
    if (!connection || !xcb)
        return;
    Clipboard = ClipboardAtom(*xcb, connection);
    if (Clipboard != 0)
        QCoreApplication::instance()->installNativeEventFilter(this);
}

TClipboardLossWatch::~TClipboardLossWatch() {
    if (Clipboard != 0)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool TClipboardLossWatch::nativeEventFilter(const QByteArray& eventType, void* message,
                                            qintptr* /*result*/) {
    if (eventType != "xcb_generic_event_t")
        return false;
    // Only the server's own: one that another client sent (the type's high
    // bit set) tells nothing of who owns the clipboard.
    const auto* event = static_cast<const TXcbSelectionClearEvent*>(message);
    if (event->responseType == TXcbSelectionClearEvent::Type && event->selection == Clipboard)
        Lost();
    return false; // Qt updates its own record as well
}
