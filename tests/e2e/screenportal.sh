#!/usr/bin/env bash
# Picking a colour in a Wayland session goes through the desktop's screenshot
# portal, even while the window runs through XWayland. A stand-in portal on
# a private session bus answers with a colour, a cancel, a failure and a
# refusal, and then no portal answers at all.
source "$(dirname "$0")/../support/xsession.sh"

portal=${TINTORA_STANDIN_PORTAL:-}
[ -n "$portal" ] || skip "built without D-Bus, so picking has no portal to ask"
command -v dbus-daemon >/dev/null || skip "missing tools; install the package dbus-daemon"

# A bus of our own that activates nothing: no real portal may answer.
cat >"$workdir/bus.conf" <<'CONF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$workdir/bus.conf" --nofork --print-address=3 3>"$workdir/bus" 2>/dev/null &
bus_pid=$!
portal_pid=
trap '[ -n "$portal_pid" ] && kill "$portal_pid" 2>/dev/null; kill "$bus_pid" 2>/dev/null; cleanup' EXIT
within 5000 test -s "$workdir/bus" || fail "the private session bus did not start"
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$workdir/bus")

"$portal" color:18:52:86 cancel fail refuse >"$workdir/portal.log" 2>&1 &
portal_pid=$!
[ "$(eventually ready head -n 1 "$workdir/portal.log")" = ready ] ||
    fail "the stand-in portal did not start: $(cat "$workdir/portal.log")"

start_program env XDG_SESSION_TYPE=wayland "$1"

tintora_windows() {
    xdotool search --onlyvisible --name '^Tintora$' 2>/dev/null | wc -l
}
pick() {
    xdotool windowfocus "$window"
    xdotool key F7
}
portal_calls() {
    grep -c '^PickColor' "$workdir/portal.log" || true
}
hex_code() {
    # "Hex to clipboard". No --sync: the pointer may stand there already,
    # and a move to where it is would be waited for in vain.
    xdotool mousemove $(on_screen $hex_copy) click 1
}
# copied_hex: the hex code as the copy button puts it on the clipboard now.
copied_hex() {
    hex_code
    sleep 0.1
    clipboard
}
# expect_box <what>: the message box that says picking is not available
# shows, and Enter closes it.
expect_box() {
    [ "$(eventually 2 tintora_windows)" = 2 ] || fail "$1: no message box"
    local box
    box=$(xdotool search --onlyvisible --name '^Tintora$' | grep -v "^$window\$" | head -n 1)
    xdotool windowfocus "$box" key Return
    [ "$(eventually 1 tintora_windows)" = 1 ] || fail "$1: the message box did not close"
    echo "ok: $1: message box"
}

pick
[ "$(eventually 1 portal_calls)" = 1 ] || fail "the portal was not asked"
code=$(eventually "#123456" copied_hex)
[ "$code" = "#123456" ] || fail "portal pick: clipboard holds '$code', expected #123456"
echo "ok: the portal's colour came in: $code"
grep -q '^PickColor x11:[0-9a-f]\+$' "$workdir/portal.log" ||
    fail "the portal was not told the window: $(cat "$workdir/portal.log")"
echo "ok: the portal was told the X11 window"

# The user cancels in the desktop's picker: nothing changes, nothing shows.
pick
[ "$(eventually 2 portal_calls)" = 2 ] || fail "the portal was not asked again"
sleep 0.5 # the stand-in answers after 100 ms; give a box time to show
[ "$(tintora_windows)" = 1 ] || fail "a cancel showed a window"
[ "$(copied_hex)" = "#123456" ] || fail "a cancel changed the colour"
echo "ok: a cancel changes nothing"

pick
expect_box "the portal failed"
pick
expect_box "the portal refused"

kill "$portal_pid"
wait "$portal_pid" 2>/dev/null || true
portal_pid=
pick
expect_box "no portal"
[ "$(copied_hex)" = "#123456" ] || fail "a failed pick changed the colour"
echo "ok: the colour stayed"

# `tintora --pick` asks the portal the same way, with no window: the colour
# on standard output, a cancel ends with status 1, a refusal with status 2.
"$portal" color:18:52:86 cancel refuse >"$workdir/portal.log" 2>&1 &
portal_pid=$!
[ "$(eventually ready head -n 1 "$workdir/portal.log")" = ready ] ||
    fail "the stand-in portal did not start again"
# pick_command <status> <stdout> <stderr pattern>
pick_command() {
    local status=0
    env XDG_SESSION_TYPE=wayland "$program" --pick >"$workdir/out" 2>"$workdir/err" || status=$?
    local err_ok=0
    if [ -n "$3" ]; then grep -qE "$3" "$workdir/err" && err_ok=1; else [ -s "$workdir/err" ] || err_ok=1; fi
    [ "$status" = "$1" ] && [ "$(cat "$workdir/out")" = "$2" ] && [ "$err_ok" = 1 ] ||
        fail "tintora --pick: status $status, stdout '$(cat "$workdir/out")', stderr '$(cat "$workdir/err")'; expected $1, '$2', /$3/"
    echo "ok: tintora --pick through the portal: status $1 ${2:+($2)}"
}
program=$1
pick_command 0 "#123456" ""
pick_command 1 "" ""
pick_command 2 "" "^tintora: Picking a colour from the screen is not available"
