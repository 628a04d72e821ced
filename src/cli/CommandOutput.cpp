/*
 * Sends results and messages through two stream pointers, which lead either to streams the object
 * owns or to the caller's.
 */
#include "cli/CommandOutput.h"

#include "model/TerminalLine.h"

#include <cstdio>

using namespace Qt::StringLiterals;

// The pointers keep their initialisers and so refer to this object's own members, which is why
// copying is deleted.
TCommandOutput::TCommandOutput() : ownOut_(stdout), ownErrors_(stderr) {}

TCommandOutput::TCommandOutput(QString* out, QString* errors) : ownOut_(out), ownErrors_(errors) {}

TCommandOutput::TCommandOutput(QTextStream& out, QTextStream& errors)
    : out_(&out), errors_(&errors) {}

void TCommandOutput::Print(QStringView text) {
    *out_ << text;
    out_->flush();
}

// Qt::endl flushes as well as ending the line.
void TCommandOutput::PrintLine(QStringView line) {
    *out_ << line << Qt::endl;
}

void TCommandOutput::Tell(QStringView message) {
    WriteProgramLine(*errors_, message);
}

void TCommandOutput::TellAt(QStringView file, int line, QStringView reason) {
    *errors_ << OneTerminalLine(file) << u':' << line << u": "_s << OneTerminalLine(reason)
             << Qt::endl;
}

int TCommandOutput::Error(QStringView message) {
    Tell(message);
    return Exit::Error;
}

void TCommandOutput::Note(QStringView message) {
    Tell(u"note: "_s.append(message));
}
