/* The desktop's background for the KDE portal check: one colour over the
 * whole screen, in a window KWin keeps below all others (the plasma shell's
 * desktop role), so that a pick anywhere Tintora's window is not gives that
 * colour, and Tintora's window still takes the keyboard.
 *
 *     solid_window RRGGBB WIDTHxHEIGHT
 *
 * Each line of standard input with another RRGGBB repaints the window in
 * it; "shown" on standard output follows each paint once KWin has it.
 */
#define _GNU_SOURCE
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include "plasma-shell-client-protocol.h"
#include "xdg-shell-client-protocol.h"

/* These four stay null until global() binds them during the first roundtrip; main() goes on only
   when it has them all. */
static struct wl_compositor* compositor;
static struct wl_shm* shm;
static struct xdg_wm_base* wm_base;
static struct org_kde_plasma_shell* plasma_shell;
static struct wl_surface* surface;
/* In pixels: first from the command line, then from a configure event that names a size. The next
   paint() uses whatever stands here. */
static int width, height;
/* Read as hexadecimal 0xRRGGBB, so "123456" is red 0x12, green 0x34, blue 0x56. */
static uint32_t color;
/* Set once the first configure has been answered with a paint; main() waits for it before it
   reports "shown". */
static int configured;

static void ping(void* data, struct xdg_wm_base* base, uint32_t serial) {
    (void)data;
    /* The answer must carry the serial of the ping; a client that doesn't answer counts as hung. */
    xdg_wm_base_pong(base, serial);
}

