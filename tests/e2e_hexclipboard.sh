#!/usr/bin/env bash
# Real key events typed into the hex code, a held key and a keypad digit
# among them, then the hex copy button, read back from the clipboard by
# another program.
set -euo pipefail
source "$(dirname "$0")/support/xsession.sh"
start_program "$1"

# Keypad keys type digits only with Num Lock on.
xdotool key Num_Lock

# Into the hex edit, caret in front of the first digit.
click_client 171 100
xdotool key --delay 30 Home Right

# Overwrite digit by digit: the caret stays, Right moves to the next digit.
for digit in 1 2 3 4 5 6; do
    xdotool key --delay 30 "$digit" Right
done
xdotool key --delay 30 Home Right Right Right
# Keypad digits overwrite like digit keys. The key goes by its keycode:
# named by keysym, xdotool would toggle Num Lock around it.
kp7=$(xmodmap -pke | awk '/ KP_7 / && !found { print $2; found = 1 }')
[ -n "$kp7" ] || fail "no keycode for KP_7"
xdotool keydown "$kp7"
xdotool keyup "$kp7"
click_client 170 161 # "Hex to clipboard"
code=$(eventually "#127456" clipboard)
[ "$code" = "#127456" ] || fail "clipboard holds '$code', expected #127456"
echo "ok: typed code and keypad digit copied: #127456"

# A held key: auto-repeat inserts several characters, the one release takes
# the code from the first seven.
click_client 171 100
xdotool key --delay 30 Home Right
xset r rate 200 40
xdotool keydown a
sleep 0.6
xdotool keyup a
sleep 0.3
click_client 170 161
for _ in $(seq 100); do # until the second copy has replaced the first
    code=$(clipboard)
    [ "$code" != "#127456" ] && break
    sleep 0.1
done
# However many characters the repeat delivered, the code is their first seven.
case "$code" in
"#AA1274" | "#AAA127" | "#AAAA12" | "#AAAAA1" | "#AAAAAA") echo "ok: held key gave $code" ;;
*) fail "held key gave '$code'" ;;
esac
