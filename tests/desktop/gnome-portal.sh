#!/usr/bin/env bash
# Picking through the real desktop portal of GNOME: a headless GNOME Shell
# with xdg-desktop-portal and xdg-desktop-portal-gnome, on buses and folders
# of its own, and Tintora in it on native Wayland and through XWayland (see
# gnome_portal_check.py beside this script).
#
#   tests/desktop/gnome-portal.sh <tintora binary>
#
# Exits 0 when every pick came out right, 1 when one did not, and 77 (with
# the packages to install) when the desktop is missing here.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:?usage: $0 <tintora binary>}")

missing=()
need() { # need <package> <file or command>...
    local what
    for what in "${@:2}"; do
        if [[ $what == /* ]]; then [ -e "$what" ]; else command -v "$what" >/dev/null; fi ||
            { missing+=("$1"); return 0; }
    done
}
# library <file name>: where a shared object of the system is, if anywhere.
library() {
    find /usr/lib -name "$1" -print -quit 2>/dev/null | grep . || echo "/nonexistent/$1"
}
need gnome-shell gnome-shell
need xdg-desktop-portal /usr/libexec/xdg-desktop-portal
need xdg-desktop-portal-gnome /usr/libexec/xdg-desktop-portal-gnome
need dbus-daemon dbus-daemon dbus-run-session
# The shell and this check share the background settings through dconf.
need dconf-gsettings-backend "$(library libdconfsettings.so)"
need xwayland Xwayland
need qt6-wayland "$(library libqwayland-generic.so)"
need python3-gi /usr/lib/python3/dist-packages/gi
need gir1.2-gdkpixbuf-2.0 "$(library GdkPixbuf-2.0.typelib)"
need xdotool xdotool
need x11-utils xwininfo
need xclip xclip
if [ ${#missing[@]} -gt 0 ]; then
    echo "skipped: the GNOME desktop is missing; install the packages ${missing[*]}"
    exit 77
fi

# Xwayland puts its socket there; an X server made it wherever one ran before.
[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix 2>/dev/null || true

work=$(mktemp -d)
chmod 755 "$work"
mkdir -p "$work/home" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
cleanup() {
    # Whatever is left (the shell, the portals, Xwayland, the program) is in
    # the process group of the session started below.
    [ -n "${session_pid:-}" ] && kill -- -"$session_pid" 2>/dev/null || true
    [ -n "${system_bus_pid:-}" ] && kill "$system_bus_pid" 2>/dev/null || true
    sleep 0.5
    [ -n "${session_pid:-}" ] && kill -9 -- -"$session_pid" 2>/dev/null || true
    # The document portal mounts a FUSE folder in the runtime folder.
    fusermount3 -u -z "$work/runtime/doc" 2>/dev/null || true
    [ -n "${TINTORA_KEEP_CHECK_FILES:-}" ] && echo "the check's files are kept in $work" || rm -rf "$work"
}
trap cleanup EXIT

env_for_session=(
    HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
    XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland LANG=C.UTF-8
    PATH="$PATH" PYTHONDONTWRITEBYTECODE=1
)

# GNOME Shell wants a system bus; a private one with nothing on it does.
dbus-daemon --config-file=/usr/share/dbus-1/session.conf --nofork \
    --address="unix:path=$work/runtime/system_bus" --print-address=3 3>"$work/system_bus" 2>/dev/null &
system_bus_pid=$!
for _ in $(seq 100); do
    [ -s "$work/system_bus" ] && break
    sleep 0.05
done
[ -s "$work/system_bus" ] || { echo "FAIL: the private system bus did not start" >&2; exit 1; }

started=$SECONDS
status=0
setsid env -i "${env_for_session[@]}" DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/runtime/system_bus" \
    timeout --kill-after=10 300 \
    dbus-run-session -- /usr/bin/python3 "$here/gnome_portal_check.py" "$program" "$work" \
    2>"$work/session.log" &
session_pid=$!
wait "$session_pid" || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- what the session's programs said:" >&2
    tail -n 30 "$work/session.log" >&2 || true
    echo "--- the shell's log:" >&2
    tail -n 30 "$work/shell.log" >&2 || true
    for log in "$work"/*/program.log; do
        [ -e "$log" ] || continue
        echo "--- $log:" >&2
        grep -v '^\[' "$log" | tail -n 20 >&2 || true
    done
    [ "$status" -eq 124 ] && echo "FAIL: the check did not end within 300 s" >&2
    exit 1
fi
echo "all picks through GNOME's portal right, in $((SECONDS - started)) s"
