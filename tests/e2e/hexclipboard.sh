#!/usr/bin/env bash
# Real key events typed into the hex code, a held key and a keypad digit
# among them, then the hex copy button and the colour report's menu, read
# back from the clipboard by another program.
set -euo pipefail
source "$(dirname "$0")/../support/xsession.sh"
start_program "$1"

# Keypad keys type digits only with Num Lock on.
xdotool key Num_Lock

# Into the hex edit, caret in front of the first digit.
click_client $hex_edit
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
click_client $hex_copy
code=$(eventually "#127456" clipboard)
[ "$code" = "#127456" ] || fail "clipboard holds '$code', expected #127456"
echo "ok: typed code and keypad digit copied: #127456"

# A held key: auto-repeat inserts several characters, the one release takes
# the code from the first seven.
click_client $hex_edit
xdotool key --delay 30 Home Right
xset r rate 200 40
xdotool keydown a
sleep 0.6
xdotool keyup a
sleep 0.3
click_client $hex_copy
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

# A right-click on the result swatch straight after a digit, while the edit
# holds the digit's release back for a twin press, reports the colour with
# the digit in: its hsl line is the one a right-click a moment later copies.
# report_line [keys...]: right-clicks the swatch straight after the keys
# and copies the report's hsl line, past the pick entry and three more.
report_line() {
    xclip -selection clipboard /dev/null
    if [ $# -gt 0 ]; then
        xdotool key --delay 0 "$@" click 3
    else
        xdotool click 3
    fi
    sleep 0.3
    xdotool key --delay 30 Down Down Down Down Down Return
    local line=""
    for _ in $(seq 100); do
        line=$(clipboard)
        [ -n "$line" ] && break
        sleep 0.1
    done
    printf '%s' "$line"
}
click_client $hex_edit
xdotool key --delay 30 Home Right 1 Right 2 Right 3 Right 4 Right 5 Right 6 Home Right
xdotool mousemove --sync $(on_screen $swatch)
quick=$(report_line 7)
calm=$(report_line)
case "$quick" in hsl\(*) ;; *) fail "the report copied '$quick', expected its hsl line" ;; esac
[ "$quick" = "$calm" ] || fail "straight after the digit the report copied '$quick', then '$calm'"
echo "ok: a right-click straight after a digit reports it: $quick"
