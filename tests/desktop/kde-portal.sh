#!/usr/bin/env bash
# Picking through the real desktop portal of KDE Plasma: a headless KWin
# with xdg-desktop-portal and xdg-desktop-portal-kde, on buses and folders of
# its own, and Tintora in it on native Wayland and through XWayland (see
# kde_portal_check.py beside this script). The input goes through KWin's
# fake input protocol and the colours picked come from a window of one colour
# under all others: two small Wayland clients built here at each run
# (fake_input.c, solid_window.c).
#
#   tests/desktop/kde-portal.sh <tintora binary>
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
protocols=/usr/share/plasma-wayland-protocols
xdg_shell=/usr/share/wayland-protocols/stable/xdg-shell/xdg-shell.xml
need kwin-wayland /usr/bin/kwin_wayland
need xdg-desktop-portal /usr/libexec/xdg-desktop-portal
need xdg-desktop-portal-kde /usr/lib/x86_64-linux-gnu/libexec/xdg-desktop-portal-kde
# The KDE backend is a Qt 5 program, Tintora a Qt 6 one: each needs its
# Wayland plugin.
need qtwayland5 /usr/lib/x86_64-linux-gnu/qt5/plugins/platforms/libqwayland-generic.so
need qt6-wayland /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so
# KWin's picker needs OpenGL, which llvmpipe gives with no graphics card.
need libgl1-mesa-dri "$(library swrast_dri.so)"
need dbus-daemon dbus-daemon dbus-run-session
need xwayland Xwayland
need python3-gi /usr/lib/python3/dist-packages/gi
need gir1.2-gdkpixbuf-2.0 "$(library GdkPixbuf-2.0.typelib)"
need xdotool xdotool
need x11-utils xwininfo
need xclip xclip
need gcc gcc
need libwayland-dev wayland-scanner /usr/include/wayland-client.h
need plasma-wayland-protocols "$protocols/fake-input.xml" "$protocols/plasma-shell.xml"
need wayland-protocols "$xdg_shell"
if [ ${#missing[@]} -gt 0 ]; then
    echo "skipped: the KDE desktop is missing; install the packages ${missing[*]}"
    exit 77
fi

work=$(mktemp -d)
chmod 755 "$work"
mkdir -p "$work/home" "$work/config" "$work/runtime" "$work/build"
chmod 700 "$work/runtime"
cleanup() {
    # Whatever is left (KWin, Xwayland, the portals, the helpers, the
    # program) is in the process group of the session started below.
    [ -n "${session_pid:-}" ] && kill -- -"$session_pid" 2>/dev/null || true
    [ -n "${system_bus_pid:-}" ] && kill "$system_bus_pid" 2>/dev/null || true
    sleep 0.5
    [ -n "${session_pid:-}" ] && kill -9 -- -"$session_pid" 2>/dev/null || true
    # The document portal mounts a FUSE folder in the runtime folder.
    fusermount3 -u -z "$work/runtime/doc" 2>/dev/null || true
    [ -n "${TINTORA_KEEP_CHECK_FILES:-}" ] && echo "the check's files are kept in $work" || rm -rf "$work"
}
trap cleanup EXIT

# The helpers, from the protocols' own descriptions of this system.
build() { # build <program> <protocol name:file>...
    local pair sources=()
    for pair in "${@:2}"; do
        wayland-scanner client-header "${pair#*:}" "$work/build/${pair%%:*}-client-protocol.h"
        wayland-scanner private-code "${pair#*:}" "$work/build/${pair%%:*}-protocol.c"
        sources+=("$work/build/${pair%%:*}-protocol.c")
    done
    gcc -std=gnu11 -O1 -Wall -I"$work/build" -o "$work/$1" "$here/$1.c" "${sources[@]}" -lwayland-client
}
build fake_input "fake-input:$protocols/fake-input.xml"
build solid_window "plasma-shell:$protocols/plasma-shell.xml" "xdg-shell:$xdg_shell"

env_for_session=(
    HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
    XDG_CURRENT_DESKTOP=KDE XDG_SESSION_TYPE=wayland LANG=C.UTF-8
    PATH="$PATH" PYTHONDONTWRITEBYTECODE=1
)

# Nothing of the check should reach the system bus of the host; a private
# one with nothing on it stands in.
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
    dbus-run-session -- /usr/bin/python3 "$here/kde_portal_check.py" "$program" "$work" \
    2>"$work/session.log" &
session_pid=$!
wait "$session_pid" || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- what the session's programs said:" >&2
    tail -n 30 "$work/session.log" >&2 || true
    echo "--- KWin's and the portals' log:" >&2
    tail -n 30 "$work/kde.log" >&2 || true
    for log in "$work"/*/program.log; do
        [ -e "$log" ] || continue
        echo "--- $log:" >&2
        grep -v '^\[' "$log" | tail -n 20 >&2 || true
    done
    [ "$status" -eq 124 ] && echo "FAIL: the check did not end within 300 s" >&2
    exit 1
fi
echo "all picks through KDE's portal right, in $((SECONDS - started)) s"
