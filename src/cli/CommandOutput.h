#pragma once

// What a command gives back: the text it prints on standard output, its
// lines on standard error, and its exit status. Every command writes
// through one of these, so that each line on standard error reads
// "tintora: ..." on one line whoever wrote it, and a test reads both
// streams as texts.

#include <QString>
#include <QStringView>
#include <QTextStream>

// Exit statuses as command-line programs have them, so that a script can
// tell a "no" from a mistake.
namespace Exit {
constexpr int Done = 0;
// The answer is no: a pair that misses --min, a pick cancelled, a window
// with no display to show on.
constexpr int No = 1;
// The command could not do its job: a bad option or value, a colour that
// cannot be read, no way to pick.
constexpr int Error = 2;
} // namespace Exit

class TCommandOutput {
public:
    // Standard output and standard error, in UTF-8.
    TCommandOutput();
    // Into texts, for a caller that reads them, as the tests do.
    TCommandOutput(QString* out, QString* errors);
    // Onto streams of the caller's, which outlive this.
    TCommandOutput(QTextStream& out, QTextStream& errors);
    TCommandOutput(const TCommandOutput&) = delete;
    TCommandOutput& operator=(const TCommandOutput&) = delete;

    // The command's result, as it is; a script may read each line as it
    // comes, so it is not held back.
    void Print(QStringView text);
    void PrintLine(QStringView line);

    // "tintora: message", for what went wrong or was only partly done, such
    // as a kept file read in part; the command goes on.
    void Tell(QStringView message);
    // "FILE:LINE: reason", for a line of a file read that was refused, in
    // the form that editors and build logs take a place in a file from.
    void TellAt(QStringView file, int line, QStringView reason);
    // Tell, for a failure that ends the command: gives Exit::Error.
    [[nodiscard]] int Error(QStringView message);
    // "tintora: note: message", for a result written all the same that is
    // not quite what was asked for.
    void Note(QStringView message);

private:
    QTextStream ownOut_;
    QTextStream ownErrors_;
    QTextStream* out_ = &ownOut_;
    QTextStream* errors_ = &ownErrors_;
};
