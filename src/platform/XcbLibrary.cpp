#include "XcbLibrary.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
#include <dlfcn.h>
#define TINTORA_X11_DESKTOP
#endif

namespace {

#ifdef TINTORA_X11_DESKTOP
template <typename Function> bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

TXcbLibrary Load(bool& loaded) {
    TXcbLibrary xcb{};
    void* library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    loaded = library && Find(library, "xcb_connect", xcb.Connect) &&
             Find(library, "xcb_connection_has_error", xcb.ConnectionHasError) &&
             Find(library, "xcb_disconnect", xcb.Disconnect) &&
             Find(library, "xcb_query_pointer", xcb.QueryPointer) &&
             Find(library, "xcb_query_pointer_reply", xcb.QueryPointerReply) &&
             Find(library, "xcb_warp_pointer", xcb.WarpPointer) &&
             Find(library, "xcb_flush", xcb.Flush);
    return xcb;
}
#endif

} // namespace

const TXcbLibrary* XcbLibrary() {
#ifdef TINTORA_X11_DESKTOP
    static bool loaded = false;
    static const TXcbLibrary xcb = Load(loaded);
    return loaded ? &xcb : nullptr;
#else
    return nullptr;
#endif
}
