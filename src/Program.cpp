#include "Program.h"

#include "MainForm.h"
#include "Modules.h"
#include "ProgramIcon.h"

#include <QApplication>

std::unique_ptr<TApplication> StartProgram() {
    QApplication::setWindowIcon(ProgramIcon());
    // Lets desktops match the windows to the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tintora.Tintora"));
    auto application = std::make_unique<TApplication>();
    StartModules();
    Application->Initialize();
    Application->CreateForm(Form1);
    return application;
}
