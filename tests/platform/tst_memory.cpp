// Pages given at once change nothing of what a buffer holds, whether given
// for writing or for reading, at any alignment of the range, nor of the
// bytes beside the range.

#include "platform/Memory.h"

#include <QTest>

#include <cstdint>
#include <memory>

class TestMemory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void backPagesAtOnce_data() {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<int>("offset"); // of the range, into the buffer
        QTest::newRow("for writing") << true << 0;
        QTest::newRow("for reading") << false << 0;
        QTest::newRow("for writing, not on a page's start") << true << 123;
        QTest::newRow("for reading, not on a page's start") << false << 4097;
    }
    void backPagesAtOnce() {
        QFETCH(bool, writable);
        QFETCH(int, offset);
        // As large as a screen's picture.
        constexpr std::size_t Size = 32u << 20;
        const std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[Size]);
        for (std::size_t i = 0; i < Size; i += 997)
            buffer[i] = std::uint8_t(i * 7 + 1);
        BackPagesAtOnce(buffer.get() + offset, Size / 2, writable);
        for (std::size_t i = 0; i < Size; i += 997)
            QCOMPARE(buffer[i], std::uint8_t(i * 7 + 1));
        BackPagesAtOnce(nullptr, 100, writable);
        BackPagesAtOnce(buffer.get(), 0, writable);
    }
};

QTEST_APPLESS_MAIN(TestMemory)
#include "tst_memory.moc"
