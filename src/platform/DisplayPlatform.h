#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>

// Staying on top and the designed window position need X11. In a Wayland
// session that offers X11 as well (XWayland: DISPLAY set), and when the user
// has not chosen a Qt platform, Tintora asks Qt for X11.
//
// Gives the platform to choose, or an empty value to leave Qt's own choice;
// environment reads one variable.
QByteArray PreferredQtPlatform(const std::function<QByteArray(const char*)>& environment);

// Whether the desktop session is a Wayland one, even when this program runs
// through XWayland: there an X11 picture of the screen misses every Wayland
// window.
bool IsWaylandSession(const std::function<QByteArray(const char*)>& environment);
bool IsWaylandSession();

// Applies it to this process; call before the QApplication exists.
void ChooseQtPlatform();

// Whether there is a display to show windows on. On X11 and Wayland desktops
// the session names it in DISPLAY or WAYLAND_DISPLAY; without either Qt would
// abort with a message that blames the installation. A platform the user
// chose (QT_QPA_PLATFORM, offscreen for one) is taken as it is, and other
// systems always have their display.
bool HasDisplay(const std::function<QByteArray(const char*)>& environment);
bool HasDisplay();

// What the program says, in one line, when there is none.
extern const char* const NoDisplayMessage;

// Whether the X11 display that Qt is about to open answers. Qt aborts when
// it cannot open it; this asks first, with the X client library itself,
// which Qt has no call for. Where Qt will not use X11 there is nothing to
// ask and the answer is yes.
bool DisplayReachable();

// What the program says, in one line, when it does not.
QByteArray UnreachableDisplayMessage();

// The Qt platforms asked for, before the QApplication exists: the -platform
// (or --platform) of the command line, which Qt puts first, or else
// QT_QPA_PLATFORM; each of a list ("wayland;xcb", which Qt tries in turn),
// without the options after ':'. None when neither names one.
QStringList RequestedQtPlatforms(const QStringList& arguments,
                                 const std::function<QByteArray(const char*)>& environment);

// The platforms that the Qt platform plugins in folders offer (and those
// built into the program), as their plugins name them.
QStringList QtPlatformsIn(const QStringList& folders);

// Where Qt looks for its platform plugins: -platformpluginpath,
// QT_QPA_PLATFORM_PLUGIN_PATH, each of QT_PLUGIN_PATH, Qt's own plugin
// folder and the program's folder, each with the platforms folder below.
QStringList QtPlatformFolders(const QStringList& arguments,
                              const std::function<QByteArray(const char*)>& environment,
                              const QString& programFolder);

// Qt aborts when none of the platforms asked for has a plugin. This gives
// what the program says instead, in one line, or nothing when Qt will find
// one (or none was asked for, and Qt makes its own choice).
QString MissingQtPlatformMessage(const QStringList& arguments,
                                 const std::function<QByteArray(const char*)>& environment,
                                 const QString& programFolder);
QString MissingQtPlatformMessage(const QStringList& arguments, const QString& programFolder);