static const struct xdg_wm_base_listener wm_base_listener = {ping};

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
    (void)data, (void)version;
    if (strcmp(interface, wl_compositor_interface.name) == 0) {
        compositor = wl_registry_bind(registry, name, &wl_compositor_interface, 4);
    } else if (strcmp(interface, wl_shm_interface.name) == 0) {
        shm = wl_registry_bind(registry, name, &wl_shm_interface, 1);
    } else if (strcmp(interface, xdg_wm_base_interface.name) == 0) {
        wm_base = wl_registry_bind(registry, name, &xdg_wm_base_interface, 1);
        /* Listening from the moment of binding means that no ping goes unanswered. */
        xdg_wm_base_add_listener(wm_base, &wm_base_listener, NULL);
    } else if (strcmp(interface, org_kde_plasma_shell_interface.name) == 0) {
        plasma_shell = wl_registry_bind(registry, name, &org_kde_plasma_shell_interface, 1);
    }
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data, (void)registry, (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

/* Runs when the compositor has stopped reading the buffer. Each paint() makes a buffer of its own
   and nothing else keeps a pointer to it, so this is where it is freed. */
static void buffer_release(void* data, struct wl_buffer* buffer) {
    (void)data;
    wl_buffer_destroy(buffer);
}

static const struct wl_buffer_listener buffer_listener = {buffer_release};

/* Fills a new shared-memory buffer with the colour and commits it to the surface. The old buffer
   is not reused, as the compositor may still be reading it. Callers need a configure to have been
   acknowledged first. */
static void paint(void) {
    /* Four bytes a pixel with no padding: 1920x1080 gives a stride of 7680 and a size of 8294400
       bytes. */
    int stride = width * 4, size = stride * height;
    int fd = memfd_create("solid_window", MFD_CLOEXEC);
    /* A new memfd is empty; without ftruncate, writing through the mapping would raise SIGBUS. */
    if (fd < 0 || ftruncate(fd, size) < 0) {
        perror("solid_window: memory");
        exit(1);
    }
    uint32_t* pixels = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    /* Colour 0x123456 is stored as 0xff123456. The format ignores the top byte. */
    for (int i = 0; i < width * height; i++)
        pixels[i] = 0xff000000u | color;
    munmap(pixels, size);
    struct wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
    struct wl_buffer* buffer =
        wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    wl_buffer_add_listener(buffer, &buffer_listener, NULL);
    /* The buffer keeps the pool's memory alive, and the request that made the pool took its own
       duplicate of the descriptor, so both can go now. */
    wl_shm_pool_destroy(pool);
    close(fd);
    /* Attach and damage are only pending state; the commit applies them together. */
    wl_surface_attach(surface, buffer, 0, 0);
    wl_surface_damage(surface, 0, 0, width, height);
    wl_surface_commit(surface);
}

/* Ends a configure sequence. The acknowledgement has to precede the commit inside paint(), which
   then draws at the size toplevel_configure() has just stored. */
static void surface_configure(void* data, struct xdg_surface* xdg_surface, uint32_t serial) {
    (void)data;
    xdg_surface_ack_configure(xdg_surface, serial);
    paint();
    configured = 1;
}

static const struct xdg_surface_listener surface_listener = {surface_configure};

static void toplevel_configure(void* data, struct xdg_toplevel* toplevel, int32_t w, int32_t h,
                               struct wl_array* states) {
    (void)data, (void)toplevel, (void)states;
    /* A zero width or height leaves the size to the client, so the one from the command line
       stays. */
    if (w > 0 && h > 0)
        width = w, height = h;
}

static void toplevel_close(void* data, struct xdg_toplevel* toplevel) {
    (void)data, (void)toplevel;
    exit(0);
}

static const struct xdg_toplevel_listener toplevel_listener = {
    .configure = toplevel_configure,
    .close = toplevel_close,
};

int main(int argc, char** argv) {
    if (argc != 3 || sscanf(argv[1], "%x", &color) != 1 ||
        sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        fprintf(stderr, "usage: solid_window RRGGBB WIDTHxHEIGHT\n");
        return 2;
    }
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "solid_window: no Wayland display\n");
        return 2;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    /* The registry's announcements arrive as events. When the roundtrip returns, global() has run
       for each global offered at that time. */
    wl_display_roundtrip(display);
    if (!compositor || !shm || !wm_base || !plasma_shell) {
        fprintf(stderr, "solid_window: the compositor lacks the plasma shell or xdg-shell\n");
        return 3;
    }
    surface = wl_compositor_create_surface(compositor);
    struct xdg_surface* xdg_surface = xdg_wm_base_get_xdg_surface(wm_base, surface);
    xdg_surface_add_listener(xdg_surface, &surface_listener, NULL);
    struct xdg_toplevel* toplevel = xdg_surface_get_toplevel(xdg_surface);
    xdg_toplevel_add_listener(toplevel, &toplevel_listener, NULL);
    xdg_toplevel_set_title(toplevel, "solid_window");
    /* The desktop role keeps the window under all others, undecorated, and
     * out of the way of the focus a new window takes. */
    struct org_kde_plasma_surface* role = org_kde_plasma_shell_get_surface(plasma_shell, surface);
    org_kde_plasma_surface_set_role(role, ORG_KDE_PLASMA_SURFACE_ROLE_DESKTOP);
    org_kde_plasma_surface_set_position(role, 0, 0);
    /* A commit without a buffer asks for the first configure; xdg-shell forbids attaching a buffer
       before that. */
    wl_surface_commit(surface);
    while (!configured)
        if (wl_display_dispatch(display) < 0)
            return 1;
    /* The paint has only been queued so far. The roundtrip returns after the compositor has
       handled it, which is what "shown" promises the reader. */
    wl_display_roundtrip(display);
    printf("shown\n");
    /* Into a pipe, standard output is block-buffered, and the waiting reader would see nothing
       without the flush. */
    fflush(stdout);

    struct pollfd watched[2] = {{wl_display_get_fd(display), POLLIN, 0}, {0, POLLIN, 0}};
    char line[64];
    for (;;) {
        /* Handlers may have queued requests, such as a pong or a buffer's destruction; they must
           be sent before poll() sleeps without a time limit. */
        wl_display_flush(display);
        if (poll(watched, 2, -1) < 0)
            return 1;
        if (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            if (wl_display_dispatch(display) < 0)
                return 1;
        }
        if (watched[1].revents & (POLLIN | POLLHUP)) {
            /* End of input is the normal way to stop, with exit code 0. */
            if (!fgets(line, sizeof line, stdin))
                return 0;
            /* A line that does not start with a hexadecimal number leaves the colour alone and
               gets no answer. */
            if (sscanf(line, "%x", &color) == 1) {
                paint();
                wl_display_roundtrip(display);
                printf("shown\n");
                fflush(stdout);
            }
        }
    }
}
