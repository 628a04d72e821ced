#pragma once

// The program's memory after something as large as a screen's picture has
// gone: the C library would keep it for later allocations, which is a lot
// to keep for good.

// Sets the heap up so that ReturnFreedMemory can give all of it back; call
// first thing in main, while the program has a single thread.
void SetUpHeap();

// Gives the memory that the program has freed back to the system.
void ReturnFreedMemory();
