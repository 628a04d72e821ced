// The colour history and the saved colours as files on disk: what a person
// reads in them, and that no colour is lost to a damaged file, a folder that
// cannot be written, a full disk, a second instance writing at the same
// moment, or a kill in the middle of a write. The processes are real ones
// (this test program run again), sharing real files.

#include "ChildProcess.h"
#include "KeptFolders.h"
#include "model/ColorNameUnit.h"
#include "store/ColorStore.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <functional>
#include <optional>

#include <cstdio>

// A read-only folder, a file size limit and another user are POSIX faults,
// checked where they exist; the other processes of the program run through
// QProcess everywhere.
#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(TColorFileKind)
Q_DECLARE_METATYPE(TColorFileState)
Q_DECLARE_METATYPE(std::vector<TNamedColor>)
using TLineMaker = std::function<QByteArray(int)>;
Q_DECLARE_METATYPE(TLineMaker)

// For QCOMPARE's message.
char* toString(const std::vector<TNamedColor>& colors) {
    QStringList lines;
    for (const TNamedColor& color : colors)
        lines << (CodeOf(color.Color) + u' ' + color.Name).trimmed();
    return qstrdup(qPrintable(u'[' + lines.join(u", "_s) + u']'));
}

namespace {

constexpr TRgb SteelBlue{0x46, 0x82, 0xB4};
constexpr TRgb Gold{0xFF, 0xD7, 0x00};

// A different colour for each number, as a process writes them.
TRgb NumberedColor(int n) {
    return {std::uint8_t(n >> 16), std::uint8_t(n >> 8), std::uint8_t(n)};
}

using fixture::ReadFile;
using fixture::WriteFile;

std::vector<TNamedColor> Unnamed(std::initializer_list<TRgb> colors) {
    std::vector<TNamedColor> named;
    for (const TRgb color : colors)
        named.push_back({color, {}});
    return named;
}

#ifdef Q_OS_UNIX
// A check inside a child process, which says where it failed.
#define CHILD_CHECK(condition)                                                                     \
    if (!(condition)) {                                                                            \
        qWarning("Failed in the child process: %s (line %d)", #condition, __LINE__);               \
        return 1;                                                                                  \
    }

// Runs body in a child process and gives its exit status. Given a folder, the
// child runs as an ordinary user where the tests run as root (for whom no
// folder is read-only), and the folder is handed to that user first. The
// child leaves by _exit, so nothing of this process's teardown runs twice.
int InChild(const std::function<int()>& body, const QString& ownFolder = {}) {
    const passwd* nobody =
        ::geteuid() == 0 && !ownFolder.isEmpty() ? ::getpwnam("nobody") : nullptr;
    if (nobody &&
        ::chown(QFile::encodeName(ownFolder).constData(), nobody->pw_uid, nobody->pw_gid) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        if (nobody && (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0))
            ::_exit(1);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

#endif

// A device that never ends, to show that reading stops on its own.
class TEndlessDevice : public QIODevice {
public:
    explicit TEndlessDevice(TLineMaker line) : line_(std::move(line)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return (1 << 20) + QIODevice::bytesAvailable(); }
    qint64 Given() const { return given_; }

protected:
    qint64 readData(char* data, qint64 size) override {
        if (pending_.isEmpty())
            pending_ = line_(number_++);
        const qint64 n = std::min<qint64>(size, pending_.size());
        std::copy_n(pending_.constData(), n, data);
        pending_.remove(0, n);
        given_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    TLineMaker line_;
    QByteArray pending_;
    int number_ = 0;
    qint64 given_ = 0;
};

} // namespace

class TestColorMemory : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    QString historyPath_;
    QString savedPath_;

private Q_SLOTS:
    void initTestCase();
    void init();
    void filesFollowXdg();
    void filesArePlainTextAndComeBack();
    void historyKeepsTheNewestOnce();
    void savedColoursByName();
    void readingTellsDamage_data();
    void readingTellsDamage();
    void aDamagedFileIsMovedAsideOnce_data();
    void aDamagedFileIsMovedAsideOnce();
    void readingStopsAtTheKeptColours_data();
    void readingStopsAtTheKeptColours();
    void aHugeFileIsMovedAside();
#ifdef Q_OS_UNIX
    void aFolderThatCannotBeWrittenKeepsTheColoursInMemory();
    void aDamagedFileThatCannotBeMovedIsLeftAsItIs();
#endif
    void anUnreadableFileIsNotWrittenOver();
#ifdef Q_OS_UNIX
    void aFullDiskLeavesTheOldFile();
#endif
    void writesAsideNeverWaitAndEndWithTheStore();
    void aReadingDuringAWriteAsideChangesNothing();
    void twoProcessesAddAtOnceAndLoseNothing();
    void aKilledWriterLeavesAWholeFile();
};

void TestColorMemory::initTestCase() {
    QVERIFY(folder_.isValid());
    // Open to the ordinary user some checks run as.
    QVERIFY(QFile::setPermissions(folder_.path(), QFile::permissions(folder_.path()) |
                                                      QFile::ReadOther | QFile::ExeOther));
    ColorNameUnit::Initialize();
}

void TestColorMemory::init() {
    const QString folder =
        folder_.path() + u'/' + QString::fromLatin1(QTest::currentTestFunction());
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    historyPath_ = folder + u"/state/history.txt"_s;
    savedPath_ = folder + u"/data/colours.txt"_s;
}

void TestColorMemory::filesFollowXdg() {
    const auto restore = [](const char* name, const QByteArray& value, bool set) {
        if (set)
            qputenv(name, value);
        else
            qunsetenv(name);
    };
    const bool stateSet = qEnvironmentVariableIsSet("XDG_STATE_HOME");
    const bool dataSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const QByteArray state = qgetenv("XDG_STATE_HOME");
    const QByteArray data = qgetenv("XDG_DATA_HOME");
#ifdef Q_OS_WIN
    // Windows sets none of them; where they are set they count as on Linux,
    // and otherwise every file is in the user's local AppData.
    const QString somewhere = u"C:/somewhere"_s;
    const QString defaultFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/tintora"_s;
    const QString defaultState = defaultFolder;
    const QString defaultData = defaultFolder;
    QVERIFY2(defaultFolder.endsWith(u"/AppData/Local/tintora"_s), qPrintable(defaultFolder));
#else
    const QString somewhere = u"/somewhere"_s;
    const QString defaultState = QDir::homePath() + u"/.local/state/tintora"_s;
    const QString defaultData = QDir::homePath() + u"/.local/share/tintora"_s;
#endif
    qputenv("XDG_STATE_HOME", QFile::encodeName(somewhere + u"/state"_s));
    qputenv("XDG_DATA_HOME", QFile::encodeName(somewhere + u"/data"_s));
    QCOMPARE(HistoryFilePath(), somewhere + u"/state/tintora/history.txt"_s);
    QCOMPARE(SavedColorsFilePath(), somewhere + u"/data/tintora/colours.txt"_s);
    // XDG: a relative path is invalid and ignored, as an empty one.
    for (const QByteArray& value : {QByteArray("relative/folder"), QByteArray()}) {
        qputenv("XDG_STATE_HOME", value);
        qputenv("XDG_DATA_HOME", value);
        QCOMPARE(HistoryFilePath(), defaultState + u"/history.txt"_s);
        QCOMPARE(SavedColorsFilePath(), defaultData + u"/colours.txt"_s);
    }
    restore("XDG_STATE_HOME", state, stateSet);
    restore("XDG_DATA_HOME", data, dataSet);
}

void TestColorMemory::filesArePlainTextAndComeBack() {
    {
        TColorHistory history(historyPath_);
        history.Add(SteelBlue);
        history.Add(Gold);
        TSavedColors saved(savedPath_);
        QVERIFY(saved.Add(SteelBlue, u"  Sky at\ndusk  "_s));
        QVERIFY(saved.Add(Gold, u"Gelb – jaune 金"_s));
        QVERIFY(saved.Add(Gold));
        QVERIFY(saved.Add(TRgb{0x46, 0x83, 0xB4}));
        QVERIFY(saved.Add(SteelBlue, QString(300, u'x')));
        QVERIFY(history.TakeNotices().isEmpty());
        QVERIFY(saved.TakeNotices().isEmpty());
    }
    QCOMPARE(ReadFile(historyPath_), "tintora history 1\n#FFD700\n#4682B4\n");
    QCOMPARE(QString::fromUtf8(ReadFile(savedPath_)),
             u"tintora colours 1\n#4682B4 Sky at dusk\n#FFD700 Gelb – jaune 金\n#FFD700 Gold\n"
             u"#4683B4 SteelBlue\n#4682B4 "_s +
                 QString(LongestColorName, u'x') + u'\n');

    // Another run reads what this one wrote, with nothing to tell.
    TColorHistory history(historyPath_);
    QCOMPARE(history.Colors(), Unnamed({Gold, SteelBlue}));
    TSavedColors saved(savedPath_);
    QCOMPARE(saved.Colors().size(), std::size_t(5));
    QCOMPARE(saved.Colors()[1], (TNamedColor{Gold, u"Gelb – jaune 金"_s}));
    QVERIFY(history.TakeNotices().isEmpty() && saved.TakeNotices().isEmpty());
    QVERIFY(history.Kept() && saved.Kept());
}

void TestColorMemory::historyKeepsTheNewestOnce() {
    TColorHistory history(historyPath_);
    for (int n = 1; n <= 60; ++n)
        history.Add(NumberedColor(n));
    history.Add(NumberedColor(30)); // back to the front, not twice
    std::vector<TNamedColor> expected = Unnamed({NumberedColor(30)});
    for (int n = 60; n > 10; --n)
        if (n != 30)
            expected.push_back({NumberedColor(n), {}});
    QCOMPARE(history.Colors(), expected);
    QCOMPARE(TColorHistory(historyPath_).Colors(), expected);

    history.Clear();
    QVERIFY(history.Colors().empty());
    QCOMPARE(ReadFile(historyPath_), "tintora history 1\n");
}

void TestColorMemory::savedColoursByName() {
    TSavedColors saved(savedPath_);
    QVERIFY(saved.Add(SteelBlue, u"Sky"_s));
    QVERIFY(saved.Add(Gold, u"Sun"_s));
    QVERIFY(saved.Add(SteelBlue, u"Sky"_s)); // the same colour and name stays once
    QVERIFY(saved.Add(SteelBlue, u"Sea"_s));
    saved.Remove({SteelBlue, u"Sky"_s});
    const std::vector<TNamedColor> expected{{Gold, u"Sun"_s}, {SteelBlue, u"Sea"_s}};
    QCOMPARE(saved.Colors(), expected);
    QCOMPARE(TSavedColors(savedPath_).Colors(), expected);

    // Full: the last one is refused, in memory and on disk.
    for (int n = 0; int(saved.Colors().size()) < MostSavedColors; ++n)
        QVERIFY(saved.Add(NumberedColor(n), u"n"_s));
    QVERIFY(!saved.Add(SteelBlue, u"one too many"_s));
    QCOMPARE(TSavedColors(savedPath_).Colors().size(), std::size_t(MostSavedColors));
}

void TestColorMemory::readingTellsDamage_data() {
    QTest::addColumn<TColorFileKind>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TColorFileState>("state");
    QTest::addColumn<QByteArray>("colorsRead"); // the codes, one a line

    const auto history = TColorFileKind::History;
    const auto saved = TColorFileKind::Saved;
    const auto good = TColorFileState::Good;
    const auto damaged = TColorFileState::Damaged;
    QTest::newRow("mended by hand")
        << history << QByteArray("tintora history 1\r\n\n#4682b4\r\n  \n#FFD700") << good
        << QByteArray("#4682B4\n#FFD700\n");
    QTest::newRow("a colour twice")
        << history << QByteArray("tintora history 1\n#4682B4\n#4682b4\n") << good
        << QByteArray("#4682B4\n");
    QTest::newRow("no first line") << history << QByteArray("#4682B4\n") << damaged << QByteArray();
    QTest::newRow("the other kind's")
        << history << QByteArray("tintora colours 1\n#4682B4 Sky\n") << damaged << QByteArray();
    QTest::newRow("a later version")
        << saved << QByteArray("tintora colours 2\n#4682B4 Sky {\"alpha\": 1}\n")
        << TColorFileState::Later << QByteArray();
    QTest::newRow("an earlier version that never was")
        << saved << QByteArray("tintora colours 0\n#4682B4 Sky\n") << damaged << QByteArray();
    QTest::newRow("binary") << saved
                            << QByteArray("\x7f"
                                          "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0",
                                          16)
                            << damaged << QByteArray();
    QTest::newRow("a bad line among good ones")
        << saved << QByteArray("tintora colours 1\n#4682B4 Sky\n#12345 Short\n#FFD700 Sun\n")
        << damaged << QByteArray("#4682B4\n#FFD700\n");
    QTest::newRow("a line that is not UTF-8")
        << saved << QByteArray("tintora colours 1\n#4682B4 Sky\n#FFD700 Gr\xfc\xdf\n") << damaged
        << QByteArray("#4682B4\n");
    QTest::newRow("a control character")
        << saved << QByteArray("tintora colours 1\n#4682B4 Sky\x1b[31m\n#FFD700 Sun\n") << damaged
        << QByteArray("#FFD700\n");
    QTest::newRow("a history colour with a name")
        << history << QByteArray("tintora history 1\n#4682B4 Sky\n") << damaged << QByteArray();
    QTest::newRow("a line too long") << saved
                                     << "tintora colours 1\n#4682B4 Sky\n#FFD700 " +
                                            QByteArray(LongestColorLine, 'x') + "\n#000000 Black\n"
                                     << damaged << QByteArray("#4682B4\n#000000\n");
    QTest::newRow("the longest line")
        << saved << "tintora colours 1\n#4682B4 " + QByteArray(LongestColorLine - 9, 'x') + '\n'
        << good << QByteArray("#4682B4\n");
    QByteArray many = "tintora history 1\n";
    QByteArray newest;
    for (int n = 0; n < HistoryLength + 10; ++n) {
        many += CodeOf(NumberedColor(n)).toLatin1() + '\n';
        if (n < HistoryLength)
            newest += CodeOf(NumberedColor(n)).toLatin1() + '\n';
    }
    QTest::newRow("a history longer than kept") << history << many << good << newest;
}

void TestColorMemory::readingTellsDamage() {
    QFETCH(TColorFileKind, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(TColorFileState, state);
    QFETCH(QByteArray, colorsRead);

    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const TColorFileContent content = ReadColors(buffer, kind);
    QCOMPARE(content.State, state);
    QByteArray codes;
    for (const TNamedColor& color : content.Colors)
        codes += CodeOf(color.Color).toLatin1() + '\n';
    QCOMPARE(codes, colorsRead);
    QCOMPARE(content.Problem.isEmpty(), state == TColorFileState::Good);
}

void TestColorMemory::aDamagedFileIsMovedAsideOnce_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<std::vector<TNamedColor>>("kept");

    QTest::newRow("damaged") << QByteArray("tintora colours 1\n#4682B4 Sky\n\x01\x02\x03\n")
                             << std::vector<TNamedColor>{{SteelBlue, u"Sky"_s}};
    QTest::newRow("from a later version")
        << QByteArray("tintora colours 7\n#4682B4 Sky\n") << std::vector<TNamedColor>{};
}

void TestColorMemory::aDamagedFileIsMovedAsideOnce() {
    QFETCH(QByteArray, bytes);
    QFETCH(std::vector<TNamedColor>, kept);

    WriteFile(savedPath_, bytes);
    TSavedColors saved(savedPath_);
    QCOMPARE(saved.Colors(), kept);
    const QStringList notices = saved.TakeNotices();
    QCOMPARE(notices.size(), 1);
    QVERIFY(saved.TakeNotices().isEmpty());

    // The old file, as it was, beside the new one; the notice says where.
    const QStringList aside =
        QDir(QFileInfo(savedPath_).path()).entryList({u"colours.txt.damaged-*"_s}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QVERIFY2(notices[0].contains(aside[0]), qPrintable(notices[0]));
    QCOMPARE(ReadFile(QFileInfo(savedPath_).path() + u'/' + aside[0]), bytes);
    QCOMPARE(ReadColorFile(savedPath_, TColorFileKind::Saved).State, TColorFileState::Good);
    QCOMPARE(ReadColorFile(savedPath_, TColorFileKind::Saved).Colors, kept);

    // The next change goes on from there, with nothing more to tell.
    QVERIFY(saved.Add(Gold, u"Sun"_s));
    kept.push_back({Gold, u"Sun"_s});
    QCOMPARE(TSavedColors(savedPath_).Colors(), kept);
    QVERIFY(saved.TakeNotices().isEmpty());
}

void TestColorMemory::readingStopsAtTheKeptColours_data() {
    QTest::addColumn<TColorFileKind>("kind");
    QTest::addColumn<TLineMaker>("line");
    QTest::addColumn<TColorFileState>("state");
    QTest::addColumn<int>("colorsRead");

    const auto history = TColorFileKind::History;
    const auto saved = TColorFileKind::Saved;
    const auto header = [](TColorFileKind kind) {
        return QByteArray(kind == TColorFileKind::History ? "tintora history 1\n"
                                                          : "tintora colours 1\n");
    };
    for (const TColorFileKind kind : {history, saved}) {
        const char* name = kind == history ? "history" : "saved";
        const auto colors = [=](int n) {
            return n == 0 ? header(kind)
                          : CodeOf(NumberedColor(n)).toLatin1() + (kind == saved ? " c\n" : "\n");
        };
        QTest::addRow("%s: colours", name)
            << kind << TLineMaker(colors)
            << (kind == history ? TColorFileState::Good : TColorFileState::Damaged)
            << MostColorsOf(kind);
        QTest::addRow("%s: blank lines", name)
            << kind << TLineMaker([=](int n) { return n == 0 ? header(kind) : QByteArray("\n"); })
            << TColorFileState::Damaged << 0;
        QTest::addRow("%s: one line", name)
            << kind << TLineMaker([](int) { return QByteArray("#"); }) << TColorFileState::Damaged
            << 0;
        QTest::addRow("%s: a colour again and again", name)
            << kind << TLineMaker([=](int n) { return n == 0 ? header(kind) : colors(1); })
            << TColorFileState::Damaged << 1;
    }
}

void TestColorMemory::readingStopsAtTheKeptColours() {
    QFETCH(TColorFileKind, kind);
    QFETCH(TLineMaker, line);
    QFETCH(TColorFileState, state);
    QFETCH(int, colorsRead);

    TEndlessDevice device(line);
    const TColorFileContent content = ReadColors(device, kind);
    QCOMPARE(content.State, state);
    QCOMPARE(int(content.Colors.size()), colorsRead);
    // No more than the lines of the kept colours, with room for as many blank
    // lines again.
    QCOMPARE_LE(device.Given(), qint64(2 * MostColorsOf(kind) + 3) * LongestColorLine);
}

void TestColorMemory::aHugeFileIsMovedAside() {
    // 8 GB, sparse, the space beyond its first line read as zero bytes.
    WriteFile(historyPath_, "tintora history 1\n#4682B4\n");
    QFile file(historyPath_);
    QVERIFY(file.resize(qint64(8) << 30));
    TColorHistory history(historyPath_);
    QCOMPARE(history.Colors(), Unnamed({SteelBlue}));
    QCOMPARE(history.TakeNotices().size(), 1);
    QCOMPARE(ReadFile(historyPath_), "tintora history 1\n#4682B4\n");
}

#ifdef Q_OS_UNIX
void TestColorMemory::aFolderThatCannotBeWrittenKeepsTheColoursInMemory() {
    const QString folder = QFileInfo(historyPath_).path();
    QVERIFY(QDir().mkpath(folder));
    const int status = InChild(
        [&]() -> int {
            TColorHistory(historyPath_).Add(SteelBlue);
            const QByteArray name = QFile::encodeName(folder);
            CHILD_CHECK(::chmod(name.constData(), 0555) == 0);
            TColorHistory history(historyPath_);
            history.Add(Gold);
            history.Add(NumberedColor(1));
            CHILD_CHECK(history.Colors() == Unnamed({NumberedColor(1), Gold, SteelBlue}));
            CHILD_CHECK(!history.Kept());
            // Once, and saying why.
            const QStringList notices = history.TakeNotices();
            CHILD_CHECK(notices.size() == 1 && notices[0].contains(folder));
            history.Add(NumberedColor(2));
            CHILD_CHECK(history.TakeNotices().isEmpty());
            CHILD_CHECK(ReadFile(historyPath_) == "tintora history 1\n#4682B4\n");

            // Writable again: the next change writes the ones that waited.
            CHILD_CHECK(::chmod(name.constData(), 0755) == 0);
            history.Add(NumberedColor(3));
            CHILD_CHECK(history.Kept());
            CHILD_CHECK(ReadFile(historyPath_) ==
                        "tintora history 1\n#000003\n#000002\n#000001\n#FFD700\n#4682B4\n");
            return 0;
        },
        folder);
    QCOMPARE(status, 0);
}

void TestColorMemory::aDamagedFileThatCannotBeMovedIsLeftAsItIs() {
    const QString folder = QFileInfo(savedPath_).path();
    const QByteArray damaged = "tintora colours 1\n#4682B4 Sky\n#FFD7 Sun\n";
    WriteFile(savedPath_, damaged);
    const int status = InChild(
        [&]() -> int {
            CHILD_CHECK(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
            TSavedColors saved(savedPath_);
            CHILD_CHECK(saved.Colors() == (std::vector<TNamedColor>{{SteelBlue, u"Sky"_s}}));
            // Both told: the damage, and that nothing will be kept.
            const QStringList notices = saved.TakeNotices();
            CHILD_CHECK(notices.size() == 2);
            saved.Reload();
            CHILD_CHECK(saved.TakeNotices().isEmpty());
            return 0;
        },
        folder);
    QCOMPARE(status, 0);
    QCOMPARE(ReadFile(savedPath_), damaged);
}

#endif

void TestColorMemory::anUnreadableFileIsNotWrittenOver() {
    // A folder where the file should be: unreadable even to root.
    QVERIFY(QDir().mkpath(savedPath_));
    TSavedColors saved(savedPath_);
    QVERIFY(saved.Add(SteelBlue, u"Sky"_s));
    QCOMPARE(saved.Colors(), (std::vector<TNamedColor>{{SteelBlue, u"Sky"_s}}));
    QVERIFY(!saved.Kept());
    QCOMPARE(saved.TakeNotices().size(), 1);
    QVERIFY(QFileInfo(savedPath_).isDir());
}

#ifdef Q_OS_UNIX
void TestColorMemory::aFullDiskLeavesTheOldFile() {
    std::vector<TNamedColor> expected;
    for (int n = 100; n > 80; --n)
        expected.push_back({NumberedColor(n), {}});
    WriteFile(historyPath_, ColorFileText(expected, TColorFileKind::History));
    // Room for three more colours, "#RRGGBB\n" each: the fourth write fails.
    const rlim_t limit = QFileInfo(historyPath_).size() + 3 * 8;
    const int status = InChild([&]() -> int {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, limit};
        CHILD_CHECK(::setrlimit(RLIMIT_FSIZE, &small) == 0);
        TColorHistory history(historyPath_);
        for (int n = 1; n <= 10; ++n)
            history.Add(NumberedColor(n));
        CHILD_CHECK(history.Colors().size() == 30);
        CHILD_CHECK(!history.Kept());
        CHILD_CHECK(history.TakeNotices().size() == 1);
        return 0;
    });
    QCOMPARE(status, 0);
    for (int n = 1; n <= 3; ++n)
        expected.insert(expected.begin(), {NumberedColor(n), {}});
    QCOMPARE(ReadFile(historyPath_), ColorFileText(expected, TColorFileKind::History));
    // No temporary file left behind.
    QCOMPARE(QDir(QFileInfo(historyPath_).path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{u"history.txt"_s});
}

#endif

void TestColorMemory::writesAsideNeverWaitAndEndWithTheStore() {
    QVERIFY(QDir().mkpath(QFileInfo(historyPath_).path()));
    // Held as by another instance, stopped while it writes.
    QLockFile other(historyPath_ + u".lock"_s);
    QVERIFY(other.tryLock(0));
    {
        TColorHistory history(historyPath_, TColorStore::TWrites::Aside);
        // Back at once, the lock still held: this thread holds it.
        history.Add(SteelBlue);
        history.Add(Gold);
        QCOMPARE(history.Colors(), Unnamed({Gold, SteelBlue}));
        QVERIFY(!history.Kept());
        QVERIFY(!QFile::exists(historyPath_));
        other.unlock();
    }
    // The end of the store waited for its writes, in order.
    QCOMPARE(ReadFile(historyPath_), "tintora history 1\n#FFD700\n#4682B4\n");
}

void TestColorMemory::aReadingDuringAWriteAsideChangesNothing() {
    // A damaged file moved aside is missing until the write puts the new
    // one in its place: a menu opened then must not find the colours gone.
    WriteFile(historyPath_, "tintora history 1\n#4682B4\nnot a colour\n");
    QLockFile other(historyPath_ + u".lock"_s);
    QVERIFY(other.tryLock(0));
    TColorHistory history(historyPath_, TColorStore::TWrites::Aside);
    QCOMPARE(history.Colors(), Unnamed({SteelBlue}));
    history.Add(Gold);
    QVERIFY(QFile::rename(historyPath_, historyPath_ + u".gone"_s));
    history.Reload();
    QCOMPARE(history.Colors(), Unnamed({Gold, SteelBlue}));
    other.unlock();
    history.FinishWrites();
    QCOMPARE(history.Colors(), Unnamed({Gold}));
    QCOMPARE(ReadFile(historyPath_), "tintora history 1\n#FFD700\n");
}

namespace {

constexpr int EachAdds = 200;
constexpr int HistoryEach = HistoryLength / 2;

// Child role "add <process> <saved> <history>": once its standard input
// closes, adds EachAdds saved colours and half as many history colours;
// succeeds where all were kept with nothing to tell.
int AddAsAnotherInstance(int process, const QString& savedPath, const QString& historyPath) {
    // Both start when their input closes.
    while (std::fgetc(stdin) != EOF) {
    }
    TSavedColors saved(savedPath);
    TColorHistory history(historyPath);
    for (int n = 0; n < EachAdds; ++n) {
        saved.Add(NumberedColor(process << 16 | n), u"from %1"_s.arg(process));
        if (n < HistoryEach)
            history.Add(NumberedColor(process << 16 | n));
    }
    const QStringList notices = saved.TakeNotices() + history.TakeNotices();
    for (const QString& notice : notices)
        std::fprintf(stderr, "process %d: %s\n", process, qPrintable(notice));
    return saved.Kept() && history.Kept() && notices.isEmpty() ? 0 : 1;
}

// Child role "write <round> <history>": adds colours to the history for
// ever, writing a byte to standard output after each one kept.
int WriteUntilKilled(int round, const QString& historyPath) {
    TColorHistory history(historyPath);
    for (int n = 0;; ++n) {
        history.Add(NumberedColor(round << 12 | n));
        if (history.Kept() && (std::fputc('w', stdout) == EOF || std::fflush(stdout) != 0))
            return 1;
    }
}

} // namespace

void TestColorMemory::twoProcessesAddAtOnceAndLoseNothing() {
    constexpr int Each = EachAdds;
    std::array<QProcess, 2> children;
    for (int process = 0; process < 2; ++process)
        fixture::StartChild(children[process], u"add"_s,
                            {QString::number(process), savedPath_, historyPath_});
    for (QProcess& child : children)
        QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
    for (QProcess& child : children)
        child.closeWriteChannel();
    for (QProcess& child : children) {
        QVERIFY(child.waitForFinished(300000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }

    const TColorFileContent saved = ReadColorFile(savedPath_, TColorFileKind::Saved);
    QCOMPARE(saved.State, TColorFileState::Good);
    QCOMPARE(int(saved.Colors.size()), 2 * Each);
    const TColorFileContent history = ReadColorFile(historyPath_, TColorFileKind::History);
    QCOMPARE(int(history.Colors.size()), 2 * HistoryEach);
    int turns = 0;
    for (int process = 0; process < 2; ++process)
        for (int n = 0; n < Each; ++n) {
            const TNamedColor color{NumberedColor(process << 16 | n), u"from %1"_s.arg(process)};
            QVERIFY(ContainsColor(saved.Colors, color, TColorFileKind::Saved));
            if (n < HistoryEach)
                QVERIFY(ContainsColor(history.Colors, color, TColorFileKind::History));
        }
    for (std::size_t i = 1; i < saved.Colors.size(); ++i)
        turns += saved.Colors[i].Name != saved.Colors[i - 1].Name;
    // Each process's colours in its own order, and the two taking turns: had
    // one finished before the other began, nothing would have been shown.
    QVERIFY2(turns > 1, "the two processes never wrote at the same time");
    qInfo("The two processes took turns %d times.", turns);
}

void TestColorMemory::aKilledWriterLeavesAWholeFile() {
    constexpr int Rounds = 100;
    {
        TColorHistory history(historyPath_);
        for (int n = 0; n < HistoryLength; ++n)
            history.Add(NumberedColor(n));
    }
    const QString lockPath = historyPath_ + u".lock"_s;
    int writes = 0;
    int lockLeft = 0;
    for (int round = 1; round <= Rounds; ++round) {
        QProcess child;
        fixture::StartChild(child, u"write"_s, {QString::number(round), historyPath_});
        // Each writer gets past the lock its killed forerunner left, and is
        // killed anywhere in the loop of its writes, on average several
        // writes in.
        const bool started = child.waitForReadyRead(30000);
        if (started)
            QTest::qSleep(round % 7 + (round * 5) % 11);
        child.kill();
        QVERIFY(child.waitForFinished(30000));
        writes += int(child.readAllStandardOutput().size());
        QVERIFY2(started, "a writer could not write after the one before it was killed");
        lockLeft += QFileInfo::exists(lockPath);

        const TColorFileContent content = ReadColorFile(historyPath_, TColorFileKind::History);
        QVERIFY2(content.State == TColorFileState::Good, qPrintable(content.Problem));
        QCOMPARE(int(content.Colors.size()), HistoryLength);
    }
    TColorHistory history(historyPath_);
    history.Add(SteelBlue);
    QVERIFY(history.Kept());
    QVERIFY(lockLeft > 0);
    qInfo("%d kills, %d writes; %d kills left the lock behind.", Rounds, writes, lockLeft);
}

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (const std::optional<QStringList> role = fixture::ChildRole(application.arguments())) {
        ColorNameUnit::Initialize();
        const QStringList& a = *role;
        if (a.size() == 4 && a[0] == u"add"_s)
            return AddAsAnotherInstance(a[1].toInt(), a[2], a[3]);
        if (a.size() == 3 && a[0] == u"write"_s)
            return WriteUntilKilled(a[1].toInt(), a[2]);
        std::fprintf(stderr, "unknown child role\n");
        return 2;
    }
    TestColorMemory test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_colorstore.moc"
