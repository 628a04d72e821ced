#pragma once

#include "Object.h"

#include <Qt>

#include <cstdint>
#include <functional>

// Handler types of the controls. Sender is the control that raised the event.
using WORD = std::uint16_t;
using TShiftState = Qt::KeyboardModifiers;

using TNotifyEvent = std::function<void(TObject* Sender)>;
// Key is the Windows-style virtual-key code of the key (see VirtualKeys.h).
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;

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
