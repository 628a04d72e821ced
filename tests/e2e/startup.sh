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
# The swatches, at their points in tests/support/design-points.sh.
check "result swatch" $swatch "#FFFFFF"
check "red swatch" $red_swatch "#FF0000"
check "green swatch" $green_swatch "#00FF00"
check "blue swatch" $blue_swatch "#0000FF"
