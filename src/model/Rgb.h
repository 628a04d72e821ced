#pragma once

// The colour as the program passes it between its parts: three 8-bit
// channels by name. The window's algorithms keep their TColor (red in the low
// byte) and Qt's images their 0xAARRGGBB; both are plain 32-bit integers, so
// the one conversion of each lives here and nowhere else, and a value of one
// layout cannot be handed on as the other.

#include "model/MainFormColors.h"

#include <QMetaType>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

struct TRgb {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;

    friend constexpr bool operator==(TRgb, TRgb) = default;
};
Q_DECLARE_METATYPE(TRgb)

constexpr TColor ColorOf(TRgb rgb) {
    return TColor(rgb.Red) | TColor(rgb.Green) << 8 | TColor(rgb.Blue) << 16;
}

constexpr TRgb RgbOf(TColor color) {
    return {std::uint8_t(color & 0xFF), std::uint8_t(color >> 8 & 0xFF),
            std::uint8_t(color >> 16 & 0xFF)};
}

// Qt's QRgb and the pixels of its images: 0xAARRGGBB. The alpha byte is
// dropped on the way in and opaque on the way out.
constexpr TRgb RgbOfArgb(std::uint32_t argb) {
    return {std::uint8_t(argb >> 16 & 0xFF), std::uint8_t(argb >> 8 & 0xFF),
            std::uint8_t(argb & 0xFF)};
}

constexpr std::uint32_t ArgbOf(TRgb rgb) {
    return 0xFF000000u | std::uint32_t(rgb.Red) << 16 | std::uint32_t(rgb.Green) << 8 |
           std::uint32_t(rgb.Blue);
}

// "#RRGGBB", as the window writes its hex code.
inline QString CodeOf(TRgb rgb) {
    return u'#' + ColorToHex(ColorOf(rgb));
}

// "#RRGGBB" (letter case ignored) as the program's files hold a colour; none
// for anything else.
inline std::optional<TRgb> RgbOfCode(QStringView text) {
    if (text.size() != 7 || text[0] != u'#')
        return std::nullopt;
    // toUInt alone would take a sign or "0x"; only six hex digits are a
    // colour here.
    for (const QChar c : text.mid(1))
        if (!(c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f')) || c.unicode() > 127)
            return std::nullopt;
    const uint value = text.mid(1).toUInt(nullptr, 16);
    return TRgb{std::uint8_t(value >> 16 & 0xFF), std::uint8_t(value >> 8 & 0xFF),
                std::uint8_t(value & 0xFF)};
}
