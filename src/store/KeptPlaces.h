#pragma once

// Where the program keeps its files: one folder of its own for each kind.
//
// On Linux and other Unix systems the XDG base directories, as the desktop
// expects: the settings under $XDG_CONFIG_HOME (~/.config), the history
// and the pick lock under $XDG_STATE_HOME (~/.local/state), the saved
// colours under $XDG_DATA_HOME (~/.local/share).
//
// On Windows all of them in the user's local AppData (%LOCALAPPDATA%\tintora),
// where the settings always were: a folder of the user's alone on the
// machine's own disk, where the locks and the replacing of a file by its
// rewrite work as they do on Linux. Windows sets no XDG variable; one that
// is set (as the tests and the checks of the command line do) moves its
// kind of file there, as on Linux.
//
// Every path names a folder "tintora", never one made from the application
// or organisation names of whoever runs the code (a test program has its
// own).

#include <QString>

enum class TKeptPlace {
    Settings, // settings.conf
    State,    // history.txt, pick.lock
    Data,     // colours.txt
};

// The folder itself, which may not exist yet.
QString KeptFolder(TKeptPlace place);
