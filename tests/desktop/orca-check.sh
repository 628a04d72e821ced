#!/usr/bin/env bash
# The real screen reader against the real program, headless: a private X
# server, D-Bus session bus and accessibility bus, openbox, Orca with its
# speech factories off (it still writes each utterance to its debug file),
# and Tintora in it. orca_check.py drives the program by keys and checks
# what Orca said at each step against orca-utterances.txt.
#
#   tests/desktop/orca-check.sh <tintora binary>
#
# Exits 0 when every step was spoken as the table says, 1 when one was not,
# and 77 (with the packages to install) when something is missing here.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:?usage: $0 <tintora binary>}")
source "$here/../support/xsession.sh"

python=/usr/bin/python3
[ -x "$python" ] || python=python3
for tool in orca:orca dbus-launch:dbus-x11 dbus-send:dbus openbox:openbox xprop:x11-utils; do
    command -v "${tool%%:*}" >/dev/null || skip "${tool%%:*} is missing (package ${tool#*:})"
done
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || skip "at-spi-bus-launcher is missing (package at-spi2-core)"
"$python" -c 'import pyatspi' 2>/dev/null ||
    skip "pyatspi is missing (packages python3-pyatspi, gir1.2-atspi-2.0)"

session_cleanup() {
    for pid in "${program_pid:-}" "${orca_pid:-}" "${wm_pid:-}" "${DBUS_SESSION_BUS_PID:-}"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
    # The log tells what Orca heard when a step failed.
    if [ "${keep_log:-}" = 1 ] && [ -f "$workdir/orca.log" ]; then
        cp "$workdir/orca.log" "${ORCA_CHECK_LOG:-/tmp/orca-check.log}" 2>/dev/null || true
    fi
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

# Everything Orca and the program keep (settings, history, saved colours)
# lives in the work folder: the developer's own desktop is not touched.
export HOME="$workdir/home" XDG_RUNTIME_DIR="$workdir/runtime"
export XDG_CONFIG_HOME="$workdir/config" XDG_DATA_HOME="$workdir/data"
export XDG_STATE_HOME="$workdir/state" XDG_CACHE_HOME="$workdir/cache"
export GSETTINGS_BACKEND=memory LC_ALL=C.UTF-8 LANG=C.UTF-8
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME/orca" "$workdir/files"
chmod 700 "$XDG_RUNTIME_DIR"
unset AT_SPI_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON SPEECHD_ADDRESS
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

# No speech server and no braille display: Orca speaks into its debug
# file only, one line at a time, so that the driver reads each utterance as
# it comes.
cat >"$XDG_DATA_HOME/orca/orca-customizations.py" <<'EOF'
import orca.debug
import orca.settings

orca.settings.speechServerFactory = None
orca.settings.speechFactoryModules = []
orca.settings.enableBraille = False
orca.settings.enableBrailleMonitor = False
# The keys' names would come between a key and what it did.
orca.settings.enableKeyEcho = False
if orca.debug.debugFile is not None:
    orca.debug.debugFile.reconfigure(line_buffering=True)
EOF

orca --replace --debug-file "$workdir/orca.log" >"$workdir/orca.out" 2>&1 &
orca_pid=$!
orca_ready() { grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$workdir/orca.log"; }
bounded 60 orca_ready || {
    tail -n 40 "$workdir/orca.out" "$workdir/orca.log" >&2
    fail "Orca did not start"
}

(cd "$workdir/files" && exec "$program") >"$workdir/program.log" 2>&1 &
program_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tintora$' | head -n 1) ||
    fail "the Tintora window never appeared"
timeout 10 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true

status=0
# ORCA_CHECK_RECORD=1 prints what Orca says at each step instead of checking
# it: the way to update the table when the wording changes.
timeout 240 "$python" "$here/orca_check.py" "$workdir/orca.log" "$here/orca-utterances.txt" \
    ${ORCA_CHECK_RECORD:+--record} || status=$?
if [ "$status" -ne 0 ]; then
    keep_log=1
    cat "$workdir/program.log" >&2
    kill -0 "$orca_pid" 2>/dev/null || { tail -n 40 "$workdir/orca.out" >&2; echo "Orca ended" >&2; }
    fail "Orca did not say what the table says (its whole log: ${ORCA_CHECK_LOG:-/tmp/orca-check.log})"
fi
