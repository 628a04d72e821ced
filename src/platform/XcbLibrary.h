#pragma once

// The few calls of the X client library (libxcb) that Qt's public API does
// not offer. The library is loaded at the first use rather than linked:
// Qt's X11 platform loads it in any case, and the program then builds
// without X11 headers and runs where there is no X11 at all.

#include <cstdint>

struct TXcbConnection; // xcb_connection_t

// The replies are laid out as the X protocol puts them on the wire, which
// libxcb hands over as they came.
struct TXcbPointerReply {
    std::uint8_t responseType;
    std::uint8_t sameScreen;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint32_t root;
    std::uint32_t child;
    std::int16_t rootX;
    std::int16_t rootY;
    std::int16_t windowX;
    std::int16_t windowY;
    std::uint16_t mask;
    std::uint8_t pad[2];
};

// Every request's cookie: its sequence number.
struct TXcbCookie {
    unsigned sequence;
};

struct TXcbLibrary {
    TXcbConnection* (*Connect)(const char* display, int* screen);
    int (*ConnectionHasError)(TXcbConnection* connection);
    void (*Disconnect)(TXcbConnection* connection);
    TXcbCookie (*QueryPointer)(TXcbConnection* connection, std::uint32_t window);
    // The reply is the caller's to free.
    TXcbPointerReply* (*QueryPointerReply)(TXcbConnection* connection, TXcbCookie cookie,
                                           void** error);
    TXcbCookie (*WarpPointer)(TXcbConnection* connection, std::uint32_t sourceWindow,
                              std::uint32_t targetWindow, std::int16_t sourceX,
                              std::int16_t sourceY, std::uint16_t sourceWidth,
                              std::uint16_t sourceHeight, std::int16_t targetX,
                              std::int16_t targetY);
    int (*Flush)(TXcbConnection* connection);
};

// The library's calls, or null where it cannot be loaded (not an X11
// system, or the library missing). Loaded once and kept.
const TXcbLibrary* XcbLibrary();
