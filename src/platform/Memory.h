#pragma once

// Gives the memory that the program has freed back to the system: the C
// library keeps it for later allocations otherwise, and after something as
// large as a screen's picture has gone, that is a lot to keep for good.
//
// With glibc, this file also sets up the heap before main() runs (see
// Memory.cpp), so that what is freed can all be given back here.
void ReturnFreedMemory();
