#include "ColorNameUnit.h"
#include "HelpFormUnit.h"
#include "MainForm.h"
#include "ProgramIcon.h"
#include "platform/Application.h"
#include "platform/DisplayPlatform.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    ChooseQtPlatform();

    // The modules start in a fixed order, spelt out here rather than left to
    // the order of static initialisers: Qt first, then the colour table, the
    // help window's module, and the main window's, which takes the clipboard.
    QApplication platform(argc, argv);
    QApplication::setWindowIcon(ProgramIcon());
    // Lets desktops match the windows to the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tintora.Tintora"));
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
