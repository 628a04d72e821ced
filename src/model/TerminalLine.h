#pragma once

// Error lines quote what the user typed, or what the environment holds (a
// colour, an option's name or value, DISPLAY). A line break in it would
// split the line that a script reads as one, and an escape sequence would
// reach the terminal and act there. So whatever writes an error line passes
// it through here, once, and no caller has to remember.
//
// Header only and QtCore only: the display library, which answers before any
// Qt object exists, links nothing of the colour model, and the colour model
// nothing of it; both use this, so neither has to depend on the other.

#include <QString>
#include <QStringView>
#include <QTextStream>

// text with every control character (C0, DEL, C1) and every Unicode line or
// paragraph separator shown as '?'; the rest as it is.
inline QString OneTerminalLine(QStringView text) {
    QString line = text.toString();
    for (QChar& c : line) {
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph: c = u'?'; break;
        default: break;
        }
    }
    return line;
}

// The one writer of the program's lines on standard error, "tintora: "
// first, the command one types rather than the path it was started from:
// the messages quote what was typed, Qt's parser the option names as typed,
// and the kept files' notices their paths. Each line is flushed as it is
// told, so that it comes before what the program prints after it.
inline void WriteProgramLine(QTextStream& stream, QStringView message) {
    stream << QLatin1String("tintora: ") << OneTerminalLine(message) << Qt::endl;
}

// The same on standard error, for the window's notices.
inline void WriteErrorLine(QStringView message) {
    QTextStream errors(stderr);
    WriteProgramLine(errors, message);
}
