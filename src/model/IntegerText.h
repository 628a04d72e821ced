#pragma once

#include "model/Exception.h"

#include <QString>

#include <cstdint>
#include <optional>

// The integer text conversions whose exact grammar the editor's reaction to
// typed input rests on: only spaces are skipped, one sign, the hex prefixes
// "$", "x", "X", "0x", "0X", no octal, nothing after the last digit.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Throws EConvertError "'<text>' is not a valid integer value".
std::int32_t TextToInteger(const QString& text);
// The same grammar, for callers that expect a failure: no value instead.
std::optional<std::int32_t> TryTextToInteger(const QString& text);

// Plain decimal text: a "-" for negatives, no leading zeros, no blanks.
QString IntegerToText(std::int32_t value);
