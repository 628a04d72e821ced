#!/usr/bin/env bash
# The real program in a real X server starts white, with the three channel
# swatches in their pure hues, as a user sees it.
set -euo pipefail
source "$(dirname "$0")/../support/xsession.sh"
start_program "$1"

[ "$WIDTH" -eq 225 ] || fail "client width $WIDTH, expected 225"

check() { # check <what> <x> <y> <expected>
    local seen
    seen=$(eventually "$4" client_pixel "$2" "$3")
    [ "$seen" = "$4" ] || fail "$1 at ($2,$3) shows $seen, expected $4"
    echo "ok: $1 $seen"
}
# Centres of the swatches in client coordinates.
check "result swatch" 171 42 "#FFFFFF"
check "red swatch" 19 16 "#FF0000"
check "green swatch" 59 17 "#00FF00"
check "blue swatch" 100 17 "#0000FF"
