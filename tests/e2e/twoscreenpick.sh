#!/usr/bin/env bash
# With two X screens the picture and the pixel taken are those of the screen
# the pointer is on, whether the pick is by mouse or by keys. The program
# runs on the first screen, and keeps the keyboard while the pointer goes to
# the second.
source "$(dirname "$0")/../support/xsession.sh"
source "$(dirname "$0")/../support/picking.sh"
start_xserver -screen 0 800x600x24 -screen 1 800x600x24
first=$DISPLAY.0
second=$DISPLAY.1

first_colour="#3A5F8C"
second_colour="#8C3A5F"
target_colour="#E6194B"
DISPLAY=$first xsetroot -solid "$first_colour"
DISPLAY=$second xsetroot -solid "$second_colour"
# A one-pixel window on the second screen at odd coordinates.
DISPLAY=$second display -borderwidth 0 -geometry 1x1+501+301 "xc:$target_colour" >/dev/null 2>&1 &
target_pid=$!
trap 'kill "$target_pid" 2>/dev/null || true; cleanup' EXIT
[ "$(DISPLAY=$second eventually "$target_colour" pixels 501,301)" = "$target_colour" ] ||
    fail "the one-pixel window did not show"
[ "$(DISPLAY=$first pixels 501,301)" = "$first_colour" ] || fail "the first screen is not painted"

run_program "$1"

# The magnifier may show on either screen: both are bare where it would.
start_picking "$second" 600 150 "$first" "$second"
xdotool key Return
expect_pick "$second_colour" "F7 and Enter with the pointer on the second screen"

start_picking "$second" 600 150 "$first" "$second"
point_at --screen 1 650 200 click 1
expect_pick "$second_colour" "a click on the second screen"

start_picking "$second" 600 150 "$first" "$second"
point_at --screen 1 501 301 click 1
expect_pick "$target_colour" "a click on a pixel of the second screen"

for approach in "500 301 Right" "502 301 Left" "501 300 Down" "501 302 Up"; do
    read -r x y key <<<"$approach"
    start_picking "$second" 600 150 "$first" "$second"
    point_at --screen 1 "$x" "$y" key "$key" Return
    expect_pick "$target_colour" "$key from $x,$y on the second screen"
done

# Keys alone, from where the pointer stood when the picker opened.
start_picking "$second" 500 301 "$first" "$second"
xdotool key Right Return
expect_pick "$target_colour" "F7, Right and Enter from 500,301 on the second screen"

# Back on the first screen, the first screen's pixels again.
start_picking "$first" 600 150 "$first" "$second"
point_at --screen 0 501 301 click 1
expect_pick "$first_colour" "a click on the first screen"
no_misses
