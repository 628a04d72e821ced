#!/usr/bin/env bash
# Speed of picking a colour from the screen on a 1920x1080, a 3840x2160 and a
# 7680x4320 screen: runs bench_screenpick (bench/bench_screenpick.cpp) in an Xvfb of
# each size in turn, with Qt's xcb platform and no window manager, and prints
# Google Benchmark's aggregates (the medians are the figures that count).
#
#   bench/screenpick.sh [path/to/bench_screenpick]   (default: build/bench/bench_screenpick)
#   SIZES=1920x1080 bench/screenpick.sh              (the screen sizes to run on)
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-build/bench/bench_screenpick}
[ -x "$program" ] || {
    echo "screenpick.sh: $program is not an executable: build the benchmarks first" >&2
    exit 1
}

sizes=${SIZES:-1920x1080 3840x2160 7680x4320}

source scripts/xserver.sh
trap stop_xserver EXIT

for size in $sizes; do
    start_xserver -screen 0 "${size}x24"
    # Something on the screen besides the program's window.
    xsetroot -solid '#3A5F8C' 2>/dev/null || true

    echo "== screen $size"
    QT_QPA_PLATFORM=xcb "$program" --benchmark_counters_tabular=true
    stop_xserver
done
