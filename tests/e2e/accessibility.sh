#!/usr/bin/env bash
# The real program as a screen reader meets it: a private X server and D-Bus
# session with the accessibility bus, the screen-reader flag set before the
# program starts, openbox managing the windows, and a small AT-SPI client
# (support/screenreader.py) that tabs through every control and reads what
# Orca would say, then opens every window and dialog by keyboard and asks
# each of their texts every query a screen reader makes, each bounded.
set -euo pipefail
source "$(dirname "$0")/../support/xsession.sh"
source "$(dirname "$0")/../support/a11ysession.sh"
here=$(cd "$(dirname "$0")" && pwd)
require_a11y_tools

session_cleanup() {
    stop_a11y_session "${program_pid:-}"
    cleanup
}
trap session_cleanup EXIT

start_xserver

# Nothing of the developer's own desktop is touched: the settings the
# accessibility services write stay in memory, their files in the work dir.
# The program's history and saved colours, which the walk changes, too.
export GSETTINGS_BACKEND=memory XDG_RUNTIME_DIR="$workdir" XDG_CONFIG_HOME="$workdir/config"
export XDG_DATA_HOME="$workdir/data" XDG_STATE_HOME="$workdir/state"
start_a11y_session

# The export dialog opens in the working directory: an empty one, so that
# its file list is the same wherever the check runs.
program=$(realpath "$1")
mkdir "$workdir/files"
(cd "$workdir/files" && exec "$program") >"$workdir/program.log" 2>&1 &
program_pid=$!
await_main_window
timeout 10 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true

timeout 240 "$python" "$here/../support/screenreader.py" "$workdir/files" ||
    { cat "$workdir/program.log" >&2; fail "the screen reader's walk failed"; }
kill "$program_pid" 2>/dev/null || true
wait "$program_pid" 2>/dev/null || true

# tintora --pick, as a desktop's shortcut starts it: the picker alone.
"$1" --pick >"$workdir/pick.out" 2>"$workdir/program.log" &
program_pid=$!
timeout 60 "$python" "$here/../support/screenreader.py" --pick ||
    { cat "$workdir/program.log" >&2; fail "the screen reader did not hear tintora --pick"; }
wait "$program_pid" || fail "tintora --pick ended with status $? after a pick"
grep -q '^#' "$workdir/pick.out" || fail "tintora --pick printed '$(cat "$workdir/pick.out")'"
