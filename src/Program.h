#pragma once

// The program's start-up, in the one order that the program entry, the
// tests and the benchmarks all use: Qt's application-wide settings, the
// application object, the program's modules, and the main window, created
// but not yet shown.

#include "controls/Application.h"

#include <memory>

// Needs the QApplication. Qt's application-wide settings alone, for a
// command that shows the picker with no main window.
void SetUpApplication();

// Needs the QApplication.
std::unique_ptr<TApplication> StartProgram();
