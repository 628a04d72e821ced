#pragma once

#include <cstddef>

// The program's memory after something as large as a screen's picture has
// gone: the C library would keep it for later allocations, which is a lot
// to keep for good.

// Sets the heap up so that ReturnFreedMemory can give all of it back; call
// first thing in main, while the program has a single thread.
void SetUpHeap();

// Gives the memory that the program has freed back to the system.
void ReturnFreedMemory();

// Has the system back the pages of [start, start + size) at once, in one
// call, rather than page by page at the first touch of each, which for a
// buffer as large as a screen costs more than what is then written into
// it. writable: for writing (a fresh buffer), else for reading (memory that
// another process has filled). Nothing where the system has no such call.
void BackPagesAtOnce(const void* start, std::size_t size, bool writable);
