#!/usr/bin/env bash
# Speed of picking a colour from the screen on a 1920x1080 screen: runs
# bench_screenpick (bench/bench_screenpick.cpp) in its own Xvfb with Qt's
# xcb platform and no window manager, and prints Google Benchmark's
# aggregates (the medians are the figures that count).
#
#   bench/screenpick.sh [path/to/bench_screenpick]   (default: build/bench/bench_screenpick)
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-build/bench/bench_screenpick}
[ -x "$program" ] || {
    echo "screenpick.sh: $program is not an executable: build the benchmarks first" >&2
    exit 1
}

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
[ -s "$work/display" ] || {
    echo "screenpick.sh: Xvfb did not start" >&2
    exit 1
}
# Something on the screen besides the program's window.
DISPLAY=":$(cat "$work/display")" xsetroot -solid '#3A5F8C' 2>/dev/null || true

env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE DISPLAY=":$(cat "$work/display")" \
    QT_QPA_PLATFORM=xcb "$program" --benchmark_counters_tabular=true
