/*
 * Converts colours to and from hexadecimal codes; ColorOfCode checks the digits that HexToColor
 * parses unchecked.
 */
#include "model/MainFormColors.h"

#include "model/IntegerText.h"

TColorBytes CurrentColor;

const TCharSet HexDigits("0123456789ABCDEFabcdef");

QString ColorToHex(TColor color) {
    return QString::asprintf("%02X%02X%02X", RedOf(color), GreenOf(color), BlueOf(color));
}

TColor HexToColor(const QString& code) {
    const QString red = code.mid(1, 2);
    const QString green = code.mid(3, 2);
    const QString blue = code.mid(5, 2);
    // Red belongs in the low byte, so the pairs are reversed: "#3B82F6" is parsed as "$F6823B".
    return static_cast<TColor>(TextToInteger(u'$' + blue + green + red));
}

std::optional<TColor> ColorOfCode(const QString& code) {
    const QString digits = code.mid(1, 6);
    // Without this, "#FFF" would pass the loop below on three digits.
    if (digits.size() < 6)
        return std::nullopt;
    for (const QChar digit : digits)
        if (!HexDigits.Contains(digit))
            return std::nullopt;
    return HexToColor(code);
}

TColor BaseColor(std::uint8_t channel) {
    Q_ASSERT(channel >= 1 && channel <= 3);
    TColorBytes result;
    result.Byte = {0, 0, 0, 0};
    // Channels count from 1, bytes from 0: channel 3 keeps Byte[2], blue.
    result.Byte[channel - 1] = CurrentColor.Byte[channel - 1];
    return result.Value();
}
