#include "ColorNameUnit.h"
#include "HelpFormUnit.h"
#include "MainForm.h"
#include "platform/Application.h"
#include "platform/DisplayPlatform.h"

#include <QApplication>
#include <QIcon>

namespace {
// Every window of the program shows it; the desktop file name lets desktops
// match the windows to the installed entry.
void SetProgramIcon() {
    QIcon icon;
    for (const char* size : {"32", "64", "256"})
        icon.addFile(QStringLiteral(":/icons/tintora-%1.png").arg(QLatin1String(size)));
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tintora.Tintora"));
}
} // namespace

int main(int argc, char* argv[]) {
    ChooseQtPlatform();

    // The modules start in a fixed order, spelt out here rather than left to
    // the order of static initialisers: Qt first, then the colour table, the
    // help window's module, and the main window's, which takes the clipboard.
    QApplication platform(argc, argv);
    SetProgramIcon();
    TApplication application;
    ColorNameUnit::Initialize();
    HelpFormUnit::Initialize();
    MainForm::Initialize();

    Application->Initialize();
    Application->CreateForm(Form1);
    const int exitCode = Application->Run();

    MainForm::Finalize();
    HelpFormUnit::Finalize();
    ColorNameUnit::Finalize();
    return exitCode;
}
