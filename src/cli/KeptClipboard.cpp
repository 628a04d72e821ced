#include "cli/KeptClipboard.h"

#include "platform/ClipboardOwner.h"

#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// How long the keeping process may take to start and take the clipboard.
constexpr int KeeperStartMs = 10000;

// How long a keeper that lost the clipboard at once waits for the server's
// word of the loss; it comes within a round trip.
constexpr int LossNoticeMs = 5000;

bool ClipboardEndsWithProgram() {
    return QGuiApplication::platformName() == "xcb"_L1;
}

} // namespace

QString KeepClipboardOption() {
    return u"keep-clipboard"_s;
}

bool HandToClipboardKeeper(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Owned here first, so that the keeper taking it over is the sign that
    // it serves the text; whoever pastes meanwhile gets it from here.
    clipboard->setText(text, QClipboard::Clipboard);
    if (!ClipboardEndsWithProgram())
        return true;

    QProcess keeper;
    keeper.setProgram(QCoreApplication::applicationFilePath());
    keeper.setArguments({u"--"_s + KeepClipboardOption(), text});
    // Nothing of the terminal: a script that reads the printed colour with
    // $(...) must not wait for the keeper's end.
    keeper.setStandardInputFile(QProcess::nullDevice());
    keeper.setStandardOutputFile(QProcess::nullDevice());
    keeper.setStandardErrorFile(QProcess::nullDevice());

    QEventLoop loop;
    bool taken = false;
    // The keeper's take is this process's loss, as the X server tells it:
    // Qt's record of who owns the clipboard can miss it (ClipboardOwner.h).
    const TClipboardLossWatch watch([&] {
        taken = true;
        loop.quit();
    });
    if (!keeper.startDetached())
        return false;
    QTimer::singleShot(KeeperStartMs, &loop, &QEventLoop::quit);
    if (OwnsClipboardSelection())
        loop.exec();
    else
        taken = true;
    return taken;
}

int KeepOnClipboard(const QString& text, TCommandOutput& output) {
    // Keepers started together take the clipboard from one another, and
    // Qt's record of who owns it misses some of those takes and losses
    // (ClipboardOwner.h); a keeper that believed it would serve for ever. So
    // the X server decides: the watch is there before the take, so that no
    // loss goes unseen, and once the take has gone through, a keeper that
    // the server does not name the owner has nothing to serve and ends.
    // The quit is queued: a loss seen before the event loop runs ends it
    // as soon as it starts.
    const TClipboardLossWatch watch(
        [] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); });
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    if (!OwnsClipboardSelection()) {
        // A program that asked for the text while this one owned the
        // clipboard waits for an answer, and gets none from a process that
        // ends with the request unread (xclip then waits for ever). Its
        // request comes before the word of the loss, in the order the
        // server sent them, so the loop that runs until that word has
        // answered it.
        QTimer::singleShot(LossNoticeMs, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        return output.Error(u"another program took the clipboard before it could be kept"_s);
    }
    // Off X11, Qt's record is all there is.
    QObject::connect(clipboard, &QClipboard::changed, qApp, [clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard())
            QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}
