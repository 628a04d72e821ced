#include "platform/DisplayPlatform.h"

#include <QMap>
#include <QTest>

using namespace Qt::StringLiterals;

// Which Qt platform the program asks for, from the session it starts in.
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
        QMap<QByteArray, QByteArray> variables;
        for (const QString& pair : environment.split(u' ', Qt::SkipEmptyParts))
            variables.insert(pair.section(u'=', 0, 0).toUtf8(), pair.section(u'=', 1).toUtf8());
        const auto lookup = [&](const char* name) { return variables.value(name); };
        QCOMPARE(PreferredQtPlatform(lookup), expected);
    }
};

QTEST_GUILESS_MAIN(DisplayPlatformTest)
#include "tst_displayplatform.moc"
