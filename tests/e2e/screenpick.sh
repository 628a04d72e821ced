#!/usr/bin/env bash
# Picking colours off the screen of an X11 session: the root window and
# another program's window in known colours, picked by mouse and by keys,
# each read back through "Hex to clipboard".
source "$(dirname "$0")/../support/xsession.sh"
start_program "$1"

root_colour="#3A5F8C"
other_colour="#C8641E"
xsetroot -solid "$root_colour"
# Another program's window: a plain canvas of one colour at 600,400.
display -borderwidth 0 -geometry +600+400 -size 200x150 "xc:$other_colour" >/dev/null 2>&1 &
other_pid=$!
trap 'kill "$other_pid" 2>/dev/null || true; cleanup' EXIT
[ "$(eventually "$other_colour" pixel 700 475)" = "$other_colour" ] ||
    fail "the other program's window never showed"
[ "$(eventually "$root_colour" pixel 400 600)" = "$root_colour" ] || fail "the root is not painted"

# pick_by <what> <keys...>: F7 with the pointer over Tintora, then the
# picker is driven by the xdotool commands given.
copied_code() {
    click_client $hex_copy
}
start_picking() {
    local x y
    read -r x y <<<"$(on_screen $bare)"
    xdotool mousemove --sync "$x" "$y"
    xdotool key F7
    # The picker covers the screen with its picture, magnifier beside the
    # pointer: a dark frame appears where the desktop showed nothing.
    frame_shown() {
        [ "$(pixel $((x + magnifier_offset)) $((y + magnifier_offset)))" = "#000000" ]
    }
    within 5000 frame_shown || fail "the picker never showed"
}
expect_code() { # expect_code <code> <what>
    copied_code
    local code
    code=$(eventually "$1" clipboard)
    [ "$code" = "$1" ] || fail "$2: clipboard holds '$code', expected $1"
    echo "ok: $2: $1"
}

start_picking
xdotool mousemove --sync 400 600 click 1
expect_code "$root_colour" "mouse pick on the root window"

start_picking
xdotool mousemove --sync 700 475 click 1
expect_code "$other_colour" "mouse pick on another program's window"

# Escape leaves everything as it was, wherever the pointer stood.
start_picking
xdotool mousemove --sync 400 600 key Escape
expect_code "$other_colour" "Escape cancels"
# A right click cancels as well.
start_picking
xdotool mousemove --sync 400 600 click 3
expect_code "$other_colour" "right click cancels"

# Arrow keys move by one pixel, with Shift by ten; Enter picks. The other
# window starts at x 600 and y 400.
start_picking
xdotool mousemove --sync 599 450 key Right Return
expect_code "$other_colour" "Right from the last root pixel, then Enter"
start_picking
xdotool mousemove --sync 600 450 key Left Return
expect_code "$root_colour" "Left from the window's first pixel"
start_picking
xdotool mousemove --sync 650 390 key shift+Down Return
expect_code "$other_colour" "Shift+Down moves ten pixels"
start_picking
xdotool mousemove --sync 650 409 key Up Up Up Up Up Up Up Up Up Up Return
expect_code "$root_colour" "ten times Up leaves the window"
