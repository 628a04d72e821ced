#pragma once

// Colours brought in from a file another program (or this one) wrote: a
// GIMP or Inkscape palette, a style sheet, JSON (the program's own export,
// or design tokens with their nested groups) or plain text with one colour
// a line. The file's kind is told from its content, not its name.
//
//   .gpl    "GIMP Palette", then "R G B name" a line ("Name:", "Columns:"
//           and '#' comments passed over)
//   CSS     every custom property (or SCSS variable) whose value is a CSS
//           colour, under its name; every "color" or "...-color"
//           declaration, under the colour's nearest CSS name; other
//           declarations, selectors and at-rules are passed over
//   JSON    [{"name": ..., "hex": ...}, ...] as the program exports it, or
//           design tokens: every token whose $value is a colour (and whose
//           $type, its own or its group's, is "color" or none), named by
//           its path, "brand-50"
//   text    "COLOUR [NAME]" a line, COLOUR any CSS colour
//
// The same bounds as the colour files: no file larger than a full file of
// saved colours could be (LargestImport) is read, no line of a palette or a
// text longer than LongestColorLine, no more than MostSavedColors colours;
// JSON nested deeper than DeepestImport is not read. Reading takes time in
// proportion to the file and never recurses, whatever its bytes.

#include "store/ColorFile.h"

#include <QByteArray>
#include <QString>

#include <vector>

inline constexpr qint64 LargestImport = qint64(2 * MostSavedColors + 2) * LongestColorLine;
inline constexpr int DeepestImport = 32;

struct TImportRefusal {
    int Line = 0; // from 1
    QString Reason;
};

struct TImportReading {
    // False where the file could not be read at all (missing, not a
    // regular file, too large, not UTF-8 text, JSON that does not parse):
    // Problem says why, and nothing is taken from it.
    bool Read = false;
    QString Problem;
    std::vector<TNamedColor> Colors; // in the file's order
    std::vector<TImportRefusal> Refused;
};

// Both need ColorNames built, for the CSS colour names.
TImportReading ReadImportFile(const QString& path);
TImportReading ReadImportText(const QByteArray& bytes);
