/*
 * Follows whether an assistive tool is active and passes messages to it through an invisible child
 * object of the window, which is reported hidden and then shown for each message. The overload
 * without a window finds one and hands over to the other.
 */
#include "controls/Announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

namespace {
class ListeningObserver : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override { listening = active; }
    // Starts from the present state, since the observer is told only of changes.
    bool listening = QAccessible::isActive();
};

ListeningObserver& Listening() {
    static ListeningObserver observer;
    return observer;
}
} // namespace

void ListenForScreenReaders() {
    static const bool installed = [] {
        QAccessible::installActivationObserver(&Listening());
        return true;
    }();
    Q_UNUSED(installed);
}

bool ScreenReaderListening() {
    return Listening().listening || QAccessible::isActive();
}

TAnnouncement::TAnnouncement(QWidget* window) : QObject(window) {}

TAnnouncementLog& TAnnouncementLog::Instance() {
    static TAnnouncementLog log;
    return log;
}

void Announce(QWidget* window, const QString& message) {
    if (!window || !ScreenReaderListening())
        return;
    window = window->window();
    // Direct children only, so that the notice of a dialog owned by this window is not taken for
    // its own.
    auto* notice = window->findChild<TAnnouncement*>(QString(), Qt::FindDirectChildrenOnly);
    if (!notice)
        notice = new TAnnouncement(window);
    // Set before the events, so that a reader asking for the name when the notice appears gets the
    // new text.
    notice->Message = message;
    // Shown anew each time, so that the same text twice is spoken twice.
    QAccessibleEvent hidden(notice, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    Q_EMIT TAnnouncementLog::Instance().Announced(message);
}

void Announce(const QString& message) {
    QWidget* window = QApplication::activeWindow();
    // Climbs from nested menus to the window they belong to; a popup without a parent is used
    // itself.
    while (window && window->windowType() == Qt::Popup && window->parentWidget())
        window = window->parentWidget()->window();
    Announce(window, message);
}
