#include "Modules.h"
#include "Program.h"
#include "cli/CommandLine.h"
#include "cli/KeptClipboard.h"
#include "cli/PickCommand.h"
#include "platform/DisplayPlatform.h"
#include "platform/Memory.h"
#include "platform/StandardStreams.h"
#include "swatch/SwatchFeatures.h"
#include "window/MainForm.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    SetUpHeap();
    PrintPlainLineFeeds();
    TCommandOutput output;
    TCommandLineRequest request;
    QStringList arguments;
    QString programFolder;
    {
        // Conversions and checks need no display, so the command line is
        // read before anything graphical starts.
        QCoreApplication commandLine(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("tintora"));
        QCoreApplication::setApplicationVersion(QStringLiteral(TINTORA_VERSION));
        arguments = QCoreApplication::arguments();
        programFolder = QCoreApplication::applicationDirPath();
        request = RunCommandLine(arguments, output);
        if (request.ExitStatus) {
            std::fflush(stdout);
            return *request.ExitStatus;
        }
    }

    // A Qt platform asked for that is not installed is a mistake in the
    // command or the environment, like an unknown option, whatever was to
    // run: Qt would abort.
    if (const QString missing = MissingQtPlatformMessage(arguments, programFolder);
        !missing.isEmpty()) {
        std::fputs(qPrintable(missing + u'\n'), stderr);
        return Exit::Error;
    }

    // The window that cannot show is a "no"; a command that cannot do its
    // job is an error.
    const int noDisplayStatus = request.Pick || request.KeepOnClipboard ? Exit::Error : Exit::No;
    if (!HasDisplay()) {
        std::fputs(NoDisplayMessage, stderr);
        return noDisplayStatus;
    }
    ChooseQtPlatform();
    if (!DisplayReachable()) {
        std::fputs(UnreachableDisplayMessage().constData(), stderr);
        return noDisplayStatus;
    }

    QApplication platform(argc, argv);
    if (request.KeepOnClipboard)
        return KeepOnClipboard(*request.KeepOnClipboard, output);
    if (request.Pick) {
        SetUpApplication();
        const TPickOutcome outcome = RunPickCommand(*request.Pick, output);
        std::fflush(stdout);
        if (!outcome.OpenWith)
            return outcome.ExitStatus;
        request.StartColor = outcome.OpenWith;
    }
    const std::unique_ptr<TApplication> application = StartProgram();
    // A colour from the command line comes in as any colour from outside.
    if (request.StartColor)
        PassColor(*Form1, *request.StartColor, TColorPassage::CommandLine);
    const int exitCode = Application->Run();

    StopModules();
    return exitCode;
}
