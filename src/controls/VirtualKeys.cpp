/*
 * Turns a Qt key event into a Windows-style virtual-key code and tells which codes are modifiers.
 * VirtualKeyOf asks in a fixed order: the keypad table when the event carries the keypad modifier,
 * then ranges for digits, letters and function keys, then the named keys, and last the punctuation
 * table. A 0 from the keypad table sends the search on, while a 0 from the punctuation table is
 * the final answer.
 */
#include "controls/VirtualKeys.h"

#include <QKeyEvent>

namespace {

// Punctuation keys by the character they give with and without Shift on a
// US layout, mapped to the key that carries them.
WORD PunctuationKey(int key) {
    // Both characters of a key share one code, so letting go of Shift between press and release
    // does not change it: '+' and '=' both give 0xBB. The shifted digits give the digit's own
    // character code, '#' giving 0x33 for the 3 key.
    switch (key) {
    case Qt::Key_Exclam: return 0x31;
    case Qt::Key_At: return 0x32;
    case Qt::Key_NumberSign: return 0x33;
    case Qt::Key_Dollar: return 0x34;
    case Qt::Key_Percent: return 0x35;
    case Qt::Key_AsciiCircum: return 0x36;
    case Qt::Key_Ampersand: return 0x37;
    case Qt::Key_Asterisk: return 0x38;
    case Qt::Key_ParenLeft: return 0x39;
    case Qt::Key_ParenRight: return 0x30;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 0xBA;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return 0xBB;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 0xBC;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 0xBD;
    case Qt::Key_Period:
    case Qt::Key_Greater: return 0xBE;
    case Qt::Key_Slash:
    case Qt::Key_Question: return 0xBF;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 0xC0;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 0xDB;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 0xDC;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 0xDD;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 0xDE;
    default: return 0;
    }
}

// Keypad digits get codes apart from the main row: 5 gives 0x60 + 5 = 0x65 here, but 0x35 there.
WORD KeypadKey(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return VK::Numpad0 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk: return VK::Multiply;
    case Qt::Key_Plus: return VK::Add;
    case Qt::Key_Minus: return VK::Subtract;
    // The keypad's decimal key types a point or a comma depending on the layout.
    case Qt::Key_Period:
    case Qt::Key_Comma: return VK::Decimal;
    case Qt::Key_Slash: return VK::Divide;
    case Qt::Key_Enter: return VK::Return;
    default: return 0; // navigation keys of the keypad act as their own keys
    }
}

} // namespace

WORD VirtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    // This has to come before the digit range below, since Qt uses Key_0 to Key_9 for both sets of
    // digits.
    if (event.modifiers().testFlag(Qt::KeypadModifier))
        if (const WORD vk = KeypadKey(key))
            return vk;
    // Qt's values for these keys are the upper-case character codes already, with or without
    // Shift.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return static_cast<WORD>(key);
    // Both sets of codes run without gaps, so the offset carries over: F5 gives 0x70 + 4 = 0x74.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK::F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return VK::Back;
    // Qt reports Shift+Tab as Key_Backtab; it is still the Tab key.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK::Return;
    case Qt::Key_Shift: return VK::Shift;
    case Qt::Key_Control: return VK::Control;
    case Qt::Key_Alt: return VK::Menu;
    // X11's Mode_switch shifts to the other symbol group as AltGr does.
    case Qt::Key_AltGr:
    case Qt::Key_Mode_switch: return VK::RMenu;
    // Key_Meta does not say which side was pressed, so it counts as the left key.
    case Qt::Key_Meta:
    case Qt::Key_Super_L: return VK::LWin;
    case Qt::Key_Super_R: return VK::RWin;
    case Qt::Key_Pause: return VK::Pause;
    case Qt::Key_CapsLock: return VK::Capital;
    case Qt::Key_Escape: return VK::Escape;
    case Qt::Key_Space: return VK::Space;
    case Qt::Key_PageUp: return VK::Prior;
    case Qt::Key_PageDown: return VK::Next;
    case Qt::Key_End: return VK::End;
    case Qt::Key_Home: return VK::Home;
    case Qt::Key_Left: return VK::Left;
    case Qt::Key_Up: return VK::Up;
    case Qt::Key_Right: return VK::Right;
    case Qt::Key_Down: return VK::Down;
    case Qt::Key_Insert: return VK::Insert;
    case Qt::Key_Delete: return VK::Delete;
    case Qt::Key_NumLock: return VK::NumLock;
    default: return PunctuationKey(key);
    }
}

// Takes a code from VirtualKeyOf, not a Qt key; the 0 of an unknown key is no modifier.
bool IsModifierKey(WORD key) {
    switch (key) {
    case VK::Shift:
    case VK::Control:
    case VK::Menu:
    case VK::RMenu:
    case VK::LWin:
    case VK::RWin:
    case VK::Capital:
    case VK::NumLock: return true;
    default: return false;
    }
}
