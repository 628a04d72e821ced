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

// Once the events of the moment have passed, the control that has the
// focus is told focused again if it still has it, in an active window with
// no menu over it. A screen reader that already has it as its focus says
// nothing more; one that went to the window's name alone hears where the
// keys go.
void TellFocusAgainSoon(QWidget* control) {
    if (!control)
        return;
    QTimer::singleShot(0, control, [focus = QPointer<QWidget>(control)] {
        if (!focus || QApplication::activePopupWidget() || focus != QApplication::focusWidget() ||
            !focus->isActiveWindow())
            return;
        QAccessibleEvent told(focus, QAccessible::Focus);
        QAccessible::updateAccessibility(&told);
    });
}

// Back from a menu or from a window of the program's own, the focus is
// where it was before, and Qt tells that only by the window's activation.
// A screen reader that takes the activation after the control's focus, or
// the menu's end after the activation (the order varies with the window
// manager), speaks the window's name and nothing of the control that has
// the keys; so the control is told again. An entry that opened a window of
// its own moved the focus there, and nothing is told.
void FollowReturns(const QAccessibleEvent& event) {
    static QPointer<QWidget> focusUnderMenu;
    switch (event.type()) {
    case QAccessible::PopupMenuStart:
        if (!focusUnderMenu)
            focusUnderMenu = QApplication::focusWidget();
        break;
    case QAccessible::PopupMenuEnd:
        if (!QApplication::activePopupWidget())
            TellFocusAgainSoon(std::exchange(focusUnderMenu, nullptr));
        break;
    case QAccessible::StateChanged: {
        const auto& change = static_cast<const QAccessibleStateChangeEvent&>(event);
        auto* window = qobject_cast<QWidget*>(event.object());
        if (change.changedStates().active && window && window->isWindow() &&
            !QApplication::activePopupWidget() && window->isActiveWindow())
            TellFocusAgainSoon(window->focusWidget());
        break;
    }
    default: break;
    }
}

// Every accessibility event passes here (Qt raises none while no screen
// reader listens); the program's edits decide which of theirs it hears.
void PassOn(QAccessibleEvent* event) {
    FollowReturns(*event);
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
