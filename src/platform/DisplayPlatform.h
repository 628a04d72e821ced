#pragma once

#include <QByteArray>

#include <functional>

// Staying on top and the designed window position need X11. In a Wayland
// session that offers X11 as well (XWayland: DISPLAY set), and when the user
// has not chosen a Qt platform, Tintora asks Qt for X11.
//
// Gives the platform to choose, or an empty value to leave Qt's own choice;
// environment reads one variable.
QByteArray PreferredQtPlatform(const std::function<QByteArray(const char*)>& environment);

// Applies it to this process; call before the QApplication exists.
void ChooseQtPlatform();
