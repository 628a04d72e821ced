#pragma once

// Every accessibility event passes through here on its way to the screen
// reader. The program's edits hold back what would mislead (a text changed
// and put back within one key, a selection where the focus is not); a
// window under a menu that pops up is not announced as activated again;
// and back from a menu or another window the control that has the focus
// is told again.
// Installed once, by InstallAccessibleInterfaces.
void PassEventsThroughFilter();
