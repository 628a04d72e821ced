/*
 * Builds the shared tables of named colours from a fixed list of literals. One index runs through
 * all of them: row i of NamedColors, entry i of ColorCodes and item i of ColorNames describe the
 * same colour. Initialize has to run before ColorNames is used, as the pointer is null until then.
 * The code objects hold references into the rows instead of copies, so CodeOfEntry leads from a
 * list item back to the row's own text, and what Finalize does to the rows shows through them.
 */
#include "model/ColorNameUnit.h"

// Each HTMLCode refers to a Code field in here, so the rows must stay at fixed addresses; a
// container that reallocates would leave those references dangling.
std::array<ColorRec, NamedColorCount> NamedColors;
// Null pointers until Initialize fills them. The same objects are attached to the items of
// ColorNames, so deleting one here would break the list as well.
std::array<HTMLCode*, NamedColorCount> ColorCodes;
// Also serves as the mark that the tables are built: Initialize does its work only while this is
// null.
TStringList* ColorNames = nullptr;

namespace {

// Both pointers lead to zero-terminated literals that live as long as the program; fromUtf16 is
// given no length and relies on that terminator.
struct ColorLiteral {
    const char16_t* name;
    const char16_t* code;
};

// Alphabetical, except that every "Grey" stands right after its "Gray" twin;
// the main window selects by index, so the order and letter case are fixed.
constexpr ColorLiteral Table[NamedColorCount] = {
    {u"AliceBlue", u"#F0F8FF"},
    {u"AntiqueWhite", u"#FAEBD7"},
    {u"Aqua", u"#00FFFF"},
    {u"Aquamarine", u"#7FFFD4"},
    {u"Azure", u"#F0FFFF"},
    {u"Beige", u"#F5F5DC"},
    {u"Bisque", u"#FFE4C4"},
    {u"Black", u"#000000"},
    {u"BlanchedAlmond", u"#FFEBCD"},
    {u"Blue", u"#0000FF"},
    {u"BlueViolet", u"#8A2BE2"},
    {u"Brown", u"#A52A2A"},
    {u"BurlyWood", u"#DEB887"},
    {u"CadetBlue", u"#5F9EA0"},
    {u"Chartreuse", u"#7FFF00"},
    {u"Chocolate", u"#D2691E"},
    {u"Coral", u"#FF7F50"},
    {u"CornflowerBlue", u"#6495ED"},
    {u"Cornsilk", u"#FFF8DC"},
    {u"Crimson", u"#DC143C"},
    {u"Cyan", u"#00FFFF"},
    {u"DarkBlue", u"#00008B"},
    {u"DarkCyan", u"#008B8B"},
    {u"DarkGoldenRod", u"#B8860B"},
    {u"DarkGray", u"#A9A9A9"},
    {u"DarkGrey", u"#A9A9A9"},
    {u"DarkGreen", u"#006400"},
    {u"DarkKhaki", u"#BDB76B"},
    {u"DarkMagenta", u"#8B008B"},
    {u"DarkOliveGreen", u"#556B2F"},
    {u"Darkorange", u"#FF8C00"},
    {u"DarkOrchid", u"#9932CC"},
    {u"DarkRed", u"#8B0000"},
    {u"DarkSalmon", u"#E9967A"},
    {u"DarkSeaGreen", u"#8FBC8F"},
    {u"DarkSlateBlue", u"#483D8B"},
    {u"DarkSlateGray", u"#2F4F4F"},
    {u"DarkSlateGrey", u"#2F4F4F"},
    {u"DarkTurquoise", u"#00CED1"},
    {u"DarkViolet", u"#9400D3"},
    {u"DeepPink", u"#FF1493"},
    {u"DeepSkyBlue", u"#00BFFF"},
    {u"DimGray", u"#696969"},
    {u"DimGrey", u"#696969"},
    {u"DodgerBlue", u"#1E90FF"},
    {u"FireBrick", u"#B22222"},
    {u"FloralWhite", u"#FFFAF0"},
    {u"ForestGreen", u"#228B22"},
    {u"Fuchsia", u"#FF00FF"},
    {u"Gainsboro", u"#DCDCDC"},
    {u"GhostWhite", u"#F8F8FF"},
    {u"Gold", u"#FFD700"},
    {u"GoldenRod", u"#DAA520"},
    {u"Gray", u"#808080"},
    {u"Grey", u"#808080"},
    {u"Green", u"#008000"},
    {u"GreenYellow", u"#ADFF2F"},
    {u"HoneyDew", u"#F0FFF0"},
    {u"HotPink", u"#FF69B4"},
    {u"IndianRed", u"#CD5C5C"},
    {u"Indigo", u"#4B0082"},
    {u"Ivory", u"#FFFFF0"},
    {u"Khaki", u"#F0E68C"},
    {u"Lavender", u"#E6E6FA"},
    {u"LavenderBlush", u"#FFF0F5"},
    {u"LawnGreen", u"#7CFC00"},
    {u"LemonChiffon", u"#FFFACD"},
    {u"LightBlue", u"#ADD8E6"},
    {u"LightCoral", u"#F08080"},
    {u"LightCyan", u"#E0FFFF"},
    {u"LightGoldenRodYellow", u"#FAFAD2"},
    {u"LightGray", u"#D3D3D3"},
    {u"LightGrey", u"#D3D3D3"},
    {u"LightGreen", u"#90EE90"},
    {u"LightPink", u"#FFB6C1"},
    {u"LightSalmon", u"#FFA07A"},
    {u"LightSeaGreen", u"#20B2AA"},
    {u"LightSkyBlue", u"#87CEFA"},
    {u"LightSlateGray", u"#778899"},
    {u"LightSlateGrey", u"#778899"},
    {u"LightSteelBlue", u"#B0C4DE"},
    {u"LightYellow", u"#FFFFE0"},
    {u"Lime", u"#00FF00"},
    {u"LimeGreen", u"#32CD32"},
    {u"Linen", u"#FAF0E6"},
    {u"Magenta", u"#FF00FF"},
    {u"Maroon", u"#800000"},
    {u"MediumAquaMarine", u"#66CDAA"},
    {u"MediumBlue", u"#0000CD"},
    {u"MediumOrchid", u"#BA55D3"},
    {u"MediumPurple", u"#9370DB"},
    {u"MediumSeaGreen", u"#3CB371"},
    {u"MediumSlateBlue", u"#7B68EE"},
    {u"MediumSpringGreen", u"#00FA9A"},
    {u"MediumTurquoise", u"#48D1CC"},
    {u"MediumVioletRed", u"#C71585"},
    {u"MidnightBlue", u"#191970"},
    {u"MintCream", u"#F5FFFA"},
    {u"MistyRose", u"#FFE4E1"},
    {u"Moccasin", u"#FFE4B5"},
    {u"NavajoWhite", u"#FFDEAD"},
    {u"Navy", u"#000080"},
    {u"OldLace", u"#FDF5E6"},
    {u"Olive", u"#808000"},
    {u"OliveDrab", u"#6B8E23"},
    {u"Orange", u"#FFA500"},
    {u"OrangeRed", u"#FF4500"},
    {u"Orchid", u"#DA70D6"},
    {u"PaleGoldenRod", u"#EEE8AA"},
    {u"PaleGreen", u"#98FB98"},
    {u"PaleTurquoise", u"#AFEEEE"},
    {u"PaleVioletRed", u"#DB7093"},
    {u"PapayaWhip", u"#FFEFD5"},
    {u"PeachPuff", u"#FFDAB9"},
    {u"Peru", u"#CD853F"},
    {u"Pink", u"#FFC0CB"},
    {u"Plum", u"#DDA0DD"},
    {u"PowderBlue", u"#B0E0E6"},
    {u"Purple", u"#800080"},
    {u"Red", u"#FF0000"},
    {u"RosyBrown", u"#BC8F8F"},
    {u"RoyalBlue", u"#4169E1"},
    {u"SaddleBrown", u"#8B4513"},
    {u"Salmon", u"#FA8072"},
    {u"SandyBrown", u"#F4A460"},
    {u"SeaGreen", u"#2E8B57"},
    {u"SeaShell", u"#FFF5EE"},
    {u"Sienna", u"#A0522D"},
    {u"Silver", u"#C0C0C0"},
    {u"SkyBlue", u"#87CEEB"},
    {u"SlateBlue", u"#6A5ACD"},
    {u"SlateGray", u"#708090"},
    {u"SlateGrey", u"#708090"},
    {u"Snow", u"#FFFAFA"},
    {u"SpringGreen", u"#00FF7F"},
    {u"SteelBlue", u"#4682B4"},
    {u"Tan", u"#D2B48C"},
    {u"Teal", u"#008080"},
    {u"Thistle", u"#D8BFD8"},
    {u"Tomato", u"#FF6347"},
    {u"Turquoise", u"#40E0D0"},
    {u"Violet", u"#EE82EE"},
    {u"Wheat", u"#F5DEB3"},
    {u"White", u"#FFFFFF"},
    {u"WhiteSmoke", u"#F5F5F5"},
    {u"Yellow", u"#FFFF00"},
    {u"YellowGreen", u"#9ACD32"},
};

} // namespace

