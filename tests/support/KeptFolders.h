#pragma once

// Folders of a test's own for every file the program keeps (its settings,
// the colour history and the saved colours), which the XDG variables point
// to while it lives: a test starts with none of them, and never touches the
// developer's own. Beside them, the writing and reading of such files as
// another program or an earlier run left them.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace fixture {

class KeptFolders {
public:
    KeptFolders() {
        qputenv("XDG_CONFIG_HOME", Path(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_STATE_HOME", Path(QStringLiteral("state")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", Path(QStringLiteral("data")).toLocal8Bit());
    }
    bool IsValid() const { return folder_.isValid(); }
    QString Path(const QString& name) const { return folder_.filePath(name); }

    // Where the program keeps its files, written out here rather than asked
    // of the program, so that a test notices when a file moves.
    QString HistoryPath() const { return Path(QStringLiteral("state/tintora/history.txt")); }
    QString SavedPath() const { return Path(QStringLiteral("data/tintora/colours.txt")); }

private:
    QTemporaryDir folder_;
};

// Folders made afresh for each test function of a test class, and for each
// row of its table: the class calls Renew() from its init() and Remove()
// from its cleanup(), so that no test sees what another one left.
class KeptFoldersOfEachTest {
public:
    [[nodiscard]] bool Renew() {
        folders_.reset();
        folders_.emplace();
        return folders_->IsValid();
    }
    void Remove() { folders_.reset(); }
    const KeptFolders* operator->() const { return &*folders_; }

private:
    std::optional<KeptFolders> folders_;
};

// Writes the whole file, and the folders it is in when they are missing.
inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The whole file, or a text no file of the program's holds when it cannot
// be read.
inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace fixture
