// The files the program keeps (the history, the saved colours, the settings
// and their locks) when something else stands in their place: a link to
// another user's file, a device, a pipe, a link to nothing, a folder. None
// is ever written, replaced or waited on; the colours stay in memory and
// the reason is told once. A link to a file of the user's own (dotfiles kept
// in a repository) is followed. Each case runs as the user who runs the
// tests and, where that is root, once more as an ordinary user.

#include "KeptFolders.h"
#include "model/ColorNameUnit.h"
#include "platform/RegularFile.h"
#include "store/BackgroundSetting.h"
#include "store/ColorStore.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <functional>
#include <thread>

#include <cstdio>
#include <filesystem>

// Links, pipes, devices and other users' files are what POSIX systems may
// put in a kept file's place; a folder, a lock and a file replaced while it
// is read are everywhere.
#ifdef Q_OS_UNIX
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

constexpr TRgb SteelBlue{0x46, 0x82, 0xB4};

enum class TKept { History, Saved, Settings };
enum class TInPlace { OthersFile, Device, Pipe, LinkToNothing, OwnFileByLink };

// Unlike the shared writer, no check inside: it also runs on a thread of its
// own, where a Qt Test check must not run.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

using fixture::ReadFile;

QByteArray GoodContent(TKept kept) {
    switch (kept) {
    case TKept::History: return "tintora history 1\n#FFD700\n";
    case TKept::Saved: return "tintora colours 1\n#FFD700 Gold\n";
    case TKept::Settings: break;
    }
    return "background=#FFD700\n";
}

#ifdef Q_OS_UNIX
QString FileName(TKept kept) {
    switch (kept) {
    case TKept::History: return u"history.txt"_s;
    case TKept::Saved: return u"colours.txt"_s;
    case TKept::Settings: break;
    }
    return u"settings.conf"_s;
}

// Adds SteelBlue to the kept file at path as the program does, and gives
// the notices told (none for the settings, whose writes say only whether
// they were done) and whether the colour was written.
struct TAdded {
    bool Written = false;
    QStringList Notices;
    bool InMemory = false;
};

TAdded AddTo(TKept kept, const QString& path) {
    TAdded added;
    switch (kept) {
    case TKept::History: {
        TColorHistory history(path);
        history.Add(SteelBlue);
        added = {history.Kept(), history.TakeNotices(),
                 !history.Colors().empty() && history.Colors().front().Color == SteelBlue};
        break;
    }
    case TKept::Saved: {
        TSavedColors saved(path);
        saved.Add(SteelBlue, u"Sky"_s);
        added = {saved.Kept(), saved.TakeNotices(),
                 !saved.Colors().empty() && saved.Colors().back().Color == SteelBlue};
        break;
    }
    case TKept::Settings:
        (void)LoadBackground(path);
        added.Written = SaveBackground(SteelBlue, path);
        added.InMemory = true;
        break;
    }
    return added;
}

// Runs body in a child process as the user nobody, and gives its exit
// status (0 when every check held).
int AsOrdinaryUser(const passwd& user, const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(user.pw_gid) != 0 || ::setuid(user.pw_uid) != 0)
            ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

#endif

} // namespace

Q_DECLARE_METATYPE(TKept)
Q_DECLARE_METATYPE(TInPlace)

class TestKeptFiles : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    QString Folder() const {
        return folder_.path() + u'/' + QString::fromLatin1(QTest::currentTestFunction()) + u'/' +
               QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
    }

private Q_SLOTS:
    void initTestCase();
#ifdef Q_OS_UNIX
    void onlyAFileOfTheUsersOwnIsWritten_data();
    void onlyAFileOfTheUsersOwnIsWritten();
#endif
    void aLockThatIsNoFileIsRefusedAtOnce();
    void deadWritersTemporaryFilesAreRemoved();
    void aFileReplacedMeanwhileIsNeverRefused();
};

void TestKeptFiles::initTestCase() {
    QVERIFY(folder_.isValid());
    // Open to the ordinary user the checks also run as.
    QVERIFY(QFile::setPermissions(folder_.path(), QFile::permissions(folder_.path()) |
                                                      QFile::ReadOther | QFile::ExeOther));
    ColorNameUnit::Initialize();
}

