#pragma once

// What a feature of the swatch's menu did with a colour, as it tells of it
// through its one signal, ColorPassed: copied it to the clipboard, or brought
// it in from outside the window. What follows from each kind (coming in
// through the window's one door, joining the recent colours) is decided by
// the two functions below and nowhere else; SwatchFeatures wires every
// feature's signal to them.

enum class TColorPassage {
    // Copied out.
    CopyButton, // a copy button of the window: the colour its text names
    ReportLine, // a line of the colour report, of the colour shown
    CopyAs,     // a "Copy as" entry
    PairLine,   // the contrast or APCA line of the text on the background
    // Brought in.
    Paste,
    Drop,
    Pick,
    CommandLine,
    RememberedColor, // chosen in "Recent colours" or "Saved colours"
    PairColor,       // a passing colour the pair offers, or the old background on a swap
};

// Whether the colour becomes the window's, through BringColorIn.
bool BringsIn(TColorPassage passage);

// Whether the colour joins the front of the recent colours.
bool IsRemembered(TColorPassage passage);
