#pragma once

#include <QColor>

#include <functional>

class QObject;
class QWidget;

// Lets the user take a colour from anywhere on the screen, and returns at
// once. picked runs later, only when the user has picked a colour; a cancel
// runs nothing. When the session gives no way to pick, a message box says
// so. While one picking is under way, a new request is ignored.
//
// Nothing of the picker exists before the first call: the screen is grabbed,
// and the portal asked, only now.
void PickScreenColor(QWidget* window, std::function<void(QRgb)> picked);

// The picking under way (a TScreenPicker or a TPortalColorPick), or null.
QObject* ActivePicking();

// The text of the message box.
QString PickingUnavailableText();
