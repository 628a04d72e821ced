#include "Program.h"

#include "Modules.h"
#include "access/Accessibility.h"
#include "swatch/SwatchFeatures.h"
#include "window/MainForm.h"
#include "window/ProgramIcon.h"

#include <QApplication>

void SetUpApplication() {
    QApplication::setWindowIcon(ProgramIcon());
    // Lets desktops match the windows to the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(TINTORA_APP_ID));
    // A screen reader hears every window as the program's own.
    InstallAccessibleInterfaces();
}

std::unique_ptr<TApplication> StartProgram() {
    SetUpApplication();
    auto application = std::make_unique<TApplication>();
    StartModules();
    Application->Initialize();
    Application->CreateForm(Form1, AttachSwatchFeatures);
    return application;
}
