/*
 * Prints the kept colours in an export format. The format is settled before any file is read; then
 * both files are read, saved colours and history, and ColorsToExport chooses between them.
 */
#include "cli/ExportCommand.h"

#include "model/ColorNameUnit.h"
#include "store/ColorExport.h"
#include "store/ColorFile.h"
#include "store/ColorStore.h"

using namespace Qt::StringLiterals;

namespace {

// The colours of a kept file, with a line on standard error where it
// could not be read whole.
TColorFileContent ReadKeptColors(const QString& path, TColorFileKind kind, TCommandOutput& output) {
    TColorFileContent content = ReadColorFile(path, kind);
    // A missing file is no problem: it adds no colours and no message. The other states are told,
    // but whatever colours were read still go on.
    switch (content.State) {
    case TColorFileState::Missing:
    case TColorFileState::Good: break;
    case TColorFileState::Unreadable: output.Tell(content.Problem); break;
    case TColorFileState::Damaged:
    case TColorFileState::Later:
        output.Tell(
            u"%1 could not be read (%2); the colours that could be read are "
            u"printed (%3)"_s.arg(path, content.Problem, QString::number(content.Colors.size())));
        break;
    }
    return content;
}

} // namespace

TKeptColorPaths TKeptColorPaths::Program() {
    // Saved first, then history, the order of the struct's fields.
    return {SavedColorsFilePath(), HistoryFilePath()};
}

int RunExportCommand(QStringView format, const TKeptColorPaths& paths, TCommandOutput& output) {
    const std::optional<TExportFormat> exported = ExportFormatNamed(format);
    if (!exported)
        return output.Error(u"unknown export format \"%1\"; use one of %2"_s.arg(
            format.left(60), ExportFormatNames().join(u", "_s)));
    if (!ColorNames)
        ColorNameUnit::Initialize();
    const TColorFileContent saved = ReadKeptColors(paths.Saved, TColorFileKind::Saved, output);
    const TColorFileContent history =
        ReadKeptColors(paths.History, TColorFileKind::History, output);
    output.Print(ExportText(ColorsToExport(saved.Colors, history.Colors), *exported));
    // Done even when a file was damaged or unreadable: the line on standard error is then the only
    // sign of it.
    return Exit::Done;
}