namespace ColorNameUnit {

// Finalize leaves ColorNames set, so a call after it returns at once and does not fill the rows
// again.
void Initialize() {
    // The command line reads colour names before the window's start-up.
    if (ColorNames)
        return;
    for (int i = 0; i < NamedColorCount; ++i) {
        NamedColors[i].Name = QString::fromUtf16(Table[i].name);
        NamedColors[i].Code = QString::fromUtf16(Table[i].code);
    }
    ColorNames = new TStringList;
    for (int i = 0; i < NamedColorCount; ++i) {
        // The argument must be the row's own field. A temporary QString made from Table would be
        // gone after this statement and leave CodeRef dangling. For i = 2, Aqua, the object reads
        // "#00FFFF" from NamedColors[2].Code.
        ColorCodes[i] = new HTMLCode(NamedColors[i].Code);
        ColorNames->AddObject(NamedColors[i].Name, ColorCodes[i]);
    }
}

// Clears the strings in place, so every CodeRef still refers to a living QString and from then on
// reads as empty.
void Finalize() {
    for (ColorRec& row : NamedColors) {
        row.Name.clear();
        row.Code.clear();
    }
}

} // namespace ColorNameUnit

// The cast is not checked at run time: an object of another type gives undefined behaviour, not an
// error. The result is a reference to the row's field, so a caller that needs the text beyond
// Finalize has to copy it.
const QString& CodeOfEntry(const TObject* entry) {
    return static_cast<const HTMLCode*>(entry)->CodeRef;
}
