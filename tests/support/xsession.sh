# Shared by the end-to-end checks: a private X server, the real program in
# it, and small readers of what is on screen. Source it, then call
# start_program <binary> (or start_xserver, set the server up, and
# run_program <binary>).
set -euo pipefail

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
cleanup() {
    [ -n "${program_pid:-}" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$workdir"
}
trap cleanup EXIT

# start_xserver [Xvfb screen options]: one 1024x768 screen unless the options
# say otherwise (say, -screen 0 800x600x24 -screen 1 800x600x24).
start_xserver() {
    local screens=("$@")
    [ ${#screens[@]} -gt 0 ] || screens=(-screen 0 1024x768x24)
    # -displayfd lets the server pick a free display and tell us which.
    # -noreset keeps what a set-up tool (setxkbmap) changed: otherwise the
    # server starts afresh whenever its last client has gone, and refuses
    # connections for a moment, which a check that starts several X clients
    # one after another (window manager, probes) runs into.
    Xvfb -displayfd 3 -noreset "${screens[@]}" -nolisten tcp 3>"$workdir/display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$workdir/display" ] && break
        sleep 0.05
    done
    [ -s "$workdir/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$workdir/display")"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_SESSION_TYPE
}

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
    window=$(xdotool search --sync --onlyvisible --name '^Tintora$' | head -n 1) ||
        fail "the Tintora window never appeared"
    eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y, WIDTH, HEIGHT
    sleep 0.3 # let the first paint land before anyone looks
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

# client_pixel <x> <y>: the same, for a point of the window's client area,
# which starts below the 19-pixel menu bar.
client_pixel() {
    pixel $((X + $1)) $((Y + 19 + $2))
}

# click_client <x> <y>
click_client() {
    xdotool mousemove --sync $((X + $1)) $((Y + 19 + $2)) click 1
}

clipboard() {
    xclip -o -selection clipboard 2>/dev/null || true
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
