#!/usr/bin/env bash
# Started outside a graphical session, the program says so in one line and
# ends with status 1, instead of Qt's abort and a core dump.
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" >"$log" 2>&1
status=$?
cat "$log"
[ "$status" -eq 1 ] || {
    echo "FAIL: exit status $status, expected 1" >&2
    exit 1
}
[ "$(wc -l <"$log")" -eq 1 ] && grep -q 'needs a graphical session' "$log" || {
    echo "FAIL: expected one line about the graphical session" >&2
    exit 1
}
echo "ok: one line, status 1"

# A DISPLAY that names no X server: the same, with the display named.
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:987 "$1" >"$log" 2>&1
status=$?
cat "$log"
[ "$status" -eq 1 ] && [ "$(wc -l <"$log")" -eq 1 ] && grep -q 'cannot open the X11 display ":987"' "$log" || {
    echo "FAIL: an unreachable display gave status $status, expected one line and status 1" >&2
    exit 1
}
echo "ok: unreachable display, one line, status 1"
