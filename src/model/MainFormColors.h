#pragma once

// The editor's colour model. Part of the MainForm module, kept apart from the
// window so that it needs no widget and can be tested on its own.

#include <QChar>
#include <QString>

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>

// Red in bits 0-7, green in 8-15, blue in 16-23, top byte 0: the layout the
// swatches take their colour in.
using TColor = std::uint32_t;

// The editor's colour as four bytes red, green, blue, 0, so that the refresh
// can store each channel as soon as its own conversion succeeds.
struct TColorBytes {
    std::array<std::uint8_t, 4> Byte{255, 255, 255, 0};

    TColor Value() const {
        return TColor(Byte[0]) | TColor(Byte[1]) << 8 | TColor(Byte[2]) << 16 |
               TColor(Byte[3]) << 24;
    }
};

extern TColorBytes CurrentColor;

// A set of 8-bit character codes. A character wider than 8 bits is outside,
// never folded onto its low byte.
class TCharSet {
public:
    explicit TCharSet(const char* members) {
        for (; *members; ++members)
            bits_.set(static_cast<unsigned char>(*members));
    }
    bool Contains(QChar ch) const { return ch.unicode() < 256 && bits_.test(ch.unicode()); }

private:
    std::bitset<256> bits_;
};

extern const TCharSet HexDigits;

inline int RedOf(TColor c) {
    return c & 0xFF;
}
inline int GreenOf(TColor c) {
    return (c >> 8) & 0xFF;
}
inline int BlueOf(TColor c) {
    return (c >> 16) & 0xFF;
}

// Six upper-case digits RRGGBB, no "#"; the top byte is ignored.
QString ColorToHex(TColor color);

// Reads "#RRGGBB" by position (character 1 is not looked at, nothing after
// character 7 counts). Throws EConvertError naming the "$BBGGRR" text it built.
TColor HexToColor(const QString& code);

// The colour of a code whose characters 2 to 7 are all hexadecimal digits;
// no value for any other text.
std::optional<TColor> ColorOfCode(const QString& code);

// One channel of CurrentColor alone: 1 red, 2 green, 3 blue.
TColor BaseColor(std::uint8_t channel);
