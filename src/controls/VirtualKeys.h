#pragma once

#include "controls/Events.h"

class QKeyEvent;

// Windows-style virtual-key codes, the Key of the key events. Digits and
// letters are their upper-case character codes.
namespace VK {
inline constexpr WORD Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11,
                      Menu = 0x12, Pause = 0x13, Capital = 0x14, Escape = 0x1B, Space = 0x20,
                      Prior = 0x21, Next = 0x22, End = 0x23, Home = 0x24, Left = 0x25, Up = 0x26,
                      Right = 0x27, Down = 0x28, Insert = 0x2D, Delete = 0x2E, LWin = 0x5B,
                      RWin = 0x5C, Numpad0 = 0x60, Multiply = 0x6A, Add = 0x6B, Subtract = 0x6D,
                      Decimal = 0x6E, Divide = 0x6F, F1 = 0x70, NumLock = 0x90, RMenu = 0xA5;
} // namespace VK

// The virtual-key code of a Qt key event, the same for the press and the
// release of one physical key whatever modifier changes the character:
// Shift+3 is the key 0x33 on a US layout, as on Windows. Keys without a
// Windows counterpart give 0. AltGr is the right Alt key, as on Windows.
WORD VirtualKeyOf(const QKeyEvent& event);

// Shift, Control, Alt, AltGr, the Windows (Meta, Super) keys, Caps Lock and
// Num Lock: keys that change what other keys type and type nothing
// themselves.
bool IsModifierKey(WORD key);
