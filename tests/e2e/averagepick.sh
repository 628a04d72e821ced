#!/usr/bin/env bash
# The picker's sample square on the real screen: over a black and white
# checkerboard of single pixels, `tintora --pick --average N` prints the
# mean in linear light (#BCBCBC for a square of half white; the mean of the
# bytes would be #808080), the square is cut at the screen's corner, and a
# size chosen by key in one pick holds for the next run.
source "$(dirname "$0")/../support/xsession.sh"
program=$1
start_xserver
# The settings file of this check's own, which starts without a size.
export XDG_CONFIG_HOME=$workdir/config XDG_STATE_HOME=$workdir/state XDG_DATA_HOME=$workdir/data
source "$(dirname "$0")/../support/picking.sh"

xsetroot -solid '#3A5F8C'
# Black and white in turn, white where x + y is odd: one board in the
# middle of the screen, one in its top left corner.
display -borderwidth 0 -geometry 64x64+400+300 -size 64x64 pattern:gray50 >/dev/null 2>&1 &
board_pid=$!
display -borderwidth 0 -geometry 32x32+0+0 -size 32x32 pattern:gray50 >/dev/null 2>&1 &
corner_pid=$!
trap 'kill "$board_pid" "$corner_pid" 2>/dev/null || true; cleanup' EXIT
shows='#FFFFFF
#000000
#000000
#FFFFFF'
[ "$(eventually "$shows" pixels 432,333 432,332 0,0 1,0)" = "$shows" ] ||
    fail "the checkerboards never showed"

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
xdotool mousemove --sync 432 333 click 1
expect_end 0 "#fff" "one pixel, the size the settings start with"

# sRGB's formula for the share of white: 5 of 9, 13 of 25 and one half.
for case in "3 #c5c5c5" "5 #bfbfbf" "31 #bcbcbc"; do
    read -r size code <<<"$case"
    start_pick --average "$size"
    xdotool mousemove --sync 432 333 click 1
    expect_end 0 "$code" "--average $size over a white pixel"
done

# At the corner the 3x3 square keeps its 2x2 on the screen, two white and
# two black; shifted inwards it would hold four white and five black.
start_pick --average 3
point_at 0 0 click 1
expect_end 0 "#bcbcbc" "--average 3 at the screen's corner, cut to the screen"

# --average is for that pick alone; + in a pick holds for the next runs.
start_pick
xdotool mousemove --sync 432 333 click 1
expect_end 0 "#fff" "--average left the kept size alone"
start_pick
xdotool mousemove --sync 432 333 key plus Return
expect_end 0 "#c5c5c5" "+ in the picker"
grep -qx 'sample-size=3' "$XDG_CONFIG_HOME/tintora/settings.conf" ||
    fail "the size is not in the settings file: $(cat "$XDG_CONFIG_HOME/tintora/settings.conf" 2>&1)"
start_pick
xdotool mousemove --sync 432 333 click 1
expect_end 0 "#c5c5c5" "the next run starts with the size chosen"

status=0
"$program" --pick --average 4 >"$workdir/out" 2>"$workdir/err" || status=$?
[ "$status" = 2 ] && [ "$(wc -l <"$workdir/err")" = 1 ] && [ ! -s "$workdir/out" ] ||
    fail "--average 4: status $status, stderr '$(cat "$workdir/err")'"
echo "ok: --average 4 is refused: $(cat "$workdir/err")"

# A Wayland session's desktop gives no picture: an average, like a palette,
# cannot be taken there, which is said in one line with status 2.
for option in "--average 3" --palette; do
    status=0
    # shellcheck disable=SC2086 # the option and its value are two words
    XDG_SESSION_TYPE=wayland "$program" --pick $option >"$workdir/out" 2>"$workdir/err" ||
        status=$?
    [ "$status" = 2 ] && [ "$(wc -l <"$workdir/err")" = 1 ] && [ ! -s "$workdir/out" ] &&
        grep -q "gives no picture" "$workdir/err" ||
        fail "$option in a Wayland session: status $status, stderr '$(cat "$workdir/err")'"
    echo "ok: $option in a Wayland session: $(cat "$workdir/err")"
done
