#include "MainForm.h"
#include "Modules.h"
#include "ProgramIcon.h"
#include "platform/Application.h"
#include "platform/DisplayPlatform.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (!HasDisplay()) {
        std::fputs(NoDisplayMessage, stderr);
        return 1;
    }
    ChooseQtPlatform();

    // Qt's modules start first, the program's own after them.
    QApplication platform(argc, argv);
    QApplication::setWindowIcon(ProgramIcon());
    // Lets desktops match the windows to the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tintora.Tintora"));
    TApplication application;
    StartModules();

    Application->Initialize();
    Application->CreateForm(Form1);
    const int exitCode = Application->Run();

    StopModules();
    return exitCode;
}
