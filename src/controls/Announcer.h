#pragma once

// Tells a screen reader something that nothing on screen shows: what a copy
// put on the clipboard, the colour a pick took. Qt before 6.8 has no call
// for it, so each window keeps an invisible notification that screen
// readers speak when it appears, as they speak a desktop's notifications.

#include <QObject>
#include <QString>

class QWidget;

// Whether a screen reader (or another assistive tool) listens now. Follows
// the platform's notices of its coming and going from the time
// ListenForScreenReaders was first called.
bool ScreenReaderListening();
void ListenForScreenReaders();

// Spoken only while a screen reader (or another assistive tool) listens.
void Announce(QWidget* window, const QString& message);
// The same for the window the user works in: the active one, or the window
// of the menu that is closing.
void Announce(const QString& message);

// Hears every announcement as it is made, screen reader or not: the way
// the tests listen, since Qt passes accessibility events on only to a
// platform bridge that a screen reader has switched on.
class TAnnouncementLog : public QObject {
    Q_OBJECT
public:
    static TAnnouncementLog& Instance();

Q_SIGNALS:
    void Announced(const QString& message);
};

// The notification of a window: no widget, so nothing shows on screen; the
// accessibility layer gives it the notification role and Message as name.
class TAnnouncement : public QObject {
    Q_OBJECT
public:
    explicit TAnnouncement(QWidget* window);

    QString Message;
};
