#include "Program.h"

#include "MainForm.h"
#include "Modules.h"
#include "ProgramIcon.h"
#include "platform/Accessibility.h"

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
    Application->CreateForm(Form1);
    return application;
}
