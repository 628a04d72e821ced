#pragma once

// The 147 named colours of HTML and CSS, built once at start-up and offered
// as ColorNames: item i is the name of row i with row i's HTMLCode attached.

#include "model/Object.h"
#include "model/StringList.h"

#include <QString>

#include <array>

struct ColorRec {
    QString Name;
    QString Code; // "#RRGGBB", upper case
};

// Reads a row's code through a reference to the row's own field, so it always
// gives the code as the row holds it.
class HTMLCode : public TObject {
public:
    explicit HTMLCode(const QString& codeRef) : CodeRef(codeRef) {}
    const QString& CodeRef;
};

// The code an item of ColorNames carries, also once a list has taken the
// items over; the item must be one of ColorCodes.
const QString& CodeOfEntry(const TObject* entry);

inline constexpr int NamedColorCount = 147;

extern std::array<ColorRec, NamedColorCount> NamedColors;
extern std::array<HTMLCode*, NamedColorCount> ColorCodes;
extern TStringList* ColorNames;

namespace ColorNameUnit {
// Fills the rows in index order and builds ColorNames.
void Initialize();
// Empties both fields of every row; the list and its objects live on until
// the process ends.
void Finalize();
} // namespace ColorNameUnit
