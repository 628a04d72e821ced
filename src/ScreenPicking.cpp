#include "ScreenPicking.h"

#include "MainForm.h"
#include "SwatchReport.h"
#include "model/IntegerText.h"
#include "picker/PickScreenColor.h"
#include "platform/Shortcut.h"

#include <QPointer>

void BringColorIn(TForm1& form, TColor color) {
    form.RedEdit->SetText(IntegerToText(RedOf(color)));
    form.GrnEdit->SetText(IntegerToText(GreenOf(color)));
    form.BlueEdit->SetText(IntegerToText(BlueOf(color)));
}

void PickColorFromScreen(TForm1& form) {
    // The window may be gone by the time the user picks.
    QPointer<TForm1> target(&form);
    PickScreenColor(&form, [target](QRgb rgb) {
        if (target)
            BringColorIn(*target,
                         TColor(qRed(rgb)) | TColor(qGreen(rgb)) << 8 | TColor(qBlue(rgb)) << 16);
    });
}

void InstallScreenPicking(TForm1& form) {
    auto* shortcut = new TShortcut(QKeySequence(Qt::Key_F7), &form);
    shortcut->setObjectName(QStringLiteral("PickFromScreenShortcut"));
    shortcut->OnExecute = [&form](TObject*) { PickColorFromScreen(form); };
    if (TSwatchReport* report = TSwatchReport::Of(form.RGBColorLabel))
        report->OnPickFromScreen = [&form](TObject*) { PickColorFromScreen(form); };
}
