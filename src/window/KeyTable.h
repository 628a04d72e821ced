#pragma once

// The main window's keys, each with what it does, in one table: the
// shortcuts are made from these rows and the keyboard list shows them, so a
// key and its line cannot drift apart. A key that a later feature adds gets
// its row here and its shortcut from it.

#include "controls/Shortcut.h"

#include <QList>

namespace KeyTable {
const TKeyBinding& Help();
const TKeyBinding& PickFromScreen();
const TKeyBinding& ColorSpace();
const TKeyBinding& ColorReport();
// Bound by every window and by the platform, not by a shortcut of the main
// window's own; listed for what it opens there.
const TKeyBinding& ContextMenu();
const TKeyBinding& PasteColor();

// Every row, in the order the keyboard list shows them.
QList<const TKeyBinding*> All();
} // namespace KeyTable
