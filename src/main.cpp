#include "ColorNameUnit.h"
#include "HelpFormUnit.h"
#include "MainForm.h"
#include "platform/Application.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    // The modules start in a fixed order, spelt out here rather than left to
    // the order of static initialisers: Qt first, then the colour table, the
    // help window's module, and the main window's, which takes the clipboard.
    QApplication platform(argc, argv);
    QIcon icon;
    for (const char* size : {"32", "64", "256"})
        icon.addFile(QStringLiteral(":/icons/tintora-%1.png").arg(QLatin1String(size)));
    QApplication::setWindowIcon(icon);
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
