// Where a lock that no one else may plant can live: the session's runtime
// folder only where it is the user's alone, and never on Windows, whose
// folders' owners and rights the mode bits do not tell.

#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class RegularFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runtimeFolder_data() {
        QTest::addColumn<QString>("folder"); // what XDG_RUNTIME_DIR names, under a fresh folder
        QTest::addColumn<int>("permissions");
        QTest::addColumn<bool>("taken"); // on Unix; Windows never takes one
        const int own = int(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                            QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
        const int all = own | int(QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                  QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
        QTest::newRow("the user's alone") << u"runtime"_s << own << true;
        QTest::newRow("open to all") << u"runtime"_s << all << false;
        QTest::newRow("missing") << u"missing"_s << -1 << false;
        QTest::newRow("not set") << QString() << -1 << false;
    }
    void runtimeFolder() {
        QFETCH(QString, folder);
        QFETCH(int, permissions);
        QFETCH(bool, taken);
        QTemporaryDir base;
        QVERIFY(base.isValid());
        const QString path = base.filePath(folder);
        if (permissions >= 0) {
            QVERIFY(QDir().mkpath(path));
            QVERIFY(QFile::setPermissions(path, QFile::Permissions(permissions)));
        }
        const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
        if (folder.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path));
        const QString chosen = UsersRuntimeFolder();
        qputenv("XDG_RUNTIME_DIR", before);
#ifndef Q_OS_UNIX
        taken = false;
#endif
        QCOMPARE(chosen, taken ? path : QString());
    }
};

QTEST_GUILESS_MAIN(RegularFileTest)
#include "tst_regularfile.moc"
