#!/usr/bin/env bash
# Start-up time and memory footprint of Tintora next to two baselines:
#   empty    an empty Qt Widgets window (bench/baselines/empty_window.cpp)
#   widgets  the same controls as Tintora's main window with no behaviour
#            (bench/baselines/widgets_window.cpp)
#
#   bench/startup.sh [path/to/tintora]      (default: build/src/tintora)
#   RUNS=21 bench/startup.sh                (counted runs per program, >= 11)
#
# One Xvfb serves every run (scripts/xserver.sh), with Qt's xcb platform and
# no window manager.
# The programs start in turn (empty, widgets, tintora, empty, ...): one round
# to warm the caches, then RUNS counted rounds. bench/mapwait.c times each run
# from fork() to the X server's MapNotify for the program's window, lets it
# paint for half a second, kills it and reads its peak RSS from wait4().
# The result is a Markdown table of medians, ready for docs/performance.md.
# Packages are installed with apt-get when this runs as root; otherwise the
# missing ones are listed so that you can install them with sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${RUNS:-15}
tintora=${1:-build/src/tintora}

fail() {
    echo "startup.sh: $*" >&2
    exit 1
}

[[ "$runs" =~ ^[0-9]+$ ]] && [ "$runs" -ge 11 ] || fail "RUNS must be a number >= 11 (got '$runs')"
[ -x "$tintora" ] || fail "$tintora is not an executable: build Tintora first (./build.sh run) or pass its path"
tintora=$(realpath "$tintora")

source scripts/ensure-packages.sh
source scripts/xserver.sh
ensure_packages_for build bench

echo "== building the baselines into build-bench/" >&2
cmake -S bench/baselines -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench --parallel "$(nproc 2>/dev/null || echo 2)" >/dev/null
mapwait=$PWD/build-bench/mapwait

names=(empty widgets tintora pick)
declare -A program=(
    [empty]=$PWD/build-bench/empty_window
    [widgets]=$PWD/build-bench/widgets_window
    [tintora]=$tintora
    [pick]=$tintora
)
# `tintora --pick` shows no main window: its first window is the picture of
# the screen, which bypasses the window manager.
declare -A arguments=([pick]=--pick)
declare -A mapwait_options=([pick]=--override-redirect)
declare -A label=(
    [empty]="Empty Qt window (baseline)"
    [widgets]="Same widgets, no behaviour (baseline)"
    [tintora]="Tintora"
    [pick]="tintora --pick, to the picture"
)
declare -A short=([empty]="empty window" [widgets]="same widgets")

work=$(mktemp -d)
cleanup() {
    stop_xserver
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

start_xserver -screen 0 1280x1024x24 || fail "no X server to measure in"
"$mapwait" --ping || fail "Xvfb on $DISPLAY does not answer"

# Qt picks xcb from DISPLAY alone, which start_xserver left as the only
# pointer.
mkdir -m 700 "$work/runtime"
run_env=(env XDG_RUNTIME_DIR="$work/runtime")

measure() { # measure <name> <counted: 0|1>
    local name=$1 counted=$2 result status=0
    # shellcheck disable=SC2086 # the options and arguments are single words
    result=$("${run_env[@]}" "$mapwait" --timeout-ms 10000 ${mapwait_options[$name]:-} \
        -- "${program[$name]}" ${arguments[$name]:-} \
        2>>"$work/$name.log" </dev/null) || status=$?
    if [ "$status" -ne 0 ]; then
        tail -n 5 "$work/$name.log" >&2
        case $status in
        3) fail "${program[$name]} exited before mapping its window" ;;
        4) fail "${program[$name]} never mapped a window within 10 s" ;;
        *) fail "measuring ${program[$name]} failed (mapwait status $status)" ;;
        esac
    fi
    if [ "$counted" -eq 1 ]; then
        read -r ms kib <<<"$result"
        echo "$ms" >>"$work/$name.ms"
        echo "$kib" >>"$work/$name.kib"
    fi
}

echo "== 1 warm-up round, then $runs counted rounds" >&2
for name in "${names[@]}"; do measure "$name" 0; done
for round in $(seq "$runs"); do
    for name in "${names[@]}"; do measure "$name" 1; done
    printf '\r   %d/%d' "$round" "$runs" >&2
done
echo >&2

median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
declare -A ms mib low high
for name in "${names[@]}"; do
    ms[$name]=$(median "$work/$name.ms")
    mib[$name]=$(median "$work/$name.kib" | awk '{ print $1 / 1024 }')
    low[$name]=$(sort -g "$work/$name.ms" | head -n 1)
    high[$name]=$(sort -g "$work/$name.ms" | tail -n 1)
done

qt_version=$(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null | sed 's/[+-].*//')
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
echo
echo "Start-up to the window being mapped and peak resident memory, median of $runs runs"
echo "after a warm-up round (fastest and slowest run in brackets); Xvfb 1280x1024x24,"
echo "Qt ${qt_version:-6} on xcb, no window manager, ${cpu:-unknown CPU}, $(nproc) cores."
echo
echo "| Program | Start-up (ms) | Peak RSS (MiB) |"
echo "| --- | ---: | ---: |"
for name in "${names[@]}"; do
    printf '| %s | %.1f (%.1f–%.1f) | %.1f |\n' "${label[$name]}" \
        "${ms[$name]}" "${low[$name]}" "${high[$name]}" "${mib[$name]}"
done
awk -v t="${ms[pick]}" -v tb="${ms[tintora]}" \
    'BEGIN { printf "| tintora --pick / Tintora | ×%.2f (%+.1f ms) | |\n", t / tb, t - tb }'
for base in empty widgets; do
    awk -v label="Tintora / ${short[$base]}" \
        -v t="${ms[tintora]}" -v tb="${ms[$base]}" -v m="${mib[tintora]}" -v mb="${mib[$base]}" \
        'BEGIN { printf "| %s | ×%.2f (%+.1f ms) | ×%.2f (%+.1f MiB) |\n", label, t / tb, t - tb, m / mb, m - mb }'
done
