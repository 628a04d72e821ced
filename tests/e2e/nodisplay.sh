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

# A DISPLAY with a line break and an escape sequence in it: still one line,
# with neither reaching the terminal.
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=$':98\e]0;x\a\n7' "$1" >"$log" 2>&1
status=$?
od -c "$log" | head -n 3
[ "$status" -eq 1 ] && [ "$(wc -l <"$log")" -eq 1 ] && ! LC_ALL=C grep -q '[[:cntrl:]]' "$log" &&
    grep -q 'display ":98?\]0;x??7"' "$log" || {
    echo "FAIL: a DISPLAY with control characters gave status $status, expected one line with them escaped" >&2
    exit 1
}
echo "ok: control characters of DISPLAY escaped, one line"

# A Qt platform that is not installed, named in the environment or on the
# command line: one line and status 2 for the window and the commands alike,
# instead of Qt's abort.
# bogus_platform <what> [NAME=value...] <program> [arguments...]
bogus_platform() {
    local what=$1
    shift
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:987 "$@" >"$log" 2>&1
    local status=$?
    cat "$log"
    [ "$status" -eq 2 ] && [ "$(wc -l <"$log")" -eq 1 ] && grep -q 'no Qt platform plugin for "bogus"' "$log" || {
        echo "FAIL: $what: status $status, expected one line and status 2" >&2
        exit 1
    }
    echo "ok: $what: one line, status 2"
}
bogus_platform "QT_QPA_PLATFORM=bogus" QT_QPA_PLATFORM=bogus "$1"
bogus_platform "QT_QPA_PLATFORM=bogus --pick" QT_QPA_PLATFORM=bogus "$1" --pick
bogus_platform "-platform bogus" "$1" -platform bogus
