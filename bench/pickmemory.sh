#!/usr/bin/env bash
# Resident memory of the real program around a few pickings from the screen
# in a row (PICKINGS, default 3, each closed by Escape), on a 1920x1080 and a
# 7680x4320 screen: read from /proc/<pid>/status (VmRSS)
#   before   the window shown and settled, no F7 yet;
#   during   the picker showing the screen's picture (the most of all);
#   after    the last picker closed;
#   later    AFTER seconds on (default 65), the program left alone.
# Each size runs in its own Xvfb with Qt's xcb platform and no window
# manager. Exits 1 when "later" is more than 10 MiB above "before" on any
# size: the screen-sized buffers of the picker must not stay for good.
#
#   bench/pickmemory.sh [path/to/tintora]      (default: build/src/tintora)
#   SIZES="1920x1080" PICKINGS=1 AFTER=90 bench/pickmemory.sh
set -euo pipefail
cd "$(dirname "$0")/.."

tintora=${1:-build/src/tintora}
sizes=${SIZES:-1920x1080 7680x4320}
after=${AFTER:-65}
pickings=${PICKINGS:-3}
allowed_kib=$((10 * 1024))

fail() {
    echo "pickmemory.sh: $*" >&2
    exit 2
}

[ -x "$tintora" ] || fail "$tintora is not an executable: build Tintora first or pass its path"
command -v xdotool >/dev/null || fail "xdotool is missing (package xdotool)"
source scripts/xserver.sh
source tests/support/design-points.sh

work=$(mktemp -d)
program_pid=
stop() {
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    program_pid=
    stop_xserver
}
trap 'stop; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

rss_kib() {
    awk '/^VmRSS:/ { print $2 }' "/proc/$program_pid/status"
}

picker_shown() {
    xdotool search --onlyvisible --name '^Pick a colour from the screen$' >/dev/null 2>&1
}
picker_hidden() {
    ! picker_shown
}

# measure <WxH>: prints "before during after later" in KiB. It runs in a
# subshell of its own, which has to stop what it started on a failure too.
measure() {
    local size=$1
    trap stop EXIT
    start_xserver -screen 0 "${size}x24" || fail "no X server at $size"
    xsetroot -solid '#3A5F8C' 2>/dev/null || true

    XDG_CONFIG_HOME="$work/config" "$tintora" >"$work/program.log" 2>&1 </dev/null &
    program_pid=$!
    local window
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tintora$' | head -n 1) ||
        fail "the Tintora window never appeared at $size"
    eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y, WIDTH, HEIGHT
    # Fonts, the first paints and the accessibility bridge settle first.
    sleep 3
    local before during right_after later now
    before=$(rss_kib)

    # Without a window manager the keyboard follows the pointer: over a
    # plain part of the window, F7 goes to it.
    read -r bare_x bare_y <<<"$bare"
    xdotool mousemove --sync $((X + bare_x)) $((Y + menu_bar + bare_y))
    during=0
    for _ in $(seq "$pickings"); do
        xdotool key F7
        within 20000 picker_shown || fail "the picker never showed at $size"
        sleep 2
        now=$(rss_kib)
        [ "$now" -le "$during" ] || during=$now
        xdotool key Escape
        within 20000 picker_hidden || fail "Escape left the picker showing at $size"
        sleep 1
    done
    right_after=$(rss_kib)

    sleep "$after"
    later=$(rss_kib)
    stop
    echo "$before $during $right_after $later"
}

mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

results=()
for size in $sizes; do
    echo "== $size: $pickings pickings, then ${after} s left alone" >&2
    row=$(measure "$size")
    results+=("$size $row")
done

echo
echo "Resident memory (VmRSS, MiB) of $tintora around $pickings pickings in a row"
echo
echo "| Screen | Before F7 | Picker shown | Right after | ${after} s after | Later - before |"
echo "| --- | ---: | ---: | ---: | ---: | ---: |"
status=0
for row in "${results[@]}"; do
    read -r size before during right_after later <<<"$row"
    printf '| %s | %s | %s | %s | %s | %+.1f |\n' "$size" "$(mib "$before")" "$(mib "$during")" \
        "$(mib "$right_after")" "$(mib "$later")" "$(awk -v d=$((later - before)) 'BEGIN { print d / 1024 }')"
    [ $((later - before)) -le "$allowed_kib" ] || status=1
done
[ "$status" -eq 0 ] || echo "The memory of the picker stays: more than 10 MiB above the figure before F7." >&2
exit "$status"
