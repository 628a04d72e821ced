// The CSS colour reader on any text, as UTF-8 and as raw UTF-16 (lone
// surrogates included), and on a colour function built from the same bytes
// taken as a form, units and doubles of any size, where mutating text would
// seldom reach the numbers at the ends of the doubles: it answers with a
// colour or a one-line reason, in bounded time. Every colour it reads is
// written in every format, and each CSS form written reads back as the very
// colour.

#include "model/ColorNameUnit.h"
#include "model/CssColor.h"
#include "model/CssColorText.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

void Read(QStringView text) {
    const TCssReading reading = ReadCssColor(text);
    if (!reading.Ok()) {
        // One sentence on one line, without a full stop.
        Check(!reading.Error.contains(u'\n') && !reading.Error.contains(u'\r'));
        Check(!reading.Error.endsWith(u'.'));
        return;
    }
    for (int f = 0; f <= int(TCssFormat::Name); ++f) {
        const auto format = TCssFormat(f);
        const QString written = CssColorText(reading.Color.Color, format);
        Check(!written.isEmpty());
        // The nearest name is another colour where none is exact.
        if (format == TCssFormat::Name)
            continue;
        const TCssReading back = ReadCssColor(written);
        Check(back.Ok() && back.Color.Color == reading.Color.Color);
    }
}

// Byte 0 picks the function, byte 1 the units (two bits a value, the top two
// the alpha's form), then four values of nine bytes each, missing bytes
// zero: an even first byte picks one of the values where arithmetic goes
// wrong (the ends of the doubles, the last hue with a fraction), an odd one
// takes the next eight bytes as a double. "oklab(0.5 1.7e+308 -3e-12 / 50%)".
QString Function(const std::uint8_t* data, std::size_t size) {
    static const char* const openings[] = {"rgb(",
                                           "hsl(",
                                           "hwb(",
                                           "lab(",
                                           "lch(",
                                           "oklab(",
                                           "oklch(",
                                           "color(srgb ",
                                           "color(srgb-linear ",
                                           "color(display-p3 ",
                                           "color(a98-rgb ",
                                           "color(prophoto-rgb ",
                                           "color(rec2020 ",
                                           "color(xyz-d50 ",
                                           "color(xyz-d65 "};
    static const char* const units[] = {"", "%", "turn", "rad"};
    static const double edges[] = {0,
                                   0.5,
                                   1,
                                   -1,
                                   100,
                                   1e6,
                                   1e100,
                                   1e300,
                                   1.27e308,
                                   1.7e308,
                                   -1.7e308,
                                   1.7976931348623157e308,
                                   4503599627370496.0,
                                   4503599627370495.5,
                                   1e-300,
                                   5e-324};
    constexpr std::size_t ValueSize = 1 + sizeof(double);
    std::array<std::uint8_t, 2 + 4 * ValueSize> bytes{};
    std::memcpy(bytes.data(), data, std::min(size, bytes.size()));
    QString text = QString::fromLatin1(openings[bytes[0] % std::size(openings)]);
    for (int i = 0; i < 4; ++i) {
        const unsigned unit = (bytes[1] >> (2 * i)) & 3;
        if (i == 3) {
            if (unit == 0)
                break;
            text += u" / "_s;
        } else if (i > 0) {
            text += u' ';
        }
        const std::uint8_t* at = bytes.data() + 2 + i * ValueSize;
        double value = edges[(at[0] / 2) % std::size(edges)];
        if (at[0] % 2 == 1) {
            std::memcpy(&value, at + 1, sizeof(double));
            if (!std::isfinite(value))
                value = 0;
        }
        char number[32];
        std::snprintf(number, sizeof number, "%.17g", value);
        text += QString::fromLatin1(number) + QString::fromLatin1(units[i == 3 ? unit & 1 : unit]);
    }
    return text + u')';
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ColorNameUnit::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Read(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    std::vector<char16_t> units(size / 2);
    if (!units.empty())
        std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
    Read(QStringView(units.data(), qsizetype(units.size())));
    Read(Function(data, size));
    return 0;
}
