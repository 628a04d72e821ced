#include "KeptClipboard.h"

#include "CommandLine.h"

#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// How long the keeping process may take to start and take the clipboard.
constexpr int KeeperStartMs = 10000;

bool ClipboardEndsWithProgram() {
    return QGuiApplication::platformName() == "xcb"_L1;
}

} // namespace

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
    QObject::connect(clipboard, &QClipboard::changed, &loop, [&](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard()) {
            taken = true;
            loop.quit();
        }
    });
    if (!keeper.startDetached())
        return false;
    QTimer::singleShot(KeeperStartMs, &loop, &QEventLoop::quit);
    if (clipboard->ownsClipboard())
        loop.exec();
    else
        taken = true;
    return taken;
}

int KeepOnClipboard(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    QObject::connect(clipboard, &QClipboard::changed, qApp, [clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard())
            QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}
