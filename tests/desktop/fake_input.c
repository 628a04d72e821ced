/* Input for KWin with nobody at the keyboard, through its fake input
 * protocol (org_kde_kwin_fake_input), which KWin offers to any client when it
 * runs with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1.
 *
 * One connection for a whole check: it reads commands from standard input,
 * one a line, and answers "done" on standard output once KWin has them (and
 * once at the start, when it is ready):
 *
 *     click X Y     move the pointer to X,Y in the screen and left-click
 *     move X Y      only move
 *     key CODE      press and release a key, by its Linux evdev code
 */
#include <linux/input-event-codes.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

#include "fake-input-client-protocol.h"

static struct org_kde_kwin_fake_input* input;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
    (void)data;
    /* keyboard_key came in version 4. */
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        input = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4);
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data, (void)registry, (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

/* Press and release in one go can be merged or dropped on the way to the
 * client; a pause as short as a person's keeps them apart. */
static void pause_ms(long ms) {
    struct timespec pause = {0, ms * 1000000L};
    nanosleep(&pause, NULL);
}

int main(void) {
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "fake_input: no Wayland display\n");
        return 2;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (!input) {
        fprintf(stderr, "fake_input: the compositor offers no fake input (version 4)\n");
        return 3;
    }
    org_kde_kwin_fake_input_authenticate(input, "tintora-check", "the portal check's input");
    wl_display_roundtrip(display);
    printf("done\n");
    fflush(stdout);

    char line[128];
    while (fgets(line, sizeof line, stdin)) {
        double x, y;
        unsigned code;
        if (sscanf(line, "click %lf %lf", &x, &y) == 2 ||
            sscanf(line, "move %lf %lf", &x, &y) == 2) {
            org_kde_kwin_fake_input_pointer_motion_absolute(input, wl_fixed_from_double(x),
                                                            wl_fixed_from_double(y));
            wl_display_roundtrip(display);
            if (line[0] == 'c') {
                pause_ms(50);
                org_kde_kwin_fake_input_button(input, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
                wl_display_roundtrip(display);
                pause_ms(50);
                org_kde_kwin_fake_input_button(input, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
            }
        } else if (sscanf(line, "key %u", &code) == 1) {
            org_kde_kwin_fake_input_keyboard_key(input, code, WL_KEYBOARD_KEY_STATE_PRESSED);
            wl_display_roundtrip(display);
            pause_ms(30);
            org_kde_kwin_fake_input_keyboard_key(input, code, WL_KEYBOARD_KEY_STATE_RELEASED);
        } else {
            fprintf(stderr, "fake_input: not a command: %s", line);
            return 4;
        }
        if (wl_display_roundtrip(display) < 0) {
            fprintf(stderr, "fake_input: the compositor went away\n");
            return 5;
        }
        printf("done\n");
        fflush(stdout);
    }
    wl_display_disconnect(display);
    return 0;
}
