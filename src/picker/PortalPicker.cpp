/*
 * Runs a single colour pick over D-Bus without blocking. Start subscribes to a request path it
 * works out itself and then calls PickColor; Accepted compares that path with the one the portal
 * returned; Response turns the user's answer into a signal. Whichever of Response and Fail comes
 * first sets done_, which is never cleared, so at most one signal is emitted and a second pick
 * needs a new object.
 */
#include "picker/PortalPicker.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QRandomGenerator>

#include <cmath>

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString ScreenshotInterface = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");

// The portal's answers in Response.
constexpr uint Success = 0;
constexpr uint CancelledByUser = 1;

// A channel the portal gives as 0 to 1; the portals divide 8-bit values by
// 255, so rounding back gives the pixel's exact byte.
int Channel(double value) {
    // Rounding an infinity or NaN has no defined result that the clamp could mend, so both give 0.
    if (!std::isfinite(value))
        return 0;
    // 0.2 gives 51; 1.5 gives 383 before the clamp and 255 after it.
    return std::clamp(int(std::lround(value * 255.0)), 0, 255);
}

} // namespace

TPortalPicker::TPortalPicker(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {}

void TPortalPicker::Start(const QString& parentWindow) {
    // Here Unavailable is emitted before Start returns, so receivers must be connected beforehand.
    if (!bus_.isConnected()) {
        Fail();
        return;
    }
    // The request object's path is known before the call, from our name on
    // the bus and a token of our choosing, so that the listening can start
    // before a fast portal answers.
    const QString token = QStringLiteral("tintora%1").arg(QRandomGenerator::global()->generate());
    QString sender = bus_.baseService();
    // A bus name such as :1.42 becomes 1_42, since a path element allows neither colon nor dot.
    sender.remove(0, sender.startsWith(u':') ? 1 : 0).replace(u'.', u'_');
    Listen(PortalPath + QStringLiteral("/request/") + sender + u'/' + token);

    QDBusMessage call = QDBusMessage::createMethodCall(
        PortalService, PortalPath, ScreenshotInterface, QStringLiteral("PickColor"));
    call << parentWindow << QVariantMap{{QStringLiteral("handle_token"), token}};
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, AcceptTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* w) { Accepted(w); });
}

void TPortalPicker::Accepted(QDBusPendingCallWatcher* watcher) {
    watcher->deleteLater();
    const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
    // The Response signal may have come in before this reply and settled the pick.
    if (done_)
        return;
    if (reply.isError()) {
        Fail();
        return;
    }
    // Portals older than the handle token choose a path of their own.
    const QString path = reply.value().path();
    if (path != requestPath_) {
        StopListening();
        if (!Listen(path))
            Fail();
    }
}

bool TPortalPicker::Listen(const QString& requestPath) {
    // StopListening takes the path from here, so Accepted has to call it before listening on
    // another.
    requestPath_ = requestPath;
    return bus_.connect(PortalService, requestPath_, RequestInterface, QStringLiteral("Response"),
                        this, SLOT(Response(uint, QVariantMap)));
}

void TPortalPicker::StopListening() {
    bus_.disconnect(PortalService, requestPath_, RequestInterface, QStringLiteral("Response"), this,
                    SLOT(Response(uint, QVariantMap)));
}

QColor TPortalPicker::ColorOf(const QVariantMap& results) {
    const QVariant color = results.value(QStringLiteral("color"));
    if (!color.canConvert<QDBusArgument>())
        return {};
    const QDBusArgument argument = color.value<QDBusArgument>();
    // Any other shape counts as no colour, which Response reports as Unavailable.
    if (argument.currentSignature() != QLatin1String("(ddd)"))
        return {};
    double red = 0, green = 0, blue = 0;
    argument.beginStructure();
    argument >> red >> green >> blue;
    argument.endStructure();
    return QColor(Channel(red), Channel(green), Channel(blue));
}

void TPortalPicker::Response(uint response, const QVariantMap& results) {
    if (done_)
        return;
    // Set before emitting, so that an error reply reaching Accepted later stays silent.
    done_ = true;
    StopListening();
    if (response == Success) {
        const QColor color = ColorOf(results);
        if (color.isValid()) {
            Q_EMIT Picked(RgbOfArgb(color.rgb()));
            return;
        }
    } else if (response == CancelledByUser) {
        Q_EMIT Cancelled();
        return;
    }
    // Reached by a success without a usable colour as well as by every other response code.
    Q_EMIT Unavailable();
}

void TPortalPicker::Fail() {
    if (done_)
        return;
    done_ = true;
    StopListening();
    Q_EMIT Unavailable();
}
