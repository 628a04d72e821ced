// A stand-in for the desktop's screenshot portal on a private session bus:
// it answers PickColor the way the real portal does (a request object path
// back at once, then the request's Response signal) with answers given on
// the command line, one per call, the last one repeated:
//
//   standin_portal color:18:52:86 cancel fail refuse
//
//   color:R:G:B  Response 0 with the colour as three doubles R/255...
//   cancel       Response 1, the user cancelled
//   fail         Response 2, the portal failed
//   refuse       a D-Bus error instead of a request
//
// Each call is logged on standard output as "PickColor <parent window>".

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

class TScreenshotPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
public:
    explicit TScreenshotPortal(QStringList answers) : answers_(std::move(answers)) {}

public Q_SLOTS:
    QDBusObjectPath PickColor(const QString& parentWindow, const QVariantMap& options) {
        QTextStream(stdout) << "PickColor " << parentWindow << Qt::endl;
        const QString answer = answers_.size() > 1 ? answers_.takeFirst() : answers_.value(0);
        if (answer == QLatin1String("refuse")) {
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("refused"));
            return {};
        }
        QString sender = message().service();
        sender.remove(0, 1).replace(u'.', u'_');
        const QString token = options.value(QStringLiteral("handle_token")).toString();
        const QString path =
            QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender + u'/' + token;
        // The answer comes a moment after the reply, as a user's pick would.
        QTimer::singleShot(100, this, [path, answer] { Respond(path, answer); });
        return QDBusObjectPath(path);
    }

private:
    static void Respond(const QString& path, const QString& answer) {
        QDBusMessage signal = QDBusMessage::createSignal(
            path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        QVariantMap results;
        uint response = 2;
        if (answer.startsWith(QLatin1String("color:"))) {
            const QStringList rgb = answer.mid(6).split(u':');
            QDBusArgument color;
            color.beginStructure();
            for (const QString& channel : rgb)
                color << channel.toDouble() / 255.0;
            color.endStructure();
            results.insert(QStringLiteral("color"), QVariant::fromValue(color));
            response = 0;
        } else if (answer == QLatin1String("cancel")) {
            response = 1;
        }
        signal << response << results;
        QDBusConnection::sessionBus().send(signal);
    }

    QStringList answers_;
};

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QStringList answers = application.arguments().mid(1);
    if (answers.isEmpty())
        answers << QStringLiteral("cancel");
    QDBusConnection bus = QDBusConnection::sessionBus();
    TScreenshotPortal portal(answers);
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "standin_portal: cannot take the portal's name\n");
        return 1;
    }
    QTextStream(stdout) << "ready" << Qt::endl;
    return application.exec();
}

#include "standin_portal.moc"
