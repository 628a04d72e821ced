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

// The start of the X protocol's SCREEN, as far as it is read here.
struct TXcbScreen {
    std::uint32_t root;
    std::uint32_t defaultColormap;
    std::uint32_t whitePixel;
    std::uint32_t blackPixel;
    std::uint32_t currentInputMasks;
    std::uint16_t width;
    std::uint16_t height;
    std::uint16_t widthInMillimeters;
    std::uint16_t heightInMillimeters;
    std::uint16_t minInstalledMaps;
    std::uint16_t maxInstalledMaps;
    std::uint32_t rootVisual;
    std::uint8_t backingStores;
    std::uint8_t saveUnders;
    std::uint8_t rootDepth;
    std::uint8_t allowedDepthsLength;
};

struct TXcbScreenIterator {
    TXcbScreen* data;
    int remaining;
    int index;
};

// The reply of the shared memory extension's GetImage; the pixels are in the
// shared memory segment.
struct TXcbShmImageReply {
    std::uint8_t responseType;
    std::uint8_t depth;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint32_t visual;
    std::uint32_t size;
};

// The start of the connection's setup, as far as it is read here: the ids
// of the client's own resources (windows among them) are resource_id_base
// with bits of resource_id_mask.
struct TXcbSetup {
    std::uint8_t status;
    std::uint8_t pad;
    std::uint16_t protocolMajorVersion;
    std::uint16_t protocolMinorVersion;
    std::uint16_t length;
    std::uint32_t releaseNumber;
    std::uint32_t resourceIdBase;
    std::uint32_t resourceIdMask;
};

struct TXcbInternAtomReply {
    std::uint8_t responseType;
    std::uint8_t pad;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint32_t atom;
};

struct TXcbGetSelectionOwnerReply {
    std::uint8_t responseType;
    std::uint8_t pad;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint32_t owner;
};

// The event that tells the owner of a selection it has lost it.
struct TXcbSelectionClearEvent {
    static constexpr std::uint8_t Type = 29;
    std::uint8_t responseType;
    std::uint8_t pad;
    std::uint16_t sequence;
    std::uint32_t time;
    std::uint32_t owner;
    std::uint32_t selection;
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
    const void* (*GetSetup)(TXcbConnection* connection);
    TXcbScreenIterator (*SetupRootsIterator)(const void* setup);
    std::uint32_t (*GenerateId)(TXcbConnection* connection);
    // The error is the caller's to free; null when the request went well.
    void* (*RequestCheck)(TXcbConnection* connection, TXcbCookie cookie);
    TXcbCookie (*InternAtom)(TXcbConnection* connection, std::uint8_t onlyIfExists,
                             std::uint16_t nameLength, const char* name);
    // The replies are the caller's to free.
    TXcbInternAtomReply* (*InternAtomReply)(TXcbConnection* connection, TXcbCookie cookie,
                                            void** error);
    TXcbCookie (*GetSelectionOwner)(TXcbConnection* connection, std::uint32_t selection);
    TXcbGetSelectionOwnerReply* (*GetSelectionOwnerReply)(TXcbConnection* connection,
                                                          TXcbCookie cookie, void** error);

    // The shared memory extension (libxcb-shm), which Qt's X11 platform
    // loads as well; null members where it cannot be loaded.
    TXcbCookie (*ShmAttachChecked)(TXcbConnection* connection, std::uint32_t segment,
                                   std::uint32_t shmid, std::uint8_t readOnly);
    TXcbCookie (*ShmDetach)(TXcbConnection* connection, std::uint32_t segment);
    TXcbCookie (*ShmGetImage)(TXcbConnection* connection, std::uint32_t drawable, std::int16_t x,
                              std::int16_t y, std::uint16_t width, std::uint16_t height,
                              std::uint32_t planeMask, std::uint8_t format, std::uint32_t segment,
                              std::uint32_t offset);
    TXcbShmImageReply* (*ShmGetImageReply)(TXcbConnection* connection, TXcbCookie cookie,
                                           void** error);
};

// The library's calls, or null where it cannot be loaded (not an X11
// system, or the library missing). Loaded once and kept.
const TXcbLibrary* XcbLibrary();
