#include "swatch/SwatchFeatures.h"

#include "controls/Shortcut.h"
#include "model/CssColor.h"
#include "space/ColorSpaceWindow.h"
#include "store/BackgroundSetting.h"
#include "swatch/ColorMemory.h"
#include "swatch/ColorsInOut.h"
#include "swatch/PairReport.h"
#include "swatch/ScreenPicking.h"
#include "swatch/SwatchReport.h"
#include "window/KeyTable.h"
#include "window/KeyboardHelp.h"
#include "window/MainForm.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>

using namespace Qt::StringLiterals;

void PassColor(TForm1& form, TRgb color, TColorPassage passage) {
    if (BringsIn(passage))
        form.BringColorIn(color);
    if (!IsRemembered(passage))
        return;
    if (passage == TColorPassage::CommandLine)
        QTimer::singleShot(0, form.ColorMemory,
                           [&form, color] { form.ColorMemory->Remember(color); });
    else
        form.ColorMemory->Remember(color);
}

namespace {

// The copy buttons keep the design's handlers, which put a text on the
// clipboard: the hex code's, the rgb text's (each verbatim, whatever the
// edit holds) or the name chosen in the list. Once the handler has run, the
// colour that text names is the one copied; a text that names none (a hex
// edit holding a half-typed code) copied no colour.
void HearCopyButtons(TForm1& form) {
    for (TButton* button : {form.CopyButton, form.rgbCopyButton, form.ColorNameButton})
        QObject::connect(button, &TButton::Clicked, &form, [&form] {
            const TCssReading copied =
                ReadCssColor(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
            if (copied.Ok())
                PassColor(form, copied.Color.Color, TColorPassage::CopyButton);
        });
}

// F8 and the report's "Colour space…": the window is made on first use and
// follows the pair's background while it is open; what it copies is
// remembered as every copy is.
void OpenColorSpace(TForm1& form) {
    const bool made = ColorSpaceWindow;
    TColorSpaceWindow& window = TColorSpaceWindow::Open(form, form.PairReport->Background());
    if (made)
        return;
    QObject::connect(form.PairReport, &TPairReport::BackgroundChanged, &window,
                     &TColorSpaceWindow::SetBackground);
    QObject::connect(&window, &TColorSpaceWindow::TextCopied, &form,
                     [&form](TRgb color) { PassColor(form, color, TColorPassage::CopyAs); });
}

void AttachColorSpace(TForm1& form) {
    auto* key = new TShortcut(KeyTable::ColorSpace(), &form);
    key->OnExecute = [&form](TObject*) { OpenColorSpace(form); };
    QObject::connect(form.SwatchReport, &TSwatchReport::MenuBuilt, &form, [&form](QMenu* menu) {
        menu->addSeparator();
        QAction* entry =
            menu->addAction(u"Colour space\u2026\t"_s + KeyTable::ColorSpace().KeyText());
        entry->setObjectName(u"ColorSpaceEntry"_s);
        QObject::connect(entry, &QAction::triggered, &form, [&form] { OpenColorSpace(form); });
    });
}

} // namespace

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
    // The contrast on a background of the user's choice joins the report.
    form.PairReport = new TPairReport(*form.SwatchReport, form.RGBColorLabel, SystemClipboard,
                                      SettingsFilePath());

    // F7 and the report's first entry; the picker itself is built only when
    // asked for.
    form.ScreenPicking = new TScreenPicking(form, *form.SwatchReport);

    // Ctrl+Shift+V, drops, and the report's paste and "Copy as" entries.
    form.ColorsInOut =
        new TColorsInOut(form, *form.RGBColorLabel, *form.SwatchReport, SystemClipboard);
    for (TEdit* edit :
         {form.RedEdit, form.GrnEdit, form.BlueEdit, form.HexColorEdit, form.RGBColorEdit})
        form.ColorsInOut->TakeDropsOn(*edit);

    // The colours that came in or were copied, and those saved by name.
    form.ColorMemory = new TColorMemory(form, *form.SwatchReport);

    // A region's palette, saved whole from its menu.
    QObject::connect(
        form.ScreenPicking, &TScreenPicking::PaletteSaveAsked, form.ColorMemory,
        [&form](const std::vector<TRgb>& colors) { form.ColorMemory->SavePalette(colors); });

    // F8 and the menu's entry open the colour space window.
    AttachColorSpace(form);

    // What each of them copied or brought in, in one place.
    HearColors(form, form.SwatchReport);
    HearColors(form, form.PairReport);
    HearColors(form, form.ScreenPicking);
    HearColors(form, form.ColorsInOut);
    HearColors(form, form.ColorMemory);
    HearCopyButtons(form);
}
