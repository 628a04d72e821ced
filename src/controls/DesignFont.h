#pragma once

#include <QFont>

class QWidget;

// The design's character heights are those of one face. Where the system has
// that face (or one with the same metrics) the windows use it as designed.
// Where it lacks it, the face the font system substitutes is usually wider
// and taller, and captions would wrap into more lines than their controls
// hold or scroll out of their edits; there each window's texts are set in
// the largest size of the substitute at which every one of them fits.

// The design's face at a character height in pixels.
QFont DesignFont(int pixelSize);

// Whether the system draws DesignFont in the design's face; asked once.
bool HasDesignFace();

// Where the design's face is missing, sets the font of every text control of
// window to the largest size, at most the designed one, at which each text
// stays inside its control and inside what the control's parent shows of it.
// All controls of a window shrink by the same number of pixels, so that bold
// and plain captions keep their proportions. Measured for the first window
// of each class; later windows of the class take the same size.
void FitTextsToDesign(QWidget* window);
