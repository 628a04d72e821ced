#!/usr/bin/env bash
# Two monitors side by side on one X screen (RandR monitors, as a desktop
# with two outputs has them): the picture and the pixel taken are those of
# the monitor the pointer is on, and the arrow keys go on across the edge
# between them; so too where the monitors run at different Qt scales, each
# pick then exactly the device pixel under the pointer.
source "$(dirname "$0")/../support/xsession.sh"
source "$(dirname "$0")/../support/picking.sh"
command -v xrandr >/dev/null || skip "missing tools; install the package x11-xserver-utils"
start_xserver
# 1024x768 split at x 512; the sizes in millimetres only need to add up.
xrandr --setmonitor Left 512/135x768/203+0+0 screen >/dev/null 2>&1 &&
    xrandr --setmonitor Right 512/135x768/203+512+0 none >/dev/null 2>&1 ||
    skip "this X server cannot split its screen into RandR monitors"

left_colour="#3A5F8C"
right_colour="#8C3A5F"
left_edge_colour="#E6194B"  # the last column of the left monitor
right_edge_colour="#3CB44B" # the first column of the right monitor
target_colour="#FFE119"     # one pixel of the right monitor, at odd x and y
xsetroot -solid "$left_colour"
# width height x y colour
windows=("512 768 512 0 $right_colour" "1 768 511 0 $left_edge_colour" "1 768 512 0 $right_edge_colour"
    "1 1 701 301 $target_colour")
window_pids=()
trap 'kill "${window_pids[@]}" 2>/dev/null || true; cleanup' EXIT
for w in "${windows[@]}"; do
    read -r width height x y colour <<<"$w"
    display -borderwidth 0 -size "${width}x$height" -geometry "+$x+$y" "xc:$colour" >/dev/null 2>&1 &
    window_pids+=($!)
    # One at a time, so that each lies above the one before.
    [ "$(eventually "$colour" pixels "$x,$((y + height / 2))")" = "$colour" ] ||
        fail "the window $w did not show"
done
expected=$(printf '%s\n' "$left_colour" "$left_edge_colour" "$right_edge_colour" "$right_colour")
[ "$(pixels 300,400 511,400 512,400 700,400)" = "$expected" ] || fail "the monitors are not painted"

# The main window stays on the left monitor, at scale 1.
for factors in "" "Left=1;Right=1.5"; do
    echo "monitor scales: ${factors:-none set}"
    run_program env QT_SCREEN_SCALE_FACTORS="$factors" "$1"

    start_picking "$DISPLAY" 700 200 "$DISPLAY"
    # The picker covers each monitor with a window of its own.
    windows_shown=$(picker_windows)
    xdotool key Return
    [ "$windows_shown" -ge 2 ] || skip "Qt sees one screen where RandR has two monitors"
    expect_pick "$right_colour" "F7 and Enter with the pointer on the right monitor"

    start_picking "$DISPLAY" 300 200 "$DISPLAY"
    xdotool key Return
    expect_pick "$left_colour" "F7 and Enter with the pointer on the left monitor"

    # x y xdotool's words there:the colour taken. The colours alternate, so
    # that no two pickings in a row expect the same colour.
    for approach in "512 400 click 1:$right_edge_colour" \
        "511 400 click 1:$left_edge_colour" \
        "511 400 key Right Return:$right_edge_colour" \
        "512 400 key Left Return:$left_edge_colour" \
        "502 400 key shift+Right Return:$right_edge_colour" \
        "521 400 key shift+Left Return:$left_edge_colour" \
        "701 301 click 1:$target_colour" \
        "700 300 click 1:$right_colour" \
        "700 301 key Right Return:$target_colour" \
        "701 300 click 1:$right_colour" \
        "702 301 key Left Return:$target_colour" \
        "702 302 click 1:$right_colour" \
        "701 300 key Down Return:$target_colour" \
        "700 302 click 1:$right_colour" \
        "701 302 key Up Return:$target_colour"; do
        start_picking "$DISPLAY" 300 200 "$DISPLAY"
        read -r x y words <<<"${approach%:*}"
        # shellcheck disable=SC2086 # the words are xdotool's arguments
        point_at "$x" "$y" $words
        expect_pick "${approach##*:}" "$words at $x,$y"
    done
    stop_program
done
no_misses
