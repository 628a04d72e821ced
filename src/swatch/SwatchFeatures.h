#pragma once

// The features of the swatch's menu join the main window as it is made,
// before its OnCreate handler runs, as if the design had placed them: the
// report, the contrast on a chosen background, the picker, pastes and drops,
// and the remembered colours. Each colour they bring comes in through the
// window's one door, BringColorIn, and each colour that comes in or is
// copied is remembered.

class TForm1;

void AttachSwatchFeatures(TForm1& form);
