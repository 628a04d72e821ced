/*
 * Starts and stops the modules as a pair; one shared flag makes a repeated start, or a stop
 * without a start, do nothing.
 */
#include "Modules.h"

#include "model/ColorNameUnit.h"
#include "window/HelpFormUnit.h"
#include "window/MainForm.h"

#include <utility>

namespace {
bool started = false;
}

void StartModules() {
    if (std::exchange(started, true))
        return;
    ColorNameUnit::Initialize();
    HelpFormUnit::Initialize();
    MainForm::Initialize();
}

void StopModules() {
    if (!std::exchange(started, false))
        return;
    MainForm::Finalize();
    HelpFormUnit::Finalize();
    ColorNameUnit::Finalize();
}
