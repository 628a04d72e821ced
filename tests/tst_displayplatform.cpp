/*
 * Tests the choice of Qt platform and the search for a display against made-up sessions. Those two
 * functions take the environment as a lookup function, so their rows never touch the process's own
 * variables. The message about an unreachable display takes no such function, so its test sets the
 * real variables and puts them back.
 */
#include "platform/DisplayPlatform.h"

#include <QMap>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {
// Turns "WAYLAND_DISPLAY=wayland-0 DISPLAY=:0" into a lookup with two entries. A space ends a
// pair, so no value can hold one; only the first = divides, so later ones stay in the value. A
// name that is not listed gives a null byte array, as qgetenv does for an unset variable.
std::function<QByteArray(const char*)> Environment(const QString& pairs) {
    QMap<QByteArray, QByteArray> variables;
    for (const QString& pair : pairs.split(u' ', Qt::SkipEmptyParts))
        variables.insert(pair.section(u'=', 0, 0).toUtf8(), pair.section(u'=', 1).toUtf8());
    // The map is captured by value because the lookup outlives this function.
    return [variables](const char* name) { return variables.value(name); };
}
} // namespace

// Which Qt platform the program asks for, from the session it starts in, and
// whether it finds a display at all.
class DisplayPlatformTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An empty result means that no platform is asked for. "xcb", Qt's X11 platform, is expected
    // only where the session shows Wayland, by either variable, and also names an X display, and
    // the user has set no QT_QPA_PLATFORM.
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
#if !defined(Q_OS_UNIX) || defined(Q_OS_DARWIN)
        // QSKIP leaves the function, so rows that expect false, such as "nothing", are compared
        // only where a display can be missing.
        QSKIP("this system always has its display");
#endif
        QFETCH(QString, environment);
        QFETCH(bool, expected);
        QCOMPARE(HasDisplay(Environment(environment)), expected);
    }

    // The display's name comes from the environment as it is: a line break
    // or an escape sequence in it must not split the message or reach the
    // terminal.
    void unreachableDisplayIsOneLine() {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        const QByteArray display = qgetenv("DISPLAY");
        qputenv("QT_QPA_PLATFORM", "xcb");
        // An escape, a bell and a line break each become one question mark. The last two bytes are
        // a single control character in UTF-8 and also give just one, so the replacement goes by
        // character and not by byte.
        qputenv("DISPLAY", ":9\x1b]0;x\x07\n1\xc2\x9b");
        const QByteArray message = UnreachableDisplayMessage();
        // Put back before the checks, since a failing check returns at once and would leave the
        // made-up display in the environment.
        qputenv("QT_QPA_PLATFORM", platform);
        qputenv("DISPLAY", display);
        QVERIFY2(message.contains("display \":9?]0;x??1?\" named in DISPLAY"), message.constData());
        QVERIFY(message.endsWith('\n'));
        QCOMPARE(message.count('\n'), 1);
    }
};

// Without a GUI application object the test itself needs no display to run.
QTEST_GUILESS_MAIN(DisplayPlatformTest)
#include "tst_displayplatform.moc"
