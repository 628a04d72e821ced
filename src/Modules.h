#pragma once

// The program's modules start in a fixed order, spelt out here rather than
// left to the order of static initialisers: the colour table first, then the
// help window's module, then the main window's, which takes the clipboard.
// The program entry, the tests and the benchmarks all start them this way.

// Needs the QApplication. Runs the start-ups once, however often it is called.
void StartModules();
// Shut-down, in the reverse order.
void StopModules();
