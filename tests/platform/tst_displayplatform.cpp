#include "platform/DisplayPlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {
std::function<QByteArray(const char*)> Environment(const QString& pairs) {
    QMap<QByteArray, QByteArray> variables;
    for (const QString& pair : pairs.split(u' ', Qt::SkipEmptyParts))
        variables.insert(pair.section(u'=', 0, 0).toUtf8(), pair.section(u'=', 1).toUtf8());
    return [variables](const char* name) { return variables.value(name); };
}
} // namespace

// Which Qt platform the program asks for, from the session it starts in, and
// whether it finds a display at all.
class DisplayPlatformTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void choice_data() {
        QTest::addColumn<QString>("environment"); // NAME=value pairs, space separated
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("x11 session") << u"DISPLAY=:0 XDG_SESSION_TYPE=x11"_s << QByteArray();
        QTest::newRow("wayland with xwayland")
            << u"WAYLAND_DISPLAY=wayland-0 DISPLAY=:0"_s << QByteArray("xcb");
        QTest::newRow("wayland by session type")
            << u"XDG_SESSION_TYPE=wayland DISPLAY=:1"_s << QByteArray("xcb");
        QTest::newRow("wayland without x11") << u"WAYLAND_DISPLAY=wayland-0"_s << QByteArray();
        QTest::newRow("user's own choice wins")
            << u"WAYLAND_DISPLAY=wayland-0 DISPLAY=:0 QT_QPA_PLATFORM=wayland"_s << QByteArray();
        QTest::newRow("no display at all") << QString() << QByteArray();
    }
    void choice() {
        QFETCH(QString, environment);
        QFETCH(QByteArray, expected);
        QCOMPARE(PreferredQtPlatform(Environment(environment)), expected);
    }

    void display_data() {
        QTest::addColumn<QString>("environment");
        QTest::addColumn<bool>("expected");
        QTest::newRow("x11") << u"DISPLAY=:0"_s << true;
        QTest::newRow("wayland") << u"WAYLAND_DISPLAY=wayland-0"_s << true;
        QTest::newRow("platform chosen by the user") << u"QT_QPA_PLATFORM=offscreen"_s << true;
        QTest::newRow("empty display") << u"DISPLAY="_s << false;
        QTest::newRow("session type alone") << u"XDG_SESSION_TYPE=x11"_s << false;
        QTest::newRow("nothing") << QString() << false;
    }
    void display() {
        QFETCH(QString, environment);
        QFETCH(bool, expected);
#if !defined(Q_OS_UNIX) || defined(Q_OS_DARWIN)
        // This system always has its display, whatever the variables say.
        expected = true;
#endif
        QCOMPARE(HasDisplay(Environment(environment)), expected);
    }

    // The display's name comes from the environment as it is: a line break
    // or an escape sequence in it must not split the message or reach the
    // terminal.
    void unreachableDisplayIsOneLine() {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        const QByteArray display = qgetenv("DISPLAY");
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", ":9\x1b]0;x\x07\n1\xc2\x9b");
        const QByteArray message = UnreachableDisplayMessage();
        qputenv("QT_QPA_PLATFORM", platform);
        qputenv("DISPLAY", display);
#ifdef Q_OS_WIN
        // The variable reaches the program through the ANSI code page, which
        // makes other characters of the bytes; none of them a control one.
        QVERIFY2(message.contains("display \":9?]0;x??1"), message.constData());
#else
        QVERIFY2(message.contains("display \":9?]0;x??1?\" named in DISPLAY"), message.constData());
