/*
 * Carries a colour picked on the screen into the three channel edits and announces it; F7 and the
 * swatch report's handler both run the same function.
 */
#include "ScreenPicking.h"

#include "MainForm.h"
#include "SwatchReport.h"
#include "model/ColorReport.h"
#include "model/IntegerText.h"
#include "picker/PickScreenColor.h"
#include "platform/Announcer.h"
#include "platform/Shortcut.h"

#include <QPointer>

using namespace Qt::StringLiterals;

void BringColorIn(TForm1& form, TColor color) {
    // The edits change one at a time, so going from 0, 0, 0 to 70, 130, 180 passes through 70, 0,
    // 0 and 70, 130, 0.
    form.RedEdit->SetText(IntegerToText(RedOf(color)));
    form.GrnEdit->SetText(IntegerToText(GreenOf(color)));
    form.BlueEdit->SetText(IntegerToText(BlueOf(color)));
}

void PickColorFromScreen(TForm1& form) {
    // The window may be gone by the time the user picks.
    QPointer<TForm1> target(&form);
    PickScreenColor(&form, [target](QRgb rgb) {
        if (!target)
            return;
        BringColorIn(*target, ColorOfRgb(rgb));
        Announce(target, u"Picked "_s + SpokenColor(ColorOfRgb(rgb)));
    });
}

void InstallScreenPicking(TForm1& form) {
    auto* shortcut = new TShortcut(QKeySequence(Qt::Key_F7), &form);
    shortcut->setObjectName(QStringLiteral("PickFromScreenShortcut"));
    shortcut->OnExecute = [&form](TObject*) { PickColorFromScreen(form); };
    // Where the label has no report, F7 still works.
    if (TSwatchReport* report = TSwatchReport::Of(form.RGBColorLabel))
        report->OnPickFromScreen = [&form](TObject*) { PickColorFromScreen(form); };
}
