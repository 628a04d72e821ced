#!/usr/bin/env bash
# The history across real restarts: a colour pasted into one run of the
# program is written at once, is in "Recent colours" when the program starts
# again (with a colour of the command line's, which joins it), and comes in
# from there by the keyboard alone.
set -euo pipefail
source "$(dirname "$0")/../support/xsession.sh"
export XDG_STATE_HOME="$workdir/state" XDG_DATA_HOME="$workdir/data"
history="$XDG_STATE_HOME/tintora/history.txt"

start_program "$1"
# xclip stays behind to serve the clipboard until another owner takes it.
printf '%s' '#123456' | xclip -selection clipboard
xdotool windowfocus "$window"
xdotool key ctrl+shift+v
[ "$(eventually '#123456' client_pixel $swatch)" = '#123456' ] ||
    fail "the pasted colour did not come in"
lines() { tr '\n' ' ' <"$history" 2>/dev/null || true; }
[ "$(eventually 'tintora history 1 #123456 ' lines)" = 'tintora history 1 #123456 ' ] ||
    fail "the history holds '$(lines)'"
echo "ok: a pasted colour is in the history file at once"

# Ended by the EXIT button, as a user ends it.
click_client $exit_button
program_ended() { ! kill -0 "$program_pid"; }
within 10000 program_ended || fail "EXIT did not end the program"
program_pid=

# The colour the command line starts with joins the history too.
run_program "$1" gold
[ "$(client_pixel $swatch)" = '#FFD700' ] || fail "the new run did not start with gold"
[ "$(eventually 'tintora history 1 #FFD700 #123456 ' lines)" = 'tintora history 1 #FFD700 #123456 ' ] ||
    fail "the history holds '$(lines)'"
xdotool windowfocus "$window"
# Ctrl+M opens the report with its first entry chosen; "Recent colours"
# comes past the pick entry, the four report lines, "Paste colour" and
# "Copy as"; its second entry is the colour of the last run.
xdotool key --delay 60 ctrl+m Down Down Down Down Down Down Down Right Down Return
[ "$(eventually '#123456' client_pixel $swatch)" = '#123456' ] ||
    fail "the colour from the last run did not come in from Recent colours"
echo "ok: after a restart the colour comes in from Recent colours"
