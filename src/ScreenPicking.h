#pragma once

// Taking a colour from the screen into the main window. It comes in at the
// same door as a choice in the colour list, so every display follows by the
// usual chains and nothing else is touched.

#include "model/MainFormColors.h"

class TForm1;

// Writes the plain decimal text of red, then green, then blue into the
// channel edits. Each write that changes an edit runs its chain (one
// recomputation, or none for a channel that already holds the value); the
// list's selection stays as it is.
void BringColorIn(TForm1& form, TColor color);

// Lets the user pick a colour anywhere on the screen and brings it in; a
// cancel changes nothing.
void PickColorFromScreen(TForm1& form);

// F7 anywhere in the window starts picking, and so does the entry "Pick a
// colour from the screen" of the result swatch's menu, which must be in place.
void InstallScreenPicking(TForm1& form);
