/*
 * Opens libxcb at run time and fills a table of function pointers, handed out through one
 * accessor. The core calls are all or nothing: one missing symbol and the accessor gives null. The
 * shared memory calls form a second group, whose absence leaves the rest usable. Outside an X11
 * desktop build the accessor simply returns null.
 */
#include "platform/XcbLibrary.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
#include <dlfcn.h>
#define TINTORA_X11_DESKTOP
#endif

namespace {

#ifdef TINTORA_X11_DESKTOP
// Nothing checks the pointer's type against the symbol, so a member's signature must match the C
// function named.
template <typename Function> bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

TXcbLibrary Load(bool& loaded) {
    TXcbLibrary xcb{};
    // The handle is not closed, since the pointers taken from it must stay valid while the program
    // runs.
    void* library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    loaded = library && Find(library, "xcb_connect", xcb.Connect) &&
             Find(library, "xcb_connection_has_error", xcb.ConnectionHasError) &&
             Find(library, "xcb_disconnect", xcb.Disconnect) &&
             Find(library, "xcb_query_pointer", xcb.QueryPointer) &&
             Find(library, "xcb_query_pointer_reply", xcb.QueryPointerReply) &&
             Find(library, "xcb_warp_pointer", xcb.WarpPointer) &&
             Find(library, "xcb_flush", xcb.Flush) &&
             Find(library, "xcb_get_setup", xcb.GetSetup) &&
             Find(library, "xcb_setup_roots_iterator", xcb.SetupRootsIterator) &&
             Find(library, "xcb_generate_id", xcb.GenerateId) &&
             Find(library, "xcb_request_check", xcb.RequestCheck) &&
             Find(library, "xcb_intern_atom", xcb.InternAtom) &&
             Find(library, "xcb_intern_atom_reply", xcb.InternAtomReply) &&
             Find(library, "xcb_get_selection_owner", xcb.GetSelectionOwner) &&
             Find(library, "xcb_get_selection_owner_reply", xcb.GetSelectionOwnerReply);
    void* shm = loaded ? dlopen("libxcb-shm.so.0", RTLD_LAZY | RTLD_LOCAL) : nullptr;
    const bool shmLoaded = shm && Find(shm, "xcb_shm_attach_checked", xcb.ShmAttachChecked) &&
                           Find(shm, "xcb_shm_detach", xcb.ShmDetach) &&
                           Find(shm, "xcb_shm_get_image", xcb.ShmGetImage) &&
                           Find(shm, "xcb_shm_get_image_reply", xcb.ShmGetImageReply);
    // A search that broke off partway has left earlier pointers set; clearing all four lets a test
    // of one stand for the group.
    if (!shmLoaded) {
        xcb.ShmAttachChecked = nullptr;
        xcb.ShmDetach = nullptr;
        xcb.ShmGetImage = nullptr;
        xcb.ShmGetImageReply = nullptr;
    }
    return xcb;
}
#endif

} // namespace

const TXcbLibrary* XcbLibrary() {
#ifdef TINTORA_X11_DESKTOP
    static bool loaded = false;
    // Runs once, and loaded keeps the outcome: a failed load is not tried again.
    static const TXcbLibrary xcb = Load(loaded);
    return loaded ? &xcb : nullptr;
#else
    return nullptr;
#endif
}
