// The import reader on any bytes: a palette, a style sheet, JSON or a text
// as another program may have written it, or none of them. It gives a
// reading or the reason there is none, never more colours than can be
// saved, and each refused line a line of the file.

#include "model/ColorNameUnit.h"
#include "store/ColorImport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// CSS colour names are read through the table of them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ColorNameUnit::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const TImportReading reading = ReadImportText(bytes);
    if (!reading.Read && (reading.Problem.isEmpty() || !reading.Colors.empty()))
        std::abort();
    if (reading.Colors.size() > std::size_t(MostSavedColors))
        std::abort();
    const qsizetype lines = bytes.count('\n') + 1;
    for (const TImportRefusal& refusal : reading.Refused)
        if (refusal.Line < 0 || refusal.Line > lines || refusal.Reason.isEmpty())
            std::abort();
    return 0;
}
