#!/usr/bin/env bash
# Hex digits typed on a French keyboard, where every digit needs Shift: real
# X11 key events, Shift and the digit key lifted in either order, then the
# hex copy button, read back from the clipboard by another program.
set -euo pipefail
source "$(dirname "$0")/../support/xsession.sh"

command -v setxkbmap >/dev/null || skip "setxkbmap is missing (package x11-xkb-utils)"
start_xserver
# The layout is the server's, set before the program starts so that it
# reads the French keymap from the first key on.
setxkbmap -layout fr
setxkbmap -query | grep -q '^layout: *fr$' || fail "the X server did not take the French layout"
run_program "$1"

# keycode_of <keysym> <keysym with Shift>: the key that carries both.
keycode_of() {
    local code
    code=$(xmodmap -pke | awk -v plain="$1" -v shifted="$2" \
        '$4 == plain && $5 == shifted && !found { print $2; found = 1 }')
    [ -n "$code" ] || fail "no key gives $1 and $2"
    printf '%s' "$code"
}
# The keys go by keycode: named by keysym, xdotool would add the Shift that
# the keysym needs on its own and lift it with the key.
ampersand_key=$(keycode_of ampersand 1)
a_key=$(keycode_of a A)
shift_key=$(keycode_of Shift_L NoSymbol)

# caret_at <n>: into the hex edit, the caret behind its n-th character.
caret_at() {
    click_client $hex_edit
    xdotool key --delay 30 Home
    for _ in $(seq "$1"); do
        xdotool key --delay 30 Right
    done
}

# press <keycode>... : one key after the other, each a real X11 event.
press() { for key in "$@"; do xdotool keydown "$key" && sleep 0.05; done; }
lift() { for key in "$@"; do xdotool keyup "$key" && sleep 0.05; done; }

# expect_code <code> <what was typed>: copies the code and compares.
expect_code() {
    click_client $hex_copy
    local code
    code=$(eventually "$1" clipboard)
    [ "$code" = "$1" ] || fail "$2: clipboard holds '$code', expected $1"
    echo "ok: $2: $1"
}

# From #FFFFFF, the design's start.
caret_at 2
press "$shift_key" "$ampersand_key"
lift "$shift_key" "$ampersand_key"
expect_code "#F1FFFF" "Shift+& (1) at caret 2, Shift lifted first"

caret_at 3
press "$shift_key" "$ampersand_key"
lift "$ampersand_key" "$shift_key"
expect_code "#F11FFF" "Shift+& (1) at caret 3, the key lifted first"

# & alone is no hexadecimal digit: taken back at its release. The digit
# typed after it lands where it would have without the &.
caret_at 4
press "$ampersand_key"
lift "$ampersand_key"
xdotool key --delay 30 Right
press "$shift_key" "$ampersand_key"
lift "$ampersand_key" "$shift_key"
expect_code "#F11F1F" "& alone at caret 4 taken back, Shift+& at caret 5"

caret_at 6
press "$shift_key" "$a_key"
lift "$shift_key" "$a_key"
expect_code "#F11F1A" "Shift+A at caret 6, Shift lifted first"
