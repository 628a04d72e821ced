#include "picker/ScreenPicking.h"

#include "MainForm.h"
#include "SwatchReport.h"
#include "model/ColorReport.h"
#include "picker/ColorPicking.h"
#include "picker/PicturePicker.h"
#include "platform/Announcer.h"
#include "platform/Shortcut.h"

using namespace Qt::StringLiterals;

TScreenPicking::TScreenPicking(TForm1& form, TSwatchReport& report) : QObject(&form), form_(form) {
    // A key no control of the window uses.
    auto* shortcut = new TShortcut(QKeySequence(Qt::Key_F7), &form);
    shortcut->setObjectName(u"PickFromScreenShortcut"_s);
    shortcut->OnExecute = [this](TObject*) { Pick(); };
    connect(&report, &TSwatchReport::PickFromScreenChosen, this, &TScreenPicking::Pick);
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
    // A picking still under way when the window goes, goes with it.
    if (active_)
        active_->setParent(this);
}
