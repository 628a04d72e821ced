#pragma once

// Who owns the clipboard, as the X server says. Qt keeps a record of its own
// (QClipboard::ownsClipboard), which goes by the time stamps of the requests:
// a take that the server refused, its stamp older than the last owner's, is
// recorded as done, and a loss to a program whose stamp equals this one's is
// never recorded (programs started together fetch their stamps within the
// same millisecond). Nor does Qt's `changed` signal come then. The server's
// word has neither gap: it names the owner, and it sends the owner an event
// whenever another takes the selection over, whatever the stamps.

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>

// Whether a window of this process owns the clipboard (the CLIPBOARD
// selection) now. The question goes after every request made before on
// Qt's connection, so it answers for a QClipboard::setText just made. True
// where Qt does not use X11: there the system keeps the clipboard.
bool OwnsClipboardSelection();

// While it lives, calls lost once this process has lost the clipboard to
// another (the server's SelectionClear), from the event loop. Never calls
// where Qt does not use X11. Set it up before taking the clipboard, so that
// no loss goes unseen.
class TClipboardLossWatch : public QAbstractNativeEventFilter {
public:
    explicit TClipboardLossWatch(std::function<void()> lost);
    ~TClipboardLossWatch() override;
    TClipboardLossWatch(const TClipboardLossWatch&) = delete;
    TClipboardLossWatch& operator=(const TClipboardLossWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void()> Lost;
    std::uint32_t Clipboard = 0; // the CLIPBOARD atom; 0 off X11
};
