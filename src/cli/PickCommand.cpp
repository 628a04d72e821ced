#include "cli/PickCommand.h"

#include "cli/KeptClipboard.h"
#include "controls/Announcer.h"
#include "model/ColorNameUnit.h"
#include "picker/ColorPicking.h"
#include "picker/PicturePicker.h"
#include "platform/RegularFile.h"
#include "store/ColorStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QLockFile>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

constexpr int ScreenReaderAnswerMs = 1000;

// One pick at a time on a desktop: a second global shortcut press while the
// picture covers the screens would lay a picture of the picture over it.
// The lock lives where no one else can put a file of theirs (a shared
// folder would let another user stop every pick for good): the session's
// runtime folder where it is the user's alone, else the program's state
// folder (always so on Windows).
QString PickLockPath() {
    if (const QString runtime = UsersRuntimeFolder(); !runtime.isEmpty())
        return QDir(runtime).filePath(u"tintora-pick.lock"_s);
    const QString state = ProgramStateFolder();
    QDir().mkpath(state);
    return QDir(state).filePath(u"pick.lock"_s);
}

} // namespace

QString PaletteLine(const TPaletteColor& color) {
    return CodeOf(color.Color).toLower() + u' ' + QString::number(color.Share * 100, 'f', 1) + u'%';
}

TPickOutcome RunPickCommand(const TPickRequest& request, TCommandOutput& output) {
    QLockFile lock(PickLockPath());
    if (!lock.tryLock(0))
        return {output.Error(lock.error() == QLockFile::LockFailedError
                                 ? u"a pick is under way already"_s
                                 : u"cannot take the lock %1"_s.arg(PickLockPath())),
                std::nullopt};

    // An average needs a picture of the screen; the desktop's own picker
    // gives one pixel.
    if ((request.Average || request.Palette) && PickingByPortal())
        return {output.Error(NoPictureText()), std::nullopt};

    // The names serve the screen reader's words and the name format.
    ColorNameUnit::Initialize();
    TPicturePicker pictures;
    if (request.Average)
        pictures.UseSampleSize(*request.Average);
    if (request.Palette)
        pictures.SetPaletteSize(*request.Palette);
    std::optional<TRgb> picked;
    bool unavailable = false;
    QEventLoop loop;
    TColorPicking* picking =
        TColorPicking::Start(nullptr, [&]() -> TPicturePicker& { return pictures; });
    QObject::connect(picking, &TColorPicking::Picked, &loop, [&](TRgb color) { picked = color; });
    std::vector<TPaletteColor> palette;
    QObject::connect(picking, &TColorPicking::PaletteTaken, &loop,
                     [&](const std::vector<TPaletteColor>& taken) { palette = taken; });
    QObject::connect(picking, &TColorPicking::Unavailable, &loop, [&] { unavailable = true; });
    QObject::connect(picking, &TColorPicking::Ended, &loop, &QEventLoop::quit);
    loop.exec();

    if (unavailable)
        return {output.Error(PickingUnavailableText()), std::nullopt};
    if (request.Palette) {
        // A click with no region is the palette of the colour taken.
        if (picked)
            palette = {{*picked, 1.0}};
        if (palette.empty())
            return {Exit::No, std::nullopt};
        for (const TPaletteColor& color : palette)
            output.PrintLine(PaletteLine(color));
        return {Exit::Done, std::nullopt};
    }
    if (!picked)
        return {Exit::No, std::nullopt};
    // The screen reader asks for the words of the pick's confirmation after
    // it hears of it; the process stays to answer.
    if (ScreenReaderListening()) {
        QTimer::singleShot(ScreenReaderAnswerMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (request.Open)
        return {Exit::Done, picked};
    // The window's history has it too, as a pick there would.
    TColorHistory history;
    history.Add(*picked);
    for (const QString& notice : history.TakeNotices())
        output.Tell(notice);
    const QString text = CssColorText(*picked, request.Format);
    output.PrintLine(text);
    if (request.Copy && !HandToClipboardKeeper(text))
        return {output.Error(u"the colour could not be kept on the clipboard"_s), std::nullopt};
    return {Exit::Done, std::nullopt};
}
