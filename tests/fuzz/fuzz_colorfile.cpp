// The colour file reader on any bytes, read as the history and as the saved
// colours from a buffer: it never takes in more colours than a file of the
// kind keeps, and a file from a later version gives none.

#include "store/ColorFile.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const TColorFileKind kind : {TColorFileKind::History, TColorFileKind::Saved}) {
        QBuffer buffer;
        buffer.setData(bytes);
        if (!buffer.open(QIODevice::ReadOnly))
            std::abort();
        const TColorFileContent content = ReadColors(buffer, kind);
        if (content.Colors.size() > std::size_t(MostColorsOf(kind)))
            std::abort();
        if (content.State == TColorFileState::Later && !content.Colors.empty())
            std::abort();
    }
    return 0;
}
