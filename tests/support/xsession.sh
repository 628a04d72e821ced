# Shared by the end-to-end checks: a private X server, the real program in
# it, and small readers of what is on screen. Source it, then call
# start_program <binary> (or start_xserver, set the server up, and
# run_program <binary>). start_xserver and within come from
# scripts/xserver.sh, the names of the window's points (hex_copy,
# exit_button, ...) from design-points.sh.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xserver.sh"
source "$(dirname "${BASH_SOURCE[0]}")/design-points.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A check that cannot run for want of a tool says so and exits 77, which
# CTest reports as skipped.
skip() {
    echo "skipped: $*"
    exit 77
}
missing=()
for tool in Xvfb:xvfb xdotool:xdotool import:imagemagick xclip:xclip xset:x11-xserver-utils; do
    command -v "${tool%%:*}" >/dev/null || missing+=("${tool#*:}")
done
[ ${#missing[@]} -eq 0 ] || skip "missing tools; install the packages ${missing[*]}"

workdir=$(mktemp -d)
# A session's own runtime folder, as a desktop has it (Qt warns without
# one), and the pick lock's: checks running side by side never meet in it.
export XDG_RUNTIME_DIR=$workdir/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
cleanup() {
    [ -n "${program_pid:-}" ] && kill "$program_pid" 2>/dev/null || true
    stop_xserver
    rm -rf "$workdir"
}
trap cleanup EXIT

# start_program <binary> [arguments]: starts the X server, then the program
# in it (see run_program).
start_program() {
    start_xserver
    run_program "$@"
}

# run_program <binary> [arguments]: starts it in the X server already running
# and waits for its main window (a command such as `env NAME=value binary`
# goes as well).
run_program() {
    "$@" >"$workdir/program.log" 2>&1 &
    program_pid=$!
    await_main_window
    sleep 0.3 # let the first paint land before anyone looks
}

# await_main_window: waits for the program's main window to show, for up to
# 20 seconds (well under one where nothing is busy); sets window to it and
# X, Y, WIDTH, HEIGHT to its client area.
await_main_window() {
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tintora$' | head -n 1) ||
        fail "the Tintora window never appeared"
    eval "$(xdotool getwindowgeometry --shell "$window")"
}

# stop_program: ends the program started last and waits till it has gone.
stop_program() {
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=
}

# pixel <x> <y>: the colour at a point of the screen as #RRGGBB.
pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        tail -n 1 | grep -o '#[0-9A-F]\{6\}' | head -n 1
}

# on_screen <x> <y>: where a point of the window's client area, which starts
# below the menu bar, is on the screen.
on_screen() {
    echo $((X + $1)) $((Y + menu_bar + $2))
}

# client_pixel <x> <y>: the colour at a point of the client area; with a
# point's name, `client_pixel $swatch`.
client_pixel() {
    pixel $(on_screen "$@")
}

# click_client <x> <y>: `click_client $hex_copy`, say.
click_client() {
    xdotool mousemove --sync $(on_screen "$@") click 1
}

# clipboard: what a paste gets now; an owner that never answers shows as a
# text no check expects, rather than as a check that hangs.
clipboard() {
    local status=0
    timeout 10 xclip -o -selection clipboard 2>/dev/null || status=$?
    [ "$status" -ne 124 ] || printf '(no answer from the clipboard owner within 10 s)'
}

# eventually <expected> <command...>: runs the command until it prints the
# expected text, for up to 10 seconds (a sanitizer build paints and answers
# slowly); prints what it last printed.
eventually() {
    local expected=$1 seen=""
    shift
    for _ in $(seq 100); do
        seen=$("$@")
        [ "$seen" = "$expected" ] && break
        sleep 0.1
    done
    printf '%s' "$seen"
}
