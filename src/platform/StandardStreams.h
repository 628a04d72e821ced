#pragma once

// What the command line prints is the same bytes on every system: on
// Windows the C runtime would turn each line feed into a carriage return
// and a line feed, so that a script that reads the output of the Linux and
// the Windows program alike would see two different texts. Call before
// anything is printed.
void PrintPlainLineFeeds();
