#include "platform/Memory.h"

// Any header of the C library says which one it is.
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
// Linux 5.14 and later; older headers lack the names, older kernels refuse
// the call, which then changes nothing.
#ifndef MADV_POPULATE_READ
#define MADV_POPULATE_READ 22
#endif
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif
#endif

#include <cstdint>

// A picking allocates its blocks as large as a screen in two threads: Qt's
// X11 reader receives the grabbed pixels, the main thread makes the picture.
// Left to itself, glibc gives each thread a heap of its own, and malloc_trim
// cannot give back the free top of another thread's heap: after the picture
// windows go, a block as large as the screen would stay with the program. So
// every thread shares the one heap, set up while there is a single thread.
//
// The same blocks come back at every F7 of a row of pickings, and taking
// fresh memory from the system for each costs more than the rest of an F7.
// So they stay in the heap when freed: the thresholds are those that glibc
// reaches by itself after freeing one mapped block of 32 MiB, set from the
// start (blocks up to 32 MiB in the heap, its free top kept up to 64 MiB).
// ReturnFreedMemory gives all of it back once the windows are gone.
void SetUpHeap() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

void ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void BackPagesAtOnce(const void* start, std::size_t size, bool writable) {
#ifdef __linux__
    if (!start || size == 0)
        return;
    static const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = std::uintptr_t(start) & ~(page - 1);
    const std::uintptr_t to = std::uintptr_t(start) + size;
    (void)madvise(reinterpret_cast<void*>(from), to - from,
                  writable ? MADV_POPULATE_WRITE : MADV_POPULATE_READ);
#else
    (void)start;
    (void)size;
    (void)writable;
#endif
}
