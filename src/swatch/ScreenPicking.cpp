#include "swatch/ScreenPicking.h"

#include "controls/Announcer.h"
#include "controls/Application.h"
#include "controls/Shortcut.h"
#include "model/ColorReport.h"
#include "picker/ColorPicking.h"
#include "picker/PicturePicker.h"
#include "platform/Memory.h"
#include "platform/ScreenGrab.h"
#include "swatch/SwatchReport.h"
#include "window/KeyTable.h"
#include "window/MainForm.h"

using namespace Qt::StringLiterals;

TScreenPicking::TScreenPicking(TForm1& form, TSwatchReport& report,
                               std::chrono::milliseconds picturesKept)
    : QObject(&form), form_(form) {
    // A key no control of the window uses.
    shortcut_ = new TShortcut(KeyTable::PickFromScreen(), &form);
    shortcut_->OnExecute = [this](TObject*) { Pick(); };
    connect(&report, &TSwatchReport::PickFromScreenChosen, this, &TScreenPicking::Pick);
    dropPictures_.setSingleShot(true);
    dropPictures_.setInterval(picturesKept);
    connect(&dropPictures_, &QTimer::timeout, this, &TScreenPicking::DropPictures);
}

// The key lives on the window and would call into this object once gone.
TScreenPicking::~TScreenPicking() {
    delete shortcut_;
}

TPicturePicker& TScreenPicking::Pictures() {
    if (!pictures_)
        pictures_ = new TPicturePicker(&form_);
    return *pictures_;
}

TColorPicking* TScreenPicking::Active() const {
    // An ended picking waits for its deferred deletion; the next F7 need not.
    return active_ && !active_->Over() ? active_.data() : nullptr;
}

void TScreenPicking::Pick() {
    if (Active())
        return;
    // The windows kept from the last picking serve this one, however long
    // it takes.
    dropPictures_.stop();
    active_ = TColorPicking::Start(&form_, [this]() -> TPicturePicker& { return Pictures(); });
    // A picking still under way when the window goes, goes with it.
    active_->setParent(this);
    connect(active_, &TColorPicking::Picked, this, [this](TRgb color) {
        Q_EMIT ColorPassed(color, TColorPassage::Pick);
        Announce(&form_, u"Picked "_s + SpokenColor(color));
    });
    connect(active_, &TColorPicking::Unavailable, this,
            [] { ShowMessage(PickingUnavailableText()); });
    connect(active_, &TColorPicking::Ended, this, &TScreenPicking::PickingEnded);
}

void TScreenPicking::PickingEnded() {
    if (pictures_)
        dropPictures_.start();
}

void TScreenPicking::DropPictures() {
    // Never from under a picking.
    if (Active())
        return;
    delete pictures_;
    pictures_ = nullptr;
    ReleaseScreenGrabMemory();
    ReturnFreedMemory();
}
