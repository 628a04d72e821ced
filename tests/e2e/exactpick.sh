#!/usr/bin/env bash
# A pick takes exactly the device pixel under the pointer's hot spot, and an
# arrow key moves exactly one device pixel, whatever the Qt scale factor.
# One-pixel windows stand at odd and even device coordinates; each is picked
# by mouse, and reached by every arrow key from the pixel beside it and by
# Shift+arrow from ten pixels away. xdotool puts the real pointer on device
# pixels, so where it puts it is the reference.
source "$(dirname "$0")/../support/xsession.sh"
source "$(dirname "$0")/../support/picking.sh"
binary=$1
scales=(1 1.5 2)

start_xserver
root_colour="#3A5F8C"
xsetroot -solid "$root_colour"
# x y colour. The x and the y run through every remainder by 6, where the
# device pixels of scales 1.5 and 2 repeat, odd and even mixed every way. All
# lie right of the main window at scale 2 and ten pixels or more inside the
# screen.
targets=(
    "700 301 #E6194B"
    "741 344 #3CB44B"
    "782 388 #FFE119"
    "823 429 #4363D8"
    "864 474 #F58231"
    "905 515 #911EB4"
)
target_pids=()
trap 'kill "${target_pids[@]}" 2>/dev/null || true; cleanup' EXIT
points=()
for target in "${targets[@]}"; do
    read -r x y colour <<<"$target"
    display -borderwidth 0 -geometry "1x1+$x+$y" "xc:$colour" >/dev/null 2>&1 &
    target_pids+=($!)
    points+=("$x,$y")
done
expected_pixels=$(printf '%s\n' "${targets[@]}" | cut -d' ' -f3)
[ "$(eventually "$expected_pixels" pixels "${points[@]}")" = "$expected_pixels" ] ||
    fail "the one-pixel windows did not all show"

# pick <mode> <expected> <x> <y> <xdotool words...>: the picker opened with
# the pointer on a bare stretch of the root, the pointer moved to x, y and
# the words done there; what it took is counted for the mode.
pick() {
    local mode=$1 expected=$2 code
    shift 2
    start_picking "$DISPLAY" 600 100 "$DISPLAY"
    point_at "$@"
    code=$(picked "$expected")
    previous_pick=$code
    tried[$mode]=$((${tried[$mode]:-0} + 1))
    if [ "$code" = "$expected" ]; then
        exact[$mode]=$((${exact[$mode]:-0} + 1))
    else
        misses+=("scale $scale, $what: expected $expected, got $code")
    fi
}

declare -A tried exact
misses=()
for scale in "${scales[@]}"; do
    run_program env QT_SCALE_FACTOR="$scale" "$binary"
    tried=() exact=()
    for target in "${targets[@]}"; do
        read -r x y colour <<<"$target"
        what="mouse at $x,$y"
        pick mouse "$colour" "$x" "$y" click 1
    done
    # From the pixel beside the target by each arrow, and by one arrow with
    # Shift from ten pixels away, a different one for each target in turn.
    # Target after target, so that no two pickings in a row expect the same
    # colour and the swatch tells at once.
    approaches=("-1 0 Right" "1 0 Left" "0 -1 Down" "0 1 Up")
    for approach in "${approaches[@]}" shift; do
        index=0
        for target in "${targets[@]}"; do
            read -r x y colour <<<"$target"
            if [ "$approach" = shift ]; then
                read -r dx dy key <<<"${approaches[$((index++ % 4))]}"
                dx=$((10 * dx)) dy=$((10 * dy)) key=shift+$key
            else
                read -r dx dy key <<<"$approach"
            fi
            what="$key from $((x + dx)),$((y + dy))"
            pick keys "$colour" $((x + dx)) $((y + dy)) key "$key" Return
        done
    done
    stop_program
    echo "scale $scale: mouse ${exact[mouse]:-0} of ${tried[mouse]} exact," \
        "keys ${exact[keys]:-0} of ${tried[keys]} exact"
done
no_misses
