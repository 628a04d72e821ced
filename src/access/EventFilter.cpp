#include "access/EventFilter.h"

#include "controls/Edit.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

// The handler that was there before this layer's: a test that listens.
QAccessible::UpdateHandler& EarlierHandler() {
    static QAccessible::UpdateHandler handler = nullptr;
    return handler;
}

// While a menu pops up over a window the window stays the active one, yet
// Qt tells its activation again as the menu takes the keyboard: a screen
// reader then speaks the window's name over the menu's first entry, as if
// the menu had closed. Its activation as the menu closes stays: that is
// what brings the screen reader back to the control the focus returns to.
bool ActivationUnderMenu(const QAccessibleEvent& event) {
    if (event.type() != QAccessible::StateChanged || !QApplication::activePopupWidget())
        return false;
    const auto& change = static_cast<const QAccessibleStateChangeEvent&>(event);
    const auto* window = qobject_cast<const QWidget*>(event.object());
    return change.changedStates().active && window && window->isWindow() &&
           window != QApplication::activePopupWidget() && window->isActiveWindow();
}

// Back from a menu, the focus is where it was before, and Qt tells that
// only by the window's activation. A screen reader that takes the
// activation before the menu's end (the order varies with the window
// manager) speaks the window's name and not the control that has the
// keys. So once the last menu has closed, the control it opened over is
// told focused again; a screen reader that has it as its focus already
// says nothing more. An entry that opened a window of its own moved the
// focus there, and nothing is told.
void FollowMenus(const QAccessibleEvent& event) {
    static QPointer<QWidget> focusUnderMenu;
    if (event.type() == QAccessible::PopupMenuStart) {
        if (!focusUnderMenu)
            focusUnderMenu = QApplication::focusWidget();
        return;
    }
    if (event.type() != QAccessible::PopupMenuEnd)
        return;
    QTimer::singleShot(0, qApp, [] {
        if (QApplication::activePopupWidget())
            return;
        QWidget* const focus = std::exchange(focusUnderMenu, nullptr);
        if (!focus || focus != QApplication::focusWidget() || !focus->isActiveWindow())
            return;
        QAccessibleEvent told(focus, QAccessible::Focus);
        QAccessible::updateAccessibility(&told);
    });
}

// Every accessibility event passes here (Qt raises none while no screen
// reader listens); the program's edits decide which of theirs it hears.
void PassOn(QAccessibleEvent* event) {
    FollowMenus(*event);
    if (const auto* edit = qobject_cast<const TEdit*>(event->object());
        edit && !edit->Tells(*event))
        return;
    if (ActivationUnderMenu(*event))
        return;
    if (const QAccessible::UpdateHandler earlier = EarlierHandler()) {
        earlier(event);
        return;
    }
    // Qt hands an event to the platform's bridge only while no handler is
    // installed. A table's model change, which Qt applies to its cache
    // before the handler, is applied again here: the cells of a list or a
    // tree know their places by persistent indexes, so that moves nothing.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(PassOn);
}

} // namespace

void PassEventsThroughFilter() {
    EarlierHandler() = QAccessible::installUpdateHandler(PassOn);
}
