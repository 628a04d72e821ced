#include "CommandLine.h"
#include "MainForm.h"
#include "Modules.h"
#include "Program.h"
#include "platform/DisplayPlatform.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    TCommandLineRequest request;
    {
        // Conversions and checks need no display, so the command line is
        // read before anything graphical starts.
        QCoreApplication commandLine(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("tintora"));
        QCoreApplication::setApplicationVersion(QStringLiteral(TINTORA_VERSION));
        request = RunCommandLine(QCoreApplication::arguments());
        if (request.ExitStatus) {
            std::fflush(stdout);
            return *request.ExitStatus;
        }
    }

    if (!HasDisplay()) {
        std::fputs(NoDisplayMessage, stderr);
        return 1;
    }
    ChooseQtPlatform();
    if (!DisplayReachable()) {
        std::fputs(UnreachableDisplayMessage().constData(), stderr);
        return 1;
    }

    QApplication platform(argc, argv);
    const std::unique_ptr<TApplication> application = StartProgram();
    // A colour from the command line comes in as any colour from outside.
    if (request.StartColor)
        Form1->BringColorIn(*request.StartColor);
    const int exitCode = Application->Run();

    StopModules();
    return exitCode;
}
