#include "swatch/SwatchFeatures.h"

#include "controls/Shortcut.h"
#include "store/BackgroundSetting.h"
#include "swatch/ColorMemory.h"
#include "swatch/ColorsInOut.h"
#include "swatch/PairReport.h"
#include "swatch/ScreenPicking.h"
#include "swatch/SwatchReport.h"
#include "window/KeyTable.h"
#include "window/KeyboardHelp.h"
#include "window/MainForm.h"

void AttachSwatchFeatures(TForm1& form) {
    // A right-click on the result swatch reports on its colour; the report
    // only reads the window. The swatch takes no focus, so the keyboard
    // reaches the report from the window: the menu key or Shift+F10 on a
    // control without a menu of its own, and Ctrl+M from anywhere.
    form.SwatchReport = new TSwatchReport(form.RGBColorLabel, SystemClipboard);
    form.OnKeyboardContextMenu = [&form](TObject*) { form.SwatchReport->PopupFromKeyboard(); };
    // The report's last entry lists the keys of the window.
    QObject::connect(form.SwatchReport, &TSwatchReport::KeyboardShortcutsChosen, &form,
                     &TKeyboardHelp::Open);
    auto* reportKey = new TShortcut(KeyTable::ColorReport(), &form);
    reportKey->OnExecute = [&form](TObject*) { form.SwatchReport->PopupFromKeyboard(); };
    // The contrast on a background of the user's choice joins the report; a
    // colour it offers comes in through the one door.
    form.PairReport = new TPairReport(*form.SwatchReport, form.RGBColorLabel, SystemClipboard,
                                      SettingsFilePath());
    QObject::connect(form.PairReport, &TPairReport::ColorChosen, &form, &TForm1::BringColorIn);

    // F7 and the report's first entry; the picker itself is built only when
    // asked for.
    form.ScreenPicking = new TScreenPicking(form, *form.SwatchReport);

    // Ctrl+Shift+V, drops, and the report's paste and "Copy as" entries.
    form.ColorsInOut =
        new TColorsInOut(form, *form.RGBColorLabel, *form.SwatchReport, SystemClipboard);
    QObject::connect(form.ColorsInOut, &TColorsInOut::ColorArrived, &form, &TForm1::BringColorIn);
    for (TEdit* edit :
         {form.RedEdit, form.GrnEdit, form.BlueEdit, form.HexColorEdit, form.RGBColorEdit})
        form.ColorsInOut->TakeDropsOn(*edit);

    // The colours that came in or were copied, and those saved by name; one
    // chosen from them comes in through the one door.
    form.ColorMemory = new TColorMemory(form, *form.SwatchReport);
    QObject::connect(form.ColorMemory, &TColorMemory::ColorChosen, &form, &TForm1::BringColorIn);
    QObject::connect(form.ColorsInOut, &TColorsInOut::ColorArrived, form.ColorMemory,
                     &TColorMemory::Remember);
    QObject::connect(form.ColorsInOut, &TColorsInOut::ColorCopied, form.ColorMemory,
                     &TColorMemory::Remember);
    QObject::connect(form.SwatchReport, &TSwatchReport::ColorCopied, form.ColorMemory,
                     &TColorMemory::Remember);
}
