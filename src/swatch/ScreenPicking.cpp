#include "swatch/ScreenPicking.h"

#include "controls/Announcer.h"
#include "controls/Application.h"
#include "controls/Shortcut.h"
#include "model/ColorReport.h"
#include "picker/ColorPicking.h"
#include "picker/PicturePicker.h"
#include "platform/Memory.h"
#include "platform/ScreenGrab.h"
#include "swatch/ColorMemory.h"
#include "swatch/SwatchReport.h"
#include "window/KeyTable.h"
#include "window/MainForm.h"

#include <QCursor>
#include <QMenu>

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
    connect(active_, &TColorPicking::PaletteTaken, this, &TScreenPicking::ShowPalette);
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

void TScreenPicking::ShowPalette(const std::vector<TPaletteColor>& palette) {
    delete paletteMenu_.data();
    auto* menu = new QMenu(&form_);
    paletteMenu_ = menu;
    menu->setObjectName(u"PaletteMenu"_s);
    menu->setTitle(u"Palette"_s);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    std::vector<TRgb> colors;
    for (const TPaletteColor& color : palette) {
        const QString share = QString::number(color.Share * 100, 'f', 1);
        QAction* entry =
            menu->addAction(SwatchIcon(color.Color), u"%1  %2 %"_s.arg(CodeOf(color.Color), share));
        // Brought in as any pick: the colour of the screen it is.
        connect(entry, &QAction::triggered, this, [this, rgb = color.Color] {
            Q_EMIT ColorPassed(rgb, TColorPassage::Pick);
            Announce(&form_, u"Picked "_s + SpokenColor(rgb));
        });
        colors.push_back(color.Color);
    }
    menu->addSeparator();
    QAction* saveAll = menu->addAction(u"Save all"_s);
    saveAll->setObjectName(u"SavePaletteEntry"_s);
    connect(saveAll, &QAction::triggered, this,
            [this, colors] { Q_EMIT PaletteSaveAsked(colors); });
    menu->popup(QCursor::pos());
}

QMenu* TScreenPicking::PaletteMenu() const {
    return paletteMenu_;
}
