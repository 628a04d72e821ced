#pragma once

// `tintora --export FORMAT`: the colours the window keeps, printed for a
// style sheet or a drawing program, with no display. The saved colours, or
// the recent ones where none are saved.

#include "cli/CommandOutput.h"

#include <QString>
#include <QStringView>

// Where the kept colours are read from; the program's own files unless a
// caller says otherwise.
struct TKeptColorPaths {
    QString Saved;
    QString History;
    static TKeptColorPaths Program();
};

// Prints the kept colours in `format` (one of ExportFormatNames(), letter
// case ignored) and returns Exit::Done. The files are only read,
// damaged ones included, for the window to mend: one that cannot be read
// whole is one line on standard error, and what could be read of it is
// printed all the same. An unknown format is one error line, nothing
// printed and Exit::Error. Builds ColorNames if it is not built yet,
// for the names of the colours that have none.
int RunExportCommand(QStringView format, const TKeptColorPaths& paths, TCommandOutput& output);
