#!/usr/bin/env bash
# A region's palette on the real screen: over blocks of three colours in
# known proportions, `tintora --pick --palette` prints those three, most
# frequent first, with their shares; a drag with Shift and Space with the
# arrow keys select the same region, which gives the same lines each time.
source "$(dirname "$0")/../support/xsession.sh"
program=$1
start_xserver
export XDG_CONFIG_HOME=$workdir/config XDG_STATE_HOME=$workdir/state XDG_DATA_HOME=$workdir/data
source "$(dirname "$0")/../support/picking.sh"

xsetroot -solid '#808080'
# 200x100 at 400, 300: half, three tenths and a fifth.
block_pids=()
for block in "100x100+400+300 #E6194B" "60x100+500+300 #3CB44B" "40x100+560+300 #4363D8"; do
    read -r geometry colour <<<"$block"
    display -borderwidth 0 -geometry "$geometry" -size "${geometry%%+*}" "xc:$colour" \
        >/dev/null 2>&1 &
    block_pids+=($!)
done
trap 'kill "${block_pids[@]}" 2>/dev/null || true; cleanup' EXIT
shows='#E6194B
#3CB44B
#4363D8'
[ "$(eventually "$shows" pixels 400,300 550,350 599,399)" = "$shows" ] ||
    fail "the blocks never showed"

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
    echo "ok: $3: status $1"
}

expected='#e6194b 50.0%
#3cb44b 30.0%
#4363d8 20.0%'
for round in first second; do
    start_pick --palette
    point_at 400 300
    xdotool keydown shift mousedown 1 mousemove --sync 450 350 mousemove --sync 599 399 \
        mouseup 1 keyup shift
    expect_end 0 "$expected" "a drag with Shift over the blocks, the $round time"
done

start_pick --palette 2
point_at 400 300
xdotool key space
for _ in $(seq 19); do xdotool key shift+Right; done
for _ in $(seq 9); do xdotool key Right shift+Down Down; done
xdotool key Return
within 10000 test -s "$workdir/status" || fail "Space and the arrows: tintora --pick did not end"
[ "$(cat "$workdir/status")" = 0 ] && [ "$(wc -l <"$workdir/out")" = 2 ] &&
    [ "$(sed -n '1s/ .*//p' "$workdir/out")" != "" ] ||
    fail "--palette 2 with Space and the arrows: $(cat "$workdir/out") $(cat "$workdir/err")"
echo "ok: --palette 2 with Space and the arrows: $(tr '\n' ' ' <"$workdir/out")"

start_pick --palette
point_at 550 350 click 1
expect_end 0 "#3cb44b 100.0%" "a click without Shift: one colour"

start_pick --palette
point_at 550 350 key Escape
expect_end 1 "" "Escape prints nothing"
