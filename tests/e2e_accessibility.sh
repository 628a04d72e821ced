#!/usr/bin/env bash
# The real program as a screen reader meets it: a private X server and D-Bus
# session with the accessibility bus, the screen-reader flag set before the
# program starts, openbox managing the windows, and a small AT-SPI client
# (support/screenreader.py) that tabs through every control and reads what
# Orca would say, then opens every window and dialog by keyboard and asks
# each of their texts every query a screen reader makes, each bounded.
set -euo pipefail
source "$(dirname "$0")/support/xsession.sh"
here=$(cd "$(dirname "$0")" && pwd)

python=/usr/bin/python3
[ -x "$python" ] || python=python3
for tool in dbus-launch dbus-send openbox xprop; do
    command -v "$tool" >/dev/null || skip "$tool is missing (packages dbus-x11, openbox, x11-utils)"
done
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || skip "at-spi-bus-launcher is missing (package at-spi2-core)"
"$python" -c 'import pyatspi' 2>/dev/null ||
    skip "pyatspi is missing (packages python3-pyatspi, gir1.2-atspi-2.0)"

session_cleanup() {
    [ -n "${program_pid:-}" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "${DBUS_SESSION_BUS_PID:-}" ] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
    cleanup
}
trap session_cleanup EXIT

# bounded <seconds> <command...>: retries the command until it succeeds, for
# at most that long.
bounded() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

start_xserver

# Nothing of the developer's own desktop is touched: the settings the
# accessibility services write stay in memory, their files in the work dir.
# The program's history and saved colours, which the walk changes, too.
export GSETTINGS_BACKEND=memory XDG_RUNTIME_DIR="$workdir" XDG_CONFIG_HOME="$workdir/config"
export XDG_DATA_HOME="$workdir/data" XDG_STATE_HOME="$workdir/state"
unset AT_SPI_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON
eval "$(dbus-launch --sh-syntax)"

"$launcher" --launch-immediately >"$workdir/launcher.log" 2>&1 &
has_a11y_bus() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q 'boolean true'
}
bounded 10 has_a11y_bus || fail "the accessibility bus did not start"
# What a desktop does when the user turns the screen reader on.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status \
    string:ScreenReaderEnabled variant:boolean:true >/dev/null ||
    fail "could not set the screen-reader flag"

openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
wm_pid=$!
wm_running() { xprop -root -notype _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
bounded 10 wm_running || { cat "$workdir/openbox.log" >&2; fail "openbox did not start"; }

# The export dialog opens in the working directory: an empty one, so that
# its file list is the same wherever the check runs.
program=$(realpath "$1")
mkdir "$workdir/files"
(cd "$workdir/files" && exec "$program") >"$workdir/program.log" 2>&1 &
program_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tintora$' | head -n 1) ||
    fail "the Tintora window never appeared"
timeout 10 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true

timeout 240 "$python" "$here/support/screenreader.py" "$workdir/files" ||
    { cat "$workdir/program.log" >&2; fail "the screen reader's walk failed"; }
kill "$program_pid" 2>/dev/null || true
wait "$program_pid" 2>/dev/null || true

# tintora --pick, as a desktop's shortcut starts it: the picker alone.
"$1" --pick >"$workdir/pick.out" 2>"$workdir/program.log" &
program_pid=$!
timeout 60 "$python" "$here/support/screenreader.py" --pick ||
    { cat "$workdir/program.log" >&2; fail "the screen reader did not hear tintora --pick"; }
wait "$program_pid" || fail "tintora --pick ended with status $? after a pick"
grep -q '^#' "$workdir/pick.out" || fail "tintora --pick printed '$(cat "$workdir/pick.out")'"