#endif
        QVERIFY(message.endsWith('\n'));
        QCOMPARE(message.count('\n'), 1);
    }

    // The platform asked for, as Qt will read it: the command line first,
    // each of a list, without its options.
    void requestedPlatforms_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QStringList>("expected");
        const QString program = u"tintora"_s;
        QTest::newRow("none") << QStringList{program} << QString() << QStringList();
        QTest::newRow("from the environment")
            << QStringList{program} << u"QT_QPA_PLATFORM=xcb"_s << QStringList{u"xcb"_s};
        QTest::newRow("a list, with options")
            << QStringList{program} << u"QT_QPA_PLATFORM=wayland;xcb:nograb;"_s
            << QStringList{u"wayland"_s, u"xcb"_s};
        QTest::newRow("the command line wins")
            << QStringList{program, u"-platform"_s, u"offscreen:fontengine=freetype"_s}
            << u"QT_QPA_PLATFORM=xcb"_s << QStringList{u"offscreen"_s};
        QTest::newRow("two dashes") << QStringList{program, u"--platform"_s, u"vnc"_s} << QString()
                                    << QStringList{u"vnc"_s};
        // Qt takes no "=value" for its options; it ignores this one.
        QTest::newRow("an equals sign is no platform")
            << QStringList{program, u"--platform=vnc"_s} << QString() << QStringList();
        QTest::newRow("the option last, with no value")
            << QStringList{program, u"-platform"_s} << u"QT_QPA_PLATFORM=xcb"_s
            << QStringList{u"xcb"_s};
    }
    void requestedPlatforms() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, environment);
        QFETCH(QStringList, expected);
        QCOMPARE(RequestedQtPlatforms(arguments, Environment(environment)), expected);
    }

    // Against the platform plugins of the Qt that the test runs on, which
    // has offscreen (the tests run on it) and no "bogus".
    void missingPlatform_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("missing"); // what the message names; empty for none
        const QString program = u"tintora"_s;
        QTest::newRow("none asked for") << QStringList{program} << QString() << QString();
        QTest::newRow("installed")
            << QStringList{program} << u"QT_QPA_PLATFORM=offscreen"_s << QString();
        QTest::newRow("in other letter case, with options")
            << QStringList{program} << u"QT_QPA_PLATFORM=OffScreen:x=1"_s << QString();
        QTest::newRow("not installed") << QStringList{program} << u"QT_QPA_PLATFORM=bogus"_s
                                       << u"\"bogus\" (named in QT_QPA_PLATFORM)"_s;
        QTest::newRow("one of a list installed")
            << QStringList{program} << u"QT_QPA_PLATFORM=bogus;offscreen"_s << QString();
        QTest::newRow("none of a list installed")
            << QStringList{program} << u"QT_QPA_PLATFORM=bogus;worse"_s
            << u"\"bogus;worse\" (named in QT_QPA_PLATFORM)"_s;
        QTest::newRow("from the command line")
            << QStringList{program, u"-platform"_s, u"bo\ngus"_s} << u"QT_QPA_PLATFORM=offscreen"_s
            << u"\"bo?gus\" (named in -platform)"_s;
        QTest::newRow("the command line's installed")
            << QStringList{program, u"-platform"_s, u"offscreen"_s} << u"QT_QPA_PLATFORM=bogus"_s
            << QString();
    }
    void missingPlatform() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, environment);
        QFETCH(QString, missing);
        const QString message =
            MissingQtPlatformMessage(arguments, Environment(environment), QString());
        if (missing.isEmpty()) {
            QCOMPARE(message, QString());
            return;
        }
        QVERIFY2(message.startsWith(u"tintora: no Qt platform plugin for "_s + missing),
                 qPrintable(message));
        QVERIFY2(message.contains(u"offscreen"_s), qPrintable(message)); // what there is
        QVERIFY(!message.contains(u'\n'));
    }

    // A plugin in a folder of its own (QT_QPA_PLATFORM_PLUGIN_PATH) counts by
    // the platform it offers, and a file there that is no plugin not at all.
    void platformsInFolders() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString qtFolder = QLibraryInfo::path(QLibraryInfo::PluginsPath) + u"/platforms"_s;
        const QStringList offscreen = QDir(qtFolder).entryList({u"*offscreen*"_s}, QDir::Files);
        QCOMPARE(offscreen.size(), 1);
        QVERIFY(QFile::copy(qtFolder + u'/' + offscreen.front(),
                            folder.filePath(u"mine."_s + QFileInfo(offscreen.front()).suffix())));
        QFile notAPlugin(folder.filePath(u"libqbogus.so"_s));
        QVERIFY(notAPlugin.open(QIODevice::WriteOnly));
        notAPlugin.write("bogus");
        notAPlugin.close();
        QCOMPARE(QtPlatformsIn({folder.path()}), QStringList{u"offscreen"_s});
        QCOMPARE(QtPlatformsIn({folder.filePath(u"none"_s)}), QStringList());

        const QStringList folders = QtPlatformFolders(
            {u"tintora"_s}, Environment(u"QT_QPA_PLATFORM_PLUGIN_PATH="_s + folder.path()),
            QString());
        QCOMPARE(folders.front(), folder.path());
        QVERIFY(folders.contains(qtFolder));
    }
};

QTEST_GUILESS_MAIN(DisplayPlatformTest)
#include "tst_displayplatform.moc"
