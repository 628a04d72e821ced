#include "picker/ScreenPicking.h"

#include "MainForm.h"
#include "SwatchReport.h"
#include "model/ColorReport.h"
#include "picker/ColorPicking.h"
#include "picker/PicturePicker.h"
#include "platform/Announcer.h"
#include "platform/Memory.h"
#include "platform/Shortcut.h"

using namespace Qt::StringLiterals;

TScreenPicking::TScreenPicking(TForm1& form, TSwatchReport& report,
                               std::chrono::milliseconds picturesKept)
    : QObject(&form), form_(form) {
    // A key no control of the window uses.
    shortcut_ = new TShortcut(QKeySequence(Qt::Key_F7), &form);
    shortcut_->setObjectName(u"PickFromScreenShortcut"_s);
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
    // The window may be gone by the time the user picks.
    QPointer<TForm1> form(&form_);
    active_ = TColorPicking::Start(
        &form_, [this]() -> TPicturePicker& { return Pictures(); },
        [form](TRgb color) {
            if (!form)
                return;
            form->BringColorIn(color);
            Announce(form, u"Picked "_s + SpokenColor(color));
        });
    if (!active_)
        return;
    // A picking still under way when the window goes, goes with it.
    active_->setParent(this);
    // One that found no way to pick has ended already.
    if (active_->Over())
        PickingEnded();
    else
        connect(active_.data(), &TColorPicking::Ended, this, &TScreenPicking::PickingEnded);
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
    ReturnFreedMemory();
}
