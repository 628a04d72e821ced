#pragma once

// The files that remember colours between runs, plain text a person can read
// and mend: a first line that names the kind of file and the version of its
// format, then one colour a line. The history, newest first:
//
//   tintora history 1
//   #4682B4
//   #FFD700
//
// and the saved colours, in the order they were saved, each with its name:
//
//   tintora colours 1
//   #4682B4 Sky at dusk
//   #FFD700 Gold
//
// The version lets a file written by a later version of the program be told
// from a damaged one. Reading never takes in more than the colours kept (and
// a line or two beyond), so a file of any size is read at once.

#include "model/Rgb.h"

#include <QByteArray>
#include <QString>

#include <vector>

class QIODevice;

struct TNamedColor {
    TRgb Color;
    QString Name; // empty in the history

    friend bool operator==(const TNamedColor&, const TNamedColor&) = default;
};

enum class TColorFileKind { History, Saved };

inline constexpr int HistoryLength = 50;
inline constexpr int MostSavedColors = 1000;
inline constexpr int LongestColorName = 100; // characters
// Bytes, the line end included: far more than a colour and the longest name.
inline constexpr int LongestColorLine = 512;

int MostColorsOf(TColorFileKind kind);

enum class TColorFileState {
    Missing,    // no file yet: no colours
    Good,       // every line read
    Unreadable, // there, but cannot be opened: must not be written over
    Damaged,    // not the format throughout; Colors holds what could be read
    Later,      // from a later version of the format; nothing read
};

struct TColorFileContent {
    TColorFileState State = TColorFileState::Missing;
    std::vector<TNamedColor> Colors;
    QString Problem; // for a person, where State is neither Missing nor Good
};

TColorFileContent ReadColorFile(const QString& path, TColorFileKind kind);
// The same from any device, read line by line from where it stands.
TColorFileContent ReadColors(QIODevice& device, TColorFileKind kind);

QByteArray ColorFileText(const std::vector<TNamedColor>& colors, TColorFileKind kind);

// A name as a saved colour's line holds it: control characters (a pasted line
// break, a tab) as spaces, no spaces at either end, at most LongestColorName
// characters.
QString CleanColorName(const QString& name);

// Where a colour is already in the list: the same code in the history, the
// same code and name among the saved colours.
bool ContainsColor(const std::vector<TNamedColor>& colors, const TNamedColor& color,
                   TColorFileKind kind);
