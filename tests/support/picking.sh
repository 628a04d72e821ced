# Shared by the checks that pick colours off the screen: source it after
# xsession.sh, with the program running. The main window stands on X screen
# 0; `scale` is its QT_SCALE_FACTOR (1 unless set).

command -v python3 >/dev/null || skip "missing tools; install the package python3"

# pixels X,Y [X,Y ...] | pixels box X Y W H: the colours, one a line (see
# screenpixels.py). A screen other than the first is read with DISPLAY set to
# it. One reader serves the whole check: it ends when the check does, and with
# it the pipe it reads from.
mkfifo "$workdir/pixel_requests" "$workdir/pixel_answers"
python3 "$(dirname "${BASH_SOURCE[0]}")/screenpixels.py" \
    <"$workdir/pixel_requests" >"$workdir/pixel_answers" &
exec {pixel_requests}>"$workdir/pixel_requests" {pixel_answers}<"$workdir/pixel_answers"
pixels() {
    local answer
    echo "$DISPLAY $*" >&"$pixel_requests"
    read -r answer <&"$pixel_answers"
    printf '%s\n' $answer
}

picker_windows() {
    { xdotool search --onlyvisible --name '^Pick a colour from the screen$' 2>/dev/null || true; } |
        wc -l
}

# magnifier_shown <display> <x> <y>: whether the magnifier's frame shows on
# that X display for a pointer that stood at x, y (device pixels) when the
# picker opened: magnifier_offset logical pixels below and right of it, one
# to three times that in device pixels from scale 1 to 3, which the box
# looked at covers. The frame is the first thing of the picker's that
# differs from the screen, and the picker takes the keyboard when it paints;
# the screen must have no black there.
magnifier_shown() {
    local from=$((magnifier_offset - 4)) size=$((2 * magnifier_offset + 12))
    [[ $(DISPLAY=$1 pixels box $(($2 + from)) $(($3 + from)) "$size" "$size") == *'#000000'* ]]
}

# main_window_points: where the swatch and "Hex to clipboard" are, in device
# pixels: x and y of each, the design's points (menu bar included) scaled.
main_window_points() {
    local point px py
    for point in "$swatch" "$hex_copy"; do
        read -r px py <<<"$point"
        awk -v x="$X" -v y="$Y" -v s="${scale:-1}" -v px="$px" -v py=$((menu_bar + py)) \
            'BEGIN { printf "%d %d ", x + int(px * s + 0.5), y + int(py * s + 0.5) }'
    done
}

# start_picking <display> <x> <y> <display...>: F7 with the keyboard on the
# main window (as a window manager would have it) and the pointer at x, y of
# the screen that the first display names; returns once the magnifier shows
# on any of the displays that follow, or fails.
start_picking() {
    local screen=0 x=$2 y=$3
    [[ $1 == *.* ]] && screen=${1##*.}
    shift 3
    xdotool windowfocus --sync "$window" mousemove --screen "$screen" --sync "$x" "$y" key F7
    magnifier_on_any() {
        for shown_on in "$@"; do
            magnifier_shown "$shown_on" "$x" "$y" && return 0
        done
        return 1
    }
    within 5000 magnifier_on_any "$@" || fail "the picker never showed"
}

# point_at [--screen N] <x> <y> [xdotool words...]: moves the pointer of an
# open picker to x, y by way of a point just below it (on the same monitor,
# where monitors stand side by side), then goes on with the words. Qt drops
# a move straight to where its window last saw the pointer (where the
# picking before may have ended), a jump that a hand on a mouse never makes.
point_at() {
    local screen=()
    [ "$1" = --screen ] && screen=("$1" "$2") && shift 2
    xdotool mousemove "${screen[@]}" --sync "$1" $(($2 + 3)) \
        mousemove "${screen[@]}" --sync "$@"
}

# picked <expected>: the colour the last picking took. The swatch shows it
# at once where it is the expected one, unless the picking before took the
# same (kept in previous_pick by the caller), so that a picking that changed
# nothing cannot pass; otherwise, once the picker has gone, the code comes
# from "Hex to clipboard", which holds something else first.
picked() {
    local swatch_x swatch_y copy_x copy_y code
    read -r swatch_x swatch_y copy_x copy_y <<<"$(main_window_points)"
    swatch_shows() {
        code=$(DISPLAY=${DISPLAY%.*}.0 pixels "$swatch_x,$swatch_y")
        [ "$code" = "$1" ]
    }
    if [ "$1" = "${previous_pick:-}" ] || ! within 500 swatch_shows "$1"; then
        [ "$(eventually 0 picker_windows)" = 0 ] || fail "the picker stayed"
        printf none | xclip -i -selection clipboard
        [ "$(eventually none clipboard)" = none ] || fail "cannot set the clipboard"
        xdotool mousemove --screen 0 --sync "$copy_x" "$copy_y" click 1
        copied() {
            code=$(clipboard)
            [ "$code" != none ]
        }
        within 5000 copied || true
    fi
    printf '%s' "$code"
}

# expect_pick <expected> <what>: the colour the last picking took, said, and
# kept among the misses when it is not the expected one; end a check with
# no_misses.
misses=()
expect_pick() {
    local code
    code=$(picked "$1")
    previous_pick=$code
    if [ "$code" = "$1" ]; then
        echo "ok: $2: $1"
    else
        echo "MISS: $2: expected $1, got $code"
        misses+=("$2: expected $1, got $code")
    fi
}
no_misses() {
    [ ${#misses[@]} -eq 0 ] || fail "picks that missed:$(printf '\n  %s' "${misses[@]}")"
}
