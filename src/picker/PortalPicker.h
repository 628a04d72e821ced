#pragma once

#include "model/Rgb.h"

#include <QColor>
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

class QDBusPendingCallWatcher;

// Asks the desktop's screenshot portal to let the user pick a colour: in a
// Wayland session only the compositor sees every window, so the desktop
// shows its own picker and hands back the colour.
//
// Written against the org.freedesktop.portal.Screenshot interface (version 2
// and later, which has PickColor) as xdg-desktop-portal exports it, and the
// GNOME and KDE back ends behind it: the call returns a request object whose
// Response signal carries the colour as three doubles from 0 to 1.
class TPortalPicker : public QObject {
    Q_OBJECT
public:
    // How long the portal may take to accept the request; the user's own
    // picking afterwards may take as long as it likes.
    static constexpr int AcceptTimeoutMs = 10000;

    explicit TPortalPicker(QDBusConnection bus, QObject* parent = nullptr);

    // parentWindow: the portal's handle of the window that asks ("x11:<id>"
    // for an X11 window, empty when there is none to give).
    void Start(const QString& parentWindow);

    // The colour of a successful Response, or an invalid QColor when the
    // results carry none.
    static QColor ColorOf(const QVariantMap& results);

Q_SIGNALS:
    void Picked(TRgb color);
    void Cancelled();
    // No portal answered, or it failed.
    void Unavailable();

private Q_SLOTS:
    void Response(uint response, const QVariantMap& results);

private:
    void Accepted(QDBusPendingCallWatcher* watcher);
    bool Listen(const QString& requestPath);
    void StopListening();
    void Fail();

    QDBusConnection bus_;
    QString requestPath_;
    bool done_ = false;
};
