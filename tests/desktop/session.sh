# Shared by the checks that pick through a real desktop's portal
# (<desktop>-portal.sh). Source it with the program's path as $1; then list
# what the desktop needs with `need`, call `skip_if_missing`, make the work
# folder with `make_work`, and run the desktop's Python check with
# `run_session`.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
program=$(realpath "${1:?usage: $0 <tintora binary>}")

missing=()
# need <package> <file or command>...: notes the package as missing where
# one of them is not there.
need() {
    local what
    for what in "${@:2}"; do
        if [[ $what == /* ]]; then [ -e "$what" ]; else command -v "$what" >/dev/null; fi ||
            { missing+=("$1"); return 0; }
    done
}
# system_file <path end>: where a file of the system whose path ends so is
# (the multiarch folder differs from machine to machine), if anywhere.
system_file() {
    find /usr/lib -path "*/$1" -print -quit 2>/dev/null | grep . || echo "/nonexistent/$1"
}
# What every desktop's check needs besides the desktop itself.
need_common() {
    need xdg-desktop-portal /usr/libexec/xdg-desktop-portal
    need dbus-daemon dbus-daemon dbus-run-session
    need xwayland Xwayland
    need qt6-wayland "$(system_file qt6/plugins/platforms/libqwayland-generic.so)"
    need python3-gi /usr/lib/python3/dist-packages/gi
    need gir1.2-gdkpixbuf-2.0 "$(system_file GdkPixbuf-2.0.typelib)"
    need xdotool xdotool
    need x11-utils xwininfo
    need xclip xclip
}
# skip_if_missing <desktop>: exits 77, naming the packages, where any is.
skip_if_missing() {
    if [ ${#missing[@]} -gt 0 ]; then
        echo "skipped: the $1 desktop is missing; install the packages ${missing[*]}"
        exit 77
    fi
}

# make_work: a work folder with the session's own HOME, configuration and
# runtime folder, removed at exit with whatever still runs in the session
# (set TINTORA_KEEP_CHECK_FILES to keep it for a look).
make_work() {
    # Xwayland puts its socket there; an X server made it wherever one ran
    # before.
    [ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix 2>/dev/null || true
    work=$(mktemp -d)
    chmod 755 "$work"
    mkdir -p "$work/home" "$work/config" "$work/runtime"
    chmod 700 "$work/runtime"
    trap cleanup EXIT
}
cleanup() {
    # Whatever is left (the compositor, the portals, Xwayland, the program)
    # is in the process group of the session.
    [ -n "${session_pid:-}" ] && kill -- -"$session_pid" 2>/dev/null || true
    [ -n "${system_bus_pid:-}" ] && kill "$system_bus_pid" 2>/dev/null || true
    sleep 0.5
    [ -n "${session_pid:-}" ] && kill -9 -- -"$session_pid" 2>/dev/null || true
    # The document portal mounts a FUSE folder in the runtime folder.
    fusermount3 -u -z "$work/runtime/doc" 2>/dev/null || true
    if [ -n "${TINTORA_KEEP_CHECK_FILES:-}" ]; then
        echo "the check's files are kept in $work"
    else
        rm -rf "$work"
    fi
}

# run_session <desktop> <check.py> <log>...: runs the Python check in a
# session bus of its own, with nothing of this environment but PATH, and
# with a private system bus (the desktops want one; nothing of the check may
# reach the host's). Where it fails, shows the ends of the logs named (in
# the work folder) and of the program's.
run_session() {
    local desktop=$1 check=$2
    shift 2
    dbus-daemon --config-file=/usr/share/dbus-1/session.conf --nofork \
        --address="unix:path=$work/runtime/system_bus" --print-address=3 \
        3>"$work/system_bus" 2>/dev/null &
    system_bus_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/system_bus" ] && break
        sleep 0.05
    done
    [ -s "$work/system_bus" ] || { echo "FAIL: the private system bus did not start" >&2; exit 1; }

    local started=$SECONDS status=0
    setsid env -i HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
        XDG_RUNTIME_DIR="$work/runtime" XDG_CURRENT_DESKTOP="$desktop" \
        XDG_SESSION_TYPE=wayland LANG=C.UTF-8 PATH="$PATH" PYTHONDONTWRITEBYTECODE=1 \
        DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/runtime/system_bus" \
        timeout --kill-after=10 300 \
        dbus-run-session -- /usr/bin/python3 "$here/$check" "$program" "$work" \
        2>"$work/session.log" &
    session_pid=$!
    wait "$session_pid" || status=$?
    if [ "$status" -ne 0 ]; then
        local log
        for log in session.log "$@"; do
            echo "--- $log:" >&2
            tail -n 30 "$work/$log" >&2 || true
        done
        for log in "$work"/*/program.log; do
            [ -e "$log" ] || continue
            echo "--- $log:" >&2
            # Without the lines of Wayland's own log.
            grep -v '^\[' "$log" | tail -n 20 >&2 || true
        done
        [ "$status" -eq 124 ] && echo "FAIL: the check did not end within 300 s" >&2
        exit 1
    fi
    echo "all picks through $desktop's portal right, in $((SECONDS - started)) s"
}
