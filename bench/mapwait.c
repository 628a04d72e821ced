/* mapwait: start a program and time it until the X server maps its window.
 *
 *   mapwait [--timeout-ms N] [--settle-ms N] [--override-redirect] -- PROGRAM [ARGS...]
 *   mapwait --ping
 *
 * Prints "<milliseconds> <peak RSS in KiB>" on one line: the time from just
 * before fork() to the MapNotify of the program's top-level window, and the
 * ru_maxrss that wait4() reports once the program has been killed.
 * --settle-ms (default 500) lets the program paint its first frame before it
 * is killed, so that the peak RSS is that of a shown window.
 * --ping only checks that the server on $DISPLAY answers. The program's
 * standard output goes to standard error.
 *
 * With no window manager running, a top-level window is a child of the root
 * and MapNotify reaches whoever selected SubstructureNotify on the root;
 * selecting it before the fork means no map can be missed. The event is taken
 * for the program's own when the window carries its _NET_WM_PID, which Qt
 * sets before mapping; override-redirect windows (menus, tooltips) are not
 * top-level windows and are ignored, unless --override-redirect asks for the
 * program's first window of any kind (a full-screen window that bypasses the
 * window manager, such as the screen picker's).
 *
 * Exit status: 0 measured, 2 usage or X error, 3 the program exited before
 * mapping a window, 4 the program did not map a window within the timeout.
 */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

static xcb_atom_t intern_atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), NULL);
    xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return atom;
}

/* The _NET_WM_PID of a window, or -1 when it has none. */
static long window_pid(xcb_connection_t* c, xcb_window_t window, xcb_atom_t net_wm_pid) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, net_wm_pid, XCB_ATOM_CARDINAL, 0, 1), NULL);
    long pid = -1;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 4)
        pid = (long)*(uint32_t*)xcb_get_property_value(reply);
    free(reply);
    return pid;
}

static void usage(void) {
    fprintf(stderr, "usage: mapwait [--timeout-ms N] [--settle-ms N] [--override-redirect] -- "
                    "PROGRAM [ARGS...]\n"
                    "       mapwait --ping\n");
    exit(2);
}

static long parse_ms(const char* text) {
    char* end = NULL;
    long value = strtol(text, &end, 10);
    if (!end || *end != '\0' || value < 0)
        usage();
    return value;
}

static int kill_and_reap(pid_t pid, struct rusage* usage_out) {
    int status = 0;
    kill(pid, SIGKILL);
    while (wait4(pid, &status, 0, usage_out) < 0 && errno == EINTR) {
    }
    return status;
}

int main(int argc, char** argv) {
    long timeout_ms = 10000;
    long settle_ms = 500;
    int ping = 0;
    int override_redirect = 0;
    int i = 1;
    for (; i < argc; ++i) {
        if (strcmp(argv[i], "--timeout-ms") == 0 && i + 1 < argc)
            timeout_ms = parse_ms(argv[++i]);
        else if (strcmp(argv[i], "--settle-ms") == 0 && i + 1 < argc)
            settle_ms = parse_ms(argv[++i]);
        else if (strcmp(argv[i], "--ping") == 0)
            ping = 1;
        else if (strcmp(argv[i], "--override-redirect") == 0)
            override_redirect = 1;
        else if (strcmp(argv[i], "--") == 0) {
            ++i;
            break;
        } else
            usage();
    }
    if (!ping && i >= argc)
        usage();

    int screen_number = 0;
    xcb_connection_t* c = xcb_connect(NULL, &screen_number);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "mapwait: cannot connect to the X server on DISPLAY=%s\n",
                getenv("DISPLAY") ? getenv("DISPLAY") : "(unset)");
        return 2;
    }
    if (ping) {
        xcb_disconnect(c);
        return 0;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int s = 0; s < screen_number; ++s)
        xcb_screen_next(&screens);
    xcb_window_t root = screens.data->root;
    xcb_atom_t net_wm_pid = intern_atom(c, "_NET_WM_PID");

    uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_generic_error_t* error = xcb_request_check(
        c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask));
    if (error) {
        fprintf(stderr, "mapwait: cannot select SubstructureNotify on the root window\n");
        return 2;
    }
    int fd = xcb_get_file_descriptor(c);
    fcntl(fd, F_SETFD, FD_CLOEXEC);

    double start = now_ms();
    pid_t pid = fork();
    if (pid < 0) {
        perror("mapwait: fork");
        return 2;
    }
    if (pid == 0) {
        /* Our one line on stdout must stay alone there. */
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(argv[i], argv + i);
        fprintf(stderr, "mapwait: cannot run %s: %s\n", argv[i], strerror(errno));
        _exit(127);
    }

    double deadline = start + (double)timeout_ms;
    double mapped = -1;
    while (mapped < 0) {
        xcb_generic_event_t* event;
        while (mapped < 0 && (event = xcb_poll_for_event(c)) != NULL) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                double at = now_ms();
                xcb_map_notify_event_t* map = (xcb_map_notify_event_t*)event;
                if (map->event == root && (override_redirect || !map->override_redirect) &&
                    window_pid(c, map->window, net_wm_pid) == (long)pid)
                    mapped = at;
            }
            free(event);
        }
        if (mapped >= 0)
            break;
        if (xcb_connection_has_error(c)) {
            fprintf(stderr, "mapwait: lost the connection to the X server\n");
            kill_and_reap(pid, NULL);
            return 2;
        }
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            if (WIFEXITED(status))
                fprintf(stderr, "mapwait: %s exited with status %d before mapping a window\n",
                        argv[i], WEXITSTATUS(status));
            else
                fprintf(stderr, "mapwait: %s died of signal %d before mapping a window\n", argv[i],
                        WTERMSIG(status));
            return 3;
        }
        double left = deadline - now_ms();
        if (left <= 0) {
            fprintf(stderr, "mapwait: %s mapped no window within %ld ms\n", argv[i], timeout_ms);
            kill_and_reap(pid, NULL);
            return 4;
        }
        /* An event wakes poll() at once; the slice only bounds how late an
           early exit of the program is noticed. */
        struct pollfd pfd = {.fd = fd, .events = POLLIN};
        poll(&pfd, 1, left < 50 ? (int)left + 1 : 50);
    }

    if (settle_ms > 0) {
        struct timespec pause = {.tv_sec = settle_ms / 1000,
                                 .tv_nsec = (settle_ms % 1000) * 1000000L};
        while (nanosleep(&pause, &pause) < 0 && errno == EINTR) {
        }
    }
    struct rusage usage_info;
    memset(&usage_info, 0, sizeof usage_info);
    kill_and_reap(pid, &usage_info);
    xcb_disconnect(c);
    printf("%.3f %ld\n", mapped - start, usage_info.ru_maxrss);
    return 0;
}
