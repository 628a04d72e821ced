#pragma once

// What screen readers learn of the platform's controls where Qt's own answer
// misleads them: windows are frames, a panel is a plain group and not a
// window of its own, a read-only edit is not also editable, and a static
// text can be read through the text interface. Every text of every window,
// Qt's stock dialogs' included (line edits, spin boxes, text edits), answers
// each boundary query a screen reader makes. Every accessibility event
// passes through this layer on its way to the screen reader: the program's
// edits hold back what would mislead (a text changed and put back within one
// key, a selection where the focus is not), and a window under a menu that
// pops up is not announced as activated again. Installed once, before the
// first window is built.
void InstallAccessibleInterfaces();