#ifdef Q_OS_UNIX
void TestKeptFiles::onlyAFileOfTheUsersOwnIsWritten_data() {
    QTest::addColumn<TKept>("kept");
    QTest::addColumn<TInPlace>("inPlace");
    QTest::addColumn<bool>("asOrdinaryUser");

    const passwd* nobody = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    const std::pair<TInPlace, const char*> places[] = {
        {TInPlace::OthersFile, "a link to another user's file"},
        {TInPlace::Device, "a device"},
        {TInPlace::Pipe, "a pipe"},
        {TInPlace::LinkToNothing, "a link to nothing"},
        {TInPlace::OwnFileByLink, "a link to a file of the user's own"},
    };
    const std::pair<TKept, const char*> files[] = {
        {TKept::History, "history"}, {TKept::Saved, "saved"}, {TKept::Settings, "settings"}};
    for (const auto& [kept, file] : files)
        for (const auto& [place, what] : places)
            for (const bool ordinary : {false, true})
                if (!ordinary || nobody)
                    QTest::addRow("%s, %s%s", file, what, ordinary ? ", as nobody" : "")
                        << kept << place << ordinary;
}

void TestKeptFiles::onlyAFileOfTheUsersOwnIsWritten() {
    QFETCH(TKept, kept);
    QFETCH(TInPlace, inPlace);
    QFETCH(bool, asOrdinaryUser);

    const passwd* nobody = asOrdinaryUser ? ::getpwnam("nobody") : nullptr;
    const QString folder = Folder();
    const QString files = folder + u"/tintora"_s; // where the program keeps them
    const QString elsewhere = folder + u"/elsewhere"_s;
    QVERIFY(QDir().mkpath(files));
    QVERIFY(QDir().mkpath(elsewhere));
    const QString path = files + u'/' + FileName(kept);
    const QByteArray pathName = QFile::encodeName(path);
    // Where no one but root can make a file of another user's, a file of
    // root's stands for one: the system keeps it from being written, but
    // only the program's own check says why.
    const bool rootsFile = inPlace == TInPlace::OthersFile && ::geteuid() != 0;
    const QString target = rootsFile ? u"/etc/passwd"_s : elsewhere + u"/target"_s;
    const QByteArray targetName = QFile::encodeName(target);
    if (nobody) {
        // The program's folder is the ordinary user's; elsewhere stays root's.
        for (const QString& own : {folder, files})
            QCOMPARE(::chown(QFile::encodeName(own).constData(), nobody->pw_uid, nobody->pw_gid),
                     0);
    }

    // What stands in the file's place, and what it must look like after.
    struct stat before = {};
    switch (inPlace) {
    case TInPlace::OthersFile:
        // Open for all to write: only the program's own check keeps it out.
        if (!rootsFile) {
            WriteFile(target, GoodContent(kept));
            QVERIFY(QFile::setPermissions(target, QFileDevice::Permissions(0x6666)));
            QCOMPARE(::chmod(QFile::encodeName(elsewhere).constData(), 0777), 0);
        }
        if (!nobody && !rootsFile) {
            const passwd* other = ::getpwnam("nobody");
            QVERIFY(other);
            QCOMPARE(::chown(targetName.constData(), other->pw_uid, other->pw_gid), 0);
        }
        QCOMPARE(::symlink(targetName.constData(), pathName.constData()), 0);
        break;
    case TInPlace::Device:
        if (::geteuid() == 0)
            QCOMPARE(::mknod(targetName.constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
        else
            QVERIFY(QFile::link(u"/dev/null"_s, target));
        QCOMPARE(::symlink(targetName.constData(), pathName.constData()), 0);
        break;
    case TInPlace::Pipe:
        QCOMPARE(::mkfifo(pathName.constData(), 0666), 0);
        if (nobody)
            QCOMPARE(::chown(pathName.constData(), nobody->pw_uid, nobody->pw_gid), 0);
        break;
    case TInPlace::LinkToNothing:
        QCOMPARE(::symlink(targetName.constData(), pathName.constData()), 0);
        break;
    case TInPlace::OwnFileByLink:
        WriteFile(target, GoodContent(kept));
        if (nobody)
            for (const QByteArray& own : {QFile::encodeName(elsewhere), targetName})
                QCOMPARE(::chown(own.constData(), nobody->pw_uid, nobody->pw_gid), 0);
        QCOMPARE(::symlink(targetName.constData(), pathName.constData()), 0);
        break;
    }
    ::stat(targetName.constData(), &before);
    const QByteArray targetBefore = ReadFile(target);

    const bool followed = inPlace == TInPlace::OwnFileByLink;
    const QString reason = [inPlace] {
        switch (inPlace) {
        case TInPlace::OthersFile: return u"belongs to another user"_s;
        case TInPlace::Device: return u"a device is in its place"_s;
        case TInPlace::Pipe: return u"a pipe is in its place"_s;
        case TInPlace::LinkToNothing: return u"a link to nothing"_s;
        case TInPlace::OwnFileByLink: break;
        }
        return QString();
    }();
    const auto check = [&]() -> int {
        const TAdded added = AddTo(kept, path);
        if (added.Written != followed || !added.InMemory)
            return 1;
        // Told, with the reason, where there is a notice to tell: once,
        // but for a file that is also no colour file (root's).
        if (kept == TKept::Settings)
            return 0;
        if (followed)
            return added.Notices.isEmpty() ? 0 : 2;
        if (added.Notices.size() != (rootsFile ? 2 : 1))
            return 3;
        for (const QString& notice : added.Notices)
            if (notice.contains(reason))
                return 0;
        qWarning("%s", qPrintable(added.Notices.join(u'\n')));
        return 4;
    };
    const int status = nobody ? AsOrdinaryUser(*nobody, check) : check();
    QCOMPARE(status, 0);

    // The link stays a link, and what it points at is as it was, but for
    // the colour written to a file of the user's own.
    struct stat after = {};
    const bool targetThere = ::stat(targetName.constData(), &after) == 0;
    QCOMPARE(targetThere, inPlace != TInPlace::LinkToNothing && inPlace != TInPlace::Pipe);
    if (inPlace != TInPlace::Pipe)
        QVERIFY(QFileInfo(path).isSymLink());
    else
        QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
    if (targetThere) {
        QCOMPARE(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
        QCOMPARE(after.st_uid, before.st_uid);
        if (inPlace == TInPlace::OthersFile)
            QCOMPARE(ReadFile(target), targetBefore);
        if (followed)
            QVERIFY2(ReadFile(target).contains("#4682B4"), ReadFile(target).constData());
    }
}

#endif

void TestKeptFiles::aLockThatIsNoFileIsRefusedAtOnce() {
    const QString folder = Folder();
    const QString path = folder + u"/history.txt"_s;
    QVERIFY(QDir().mkpath(path + u".lock"_s));
    TColorHistory history(path);
    history.Add(SteelBlue);
    QVERIFY(!history.Kept());
    const QStringList notices = history.TakeNotices();
    QCOMPARE(notices.size(), 1);
    // Not taken for another instance's lock, which would be waited for.
    QVERIFY2(notices[0].contains(u"a folder is in its place"_s), qPrintable(notices[0]));
    QVERIFY(!notices[0].contains(u"busy"_s));
    QVERIFY(!QFile::exists(path));
}

void TestKeptFiles::deadWritersTemporaryFilesAreRemoved() {
    const QString folder = Folder();
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + u"/history.txt"_s;
    // Left by writers killed before they could put them in place, beside
    // files that are not theirs.
    const QStringList dead{u"history.txt.Ab12Cd"_s, u"history.txt.000000"_s};
    const QStringList others{u"history.txt.damaged-20260101-120000"_s, u"history.txt.Ab12C"_s,
                             u"colours.txt.Ab12Cd"_s, u"notes"_s};
    for (const QString& name : dead + others)
        WriteFile(folder + u'/' + name, "left\n");
    TColorHistory history(path);
    history.Add(SteelBlue);
    QVERIFY(history.Kept());
    QStringList expected = others + QStringList{u"history.txt"_s};
    expected.sort();
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

void TestKeptFiles::aFileReplacedMeanwhileIsNeverRefused() {
    // Another instance creates and removes its lock, and puts rewrites of
    // the file in place, while this one looks: a look that falls between
    // two of its steps must not take the file for a link to nothing, nor
    // refuse it as changed.
    const QString folder = Folder();
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + u"/history.txt"_s;
    const QString lock = path + u".lock"_s;
    WriteFile(path, GoodContent(TKept::History));
    std::atomic<bool> done = false;
    std::thread other([&] {
        const QString next = path + u".next"_s;
        while (!done) {
            WriteFile(lock, "1\n");
            WriteFile(next, GoodContent(TKept::History));
            QFile::remove(lock);
            // Replacing as QSaveFile does, over the old file.
            std::error_code ignored;
            std::filesystem::rename(next.toStdU16String(), path.toStdU16String(), ignored);
        }
    });
    int refused = 0;
    QString why;
    for (int look = 0; look < 20000; ++look) {
        if (!WhyNotToReplace(lock).isEmpty())
            ++refused;
        QFile file;
        if (OpenRegularFile(file, path, &why) != TRegularOpen::Opened)
            ++refused;
    }
    done = true;
    other.join();
    QVERIFY2(refused == 0, qPrintable(u"%1 refusals, the last: %2"_s.arg(refused).arg(why)));
}

QTEST_GUILESS_MAIN(TestKeptFiles)
#include "tst_keptfiles.moc"
