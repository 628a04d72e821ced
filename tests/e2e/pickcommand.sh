#!/usr/bin/env bash
# `tintora --pick`, as a desktop's global shortcut runs it: the picker with
# no main window, the colour on standard output, a cancel with status 1, the
# clipboard kept by a windowless process until another program takes it, and
# --open for the main window with the colour.
source "$(dirname "$0")/../support/xsession.sh"
program=$1
start_xserver
# Remembered colours go here, never to the user's own.
export XDG_STATE_HOME=$workdir/state XDG_DATA_HOME=$workdir/data
source "$(dirname "$0")/../support/picking.sh"

xsetroot -solid '#3A5F8C'
# A single red pixel where nothing else is.
display -borderwidth 0 -geometry 1x1+503+301 -size 1x1 'xc:#FF0000' >/dev/null 2>&1 &
dot_pid=$!
keeper_pids() { pgrep -f -- "--keep-clipboard" || true; }
trap 'kill "$dot_pid" $(keeper_pids) 2>/dev/null || true; cleanup' EXIT
within 5000 eval '[ "$(pixels 503,301)" = "#FF0000" ]' || fail "the red pixel never showed"

# start_pick <arguments...>: tintora --pick in the background, its output and
# status in $workdir; returns once the picker shows.
start_pick() {
    rm -f "$workdir/status"
    xdotool mousemove --sync 200 200
    (
        set +e
        "$program" --pick "$@" >"$workdir/out" 2>"$workdir/err"
        echo $? >"$workdir/status"
    ) &
    within 10000 magnifier_shown "$DISPLAY" 200 200 || fail "the picker never showed"
}
# expect_end <status> <stdout> <what>
expect_end() {
    within 10000 test -s "$workdir/status" || fail "$3: tintora --pick did not end"
    local status out
    status=$(cat "$workdir/status")
    out=$(cat "$workdir/out")
    [ "$status" = "$1" ] && [ "$out" = "$2" ] ||
        fail "$3: status $status, stdout '$out' (expected $1, '$2'); stderr: $(cat "$workdir/err")"
    echo "ok: $3: status $1 ${2:+($2)}"
}

start_pick
xdotool mousemove --sync 503 301 click 1
expect_end 0 "#f00" "a click prints the pixel's code"
[ "$(sed -n 2p "$XDG_STATE_HOME/tintora/history.txt" 2>/dev/null)" = "#FF0000" ] ||
    fail "the colour picked is not first in the history"
echo "ok: the colour picked is remembered"

start_pick --to rgb
xdotool mousemove --sync 502 301 key Right Return
expect_end 0 "rgb(255 0 0)" "the keys, and --to"

start_pick
xdotool mousemove --sync 503 301 key Escape
expect_end 1 "" "Escape prints nothing"

# One picker at a time: a second shortcut press says so and ends.
start_pick
status=0
"$program" --pick >"$workdir/second.out" 2>"$workdir/second.err" || status=$?
[ "$status" = 2 ] && [ ! -s "$workdir/second.out" ] &&
    [ "$(wc -l <"$workdir/second.err")" = 1 ] && grep -q "under way" "$workdir/second.err" ||
    fail "a second --pick: status $status, stderr '$(cat "$workdir/second.err")'"
[ "$(picker_windows)" = 1 ] || fail "a second --pick showed a picker of its own"
echo "ok: a second --pick while one picks ends with status 2"
xdotool key Escape
expect_end 1 "" "the first pick, cancelled"

# The one-picker lock is where only the user writes: a lock another user
# planted in a shared folder (the runtime folder set to one, or none set and
# the temporary folder used) stops no pick. The planted locks name a live
# process, so that Qt cannot take them for stale.
shared=$workdir/shared
mkdir -m 1777 "$shared"
for planted in "$shared/tintora-pick.lock" "$shared/tintora-pick-${USER:-user}.lock"; do
    printf '1\ntintora\n%s\n' "$(hostname)" >"$planted"
    [ "$(id -u)" != 0 ] || chown nobody "$planted"
done
for runtime in "$shared" ""; do
    XDG_RUNTIME_DIR=$runtime TMPDIR=$shared start_pick
    xdotool key Escape
    expect_end 1 "" "a lock planted in a shared folder (XDG_RUNTIME_DIR='$runtime') stops nothing"
done

# --copy: the command ends, and the code stays on the clipboard until
# another program copies.
printf 'before' | xclip -selection clipboard
start_pick --copy
xdotool mousemove --sync 503 301 click 1
expect_end 0 "#f00" "--copy prints the code too"
[ "$(clipboard)" = "#f00" ] || fail "--copy: the clipboard holds '$(clipboard)'"
[ -n "$(keeper_pids)" ] || fail "--copy: no process keeps the clipboard"
sleep 0.5
[ "$(clipboard)" = "#f00" ] || fail "--copy: the clipboard lost the code"
echo "ok: --copy: the clipboard holds the code after the command has ended"
printf 'after' | xclip -selection clipboard
within 5000 eval '[ -z "$(keeper_pids)" ]' || fail "--copy: the keeper outlived the next copy"
[ "$(clipboard)" = "after" ] || fail "--copy: the next copy did not stand"
echo "ok: --copy: the keeper ends when another program copies"

# --open: the main window opens with the colour picked.
start_pick --open
xdotool mousemove --sync 503 301 click 1
await_main_window
sleep 0.3
[ "$(eventually "#FF0000" eval 'pixels $(main_window_points | cut -d" " -f1,2 | tr " " ",")')" = "#FF0000" ] ||
    fail "--open: the window's swatch does not show the colour picked"
[ ! -s "$workdir/out" ] || fail "--open printed '$(cat "$workdir/out")'"
echo "ok: --open shows the colour in the window"
click_client $exit_button
expect_end 0 "" "--open ends with its window"
