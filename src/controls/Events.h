#pragma once

// How a control runs the program's handlers. This is the one place where a
// failure that leaves a handler is caught and reported, so that no exception
// ever crosses Qt's event loop, and the controls need no application object
// to raise their events.
//
// One rule for notifications, which the controls keep themselves rather than
// leave to the order in which things happen to connect. A control that a
// window's design names (edits, sliders, the list, buttons, the check box, the
// menu item, the window itself) runs the design's handler for an event first:
// through a single-handler OnX field, bound by the design, run through Deliver.
// What the parts built around the window need to observe of a control, they
// hear through a Qt signal of the control's own, which the control emits only
// once that handler has returned (TButton::Clicked, TCheckBox::Clicked,
// TMenuItem::Clicked; TForm::Closed and TLabel::ColorAssigned, which have no
// handler before them), so a part that connects before the handler is bound
// still sees what the handler did. The widget's own signals that an OnX event
// stands on (QAbstractButton::clicked, QAction::triggered, ...) are the
// controls' alone: among their connections no order is anyone's rule. The parts
// themselves (the colour report and its features, the screen picking, the
// picker's windows, the portal) tell of what happens through Qt signals. Either
// way the parts are wired by reference when they are made, never found later by
// a lookup.

#include "model/Object.h"

#include <QString>
#include <Qt>

#include <cstdint>
#include <functional>

// Handler types of the controls. Sender is the control that raised the event.
using WORD = std::uint16_t;
using TShiftState = Qt::KeyboardModifiers;

using TNotifyEvent = std::function<void(TObject* Sender)>;
// Key is the Windows-style virtual-key code of the key (see VirtualKeys.h).
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;

// Shows the message of a failure that left a handler.
using TErrorReport = std::function<void(const QString& message)>;

// Installs the report that Deliver uses and gives back the one it replaces.
// Without one, failures go to the debug log.
TErrorReport SetErrorReport(TErrorReport report);

// Runs one event handler. Whatever leaves it is reported at this, the
// innermost, delivery, and the code that raised the event goes on.
void Deliver(const std::function<void()>& handler);

// Runs a control's notify handler, if one is bound, the same way.
void Fire(const TNotifyEvent& handler, TObject* sender);

// Binds a handler method of a form to a control's event, the way a form
// design names its handlers.
template <class Form> TNotifyEvent Handler(Form* form, void (Form::*method)(TObject*)) {
    return [form, method](TObject* sender) { (form->*method)(sender); };
}

template <class Form>
TKeyEvent Handler(Form* form, void (Form::*method)(TObject*, WORD&, TShiftState)) {
    return [form, method](TObject* sender, WORD& key, TShiftState shift) {
        (form->*method)(sender, key, shift);
    };
}
