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
source "$here/../support/a11ysession.sh"
require_a11y_tools orca:orca

session_cleanup() {
    stop_a11y_session "${program_pid:-}" "${orca_pid:-}"
    # The log tells what Orca heard when a step failed.
    if [ "${keep_log:-}" = 1 ] && [ -f "$workdir/orca.log" ]; then
        cp "$workdir/orca.log" "${ORCA_CHECK_LOG:-/tmp/orca-check.log}" 2>/dev/null || true
    fi
    cleanup
}
trap session_cleanup EXIT

start_xserver

# Everything Orca and the program keep (settings, history, saved colours)
# lives in the work folder: the developer's own desktop is not touched.
export HOME="$workdir/home" XDG_RUNTIME_DIR="$workdir/runtime"
export XDG_CONFIG_HOME="$workdir/config" XDG_DATA_HOME="$workdir/data"
export XDG_STATE_HOME="$workdir/state" XDG_CACHE_HOME="$workdir/cache"
export GSETTINGS_BACKEND=memory LC_ALL=C.UTF-8 LANG=C.UTF-8
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME/orca" "$workdir/files"
chmod 700 "$XDG_RUNTIME_DIR"
unset SPEECHD_ADDRESS
start_a11y_session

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
within 60000 orca_ready || {
    tail -n 40 "$workdir/orca.out" "$workdir/orca.log" >&2
    fail "Orca did not start"
}

(cd "$workdir/files" && exec "$program") >"$workdir/program.log" 2>&1 &
program_pid=$!
await_main_window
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
