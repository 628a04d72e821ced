/*
 * Reads a file's colours, tells of the refused lines, adds the good colours to the saved ones and
 * turns the result into an exit status.
 */
#include "cli/ImportCommand.h"

#include "store/ColorImport.h"
#include "store/ColorStore.h"

using namespace Qt::StringLiterals;

int RunImportCommand(const QString& path, const QString& savedPath, TCommandOutput& output) {
    const TImportReading reading = ReadImportFile(path);
    if (!reading.Read)
        return output.Error(u"cannot import %1: %2"_s.arg(path, reading.Problem));
    int told = 0;
    for (const TImportRefusal& refusal : reading.Refused) {
        if (refusal.Line == 0)
            output.Tell(u"%1: %2"_s.arg(path, refusal.Reason));
        else if (told++ < MostToldRefusals)
            output.TellAt(path, refusal.Line, refusal.Reason);
    }
    // told counts past the limit too: with 103 numbered refusals it ends at 103, 100 were shown
    // and 3 are summed up here.
    if (told > MostToldRefusals)
        output.Tell(u"%1: %2 more lines refused"_s.arg(path).arg(told - MostToldRefusals));
    TSavedColors saved(savedPath);
    const int left = saved.AddAll(reading.Colors);
    saved.FinishWrites();
    for (const QString& notice : saved.TakeNotices())
        output.Tell(notice);
    if (!saved.Kept())
        return output.Error(u"the colours of %1 were not saved"_s.arg(path));
    if (left > 0)
        output.Tell(
            u"%1 colours not saved: %2 colours are saved at most"_s.arg(left).arg(MostSavedColors));
    return reading.Refused.empty() && left == 0 ? Exit::Done : Exit::No;
}
