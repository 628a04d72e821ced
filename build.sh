#!/usr/bin/env bash
# One entry point for the two everyday jobs:
#   ./build.sh run    install what is missing, build, start Tintora
#   ./build.sh test   install what is missing, build twice (plain and with
#                     AddressSanitizer + UndefinedBehaviorSanitizer), run every
#                     test and the formatting check
# Run it as yourself: missing packages are installed with sudo (directly when
# run as root), and everything else runs as the user who called.
set -euo pipefail
cd "$(dirname "$0")"

build_packages=(cmake g++ make pkgconf qt6-base-dev libgl-dev fonts-liberation)
# Google Benchmark, the X tools of the end-to-end checks (with the
# accessibility bus, a window manager and the private bus of the portal
# check), the metadata validators, the fonts of the check without the
# design's face, and the formatting check.
test_packages=(libbenchmark-dev xvfb xauth xdotool xclip imagemagick x11-utils x11-xserver-utils
    x11-xkb-utils dbus-daemon desktop-file-utils appstream at-spi2-core python3-pyatspi gir1.2-atspi-2.0
    dbus-x11 openbox fonts-dejavu-core clang-format)

source scripts/ensure-packages.sh

jobs=$(nproc 2>/dev/null || echo 2)

# Every option that decides what is built is given each time, so that what
# an earlier command left in a build directory's cache never counts.
plain_options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTORA_SANITIZE=OFF
    -DTINTORA_BUILD_TESTS=ON -DTINTORA_BUILD_BENCHMARKS=ON)
asan_options=(-DCMAKE_BUILD_TYPE=Debug -DTINTORA_SANITIZE=ON
    -DTINTORA_BUILD_TESTS=ON -DTINTORA_BUILD_BENCHMARKS=OFF)
# ccache, where installed, makes rebuilds after a switch of branch cheap.
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
else
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER=)
fi

configure() { # configure <dir> <cmake options...>
    local dir=$1
    shift
    if [ -e "$dir" ] && [ ! -w "$dir" ]; then
        echo "$dir/ belongs to $(stat -c %U "$dir") (left by a run as another user?)." >&2
        echo "Remove it and run again:  sudo rm -rf $PWD/$dir" >&2
        exit 1
    fi
    echo "== configuring $dir/"
    local log
    log=$(mktemp)
    if ! cmake -S . -B "$dir" -DTINTORA_WERROR=ON "${launcher[@]}" "$@" >"$log" 2>&1; then
        cat "$log" >&2
        rm -f "$log"
        exit 1
    fi
    rm -f "$log"
}

compile() { # compile <dir> [cmake --build options...]
    echo "== building $1/"
    cmake --build "$1" --parallel "$jobs" "${@:2}"
}

run_tests() { # run_tests <dir> <what>
    echo "== tests, $2"
    ctest --test-dir "$1" --output-on-failure --parallel "$jobs" --no-tests=error
}

case "${1:-}" in
run)
    ensure_packages "${build_packages[@]}"
    configure build "${plain_options[@]}"
    compile build --target tintora
    echo "== starting build/src/tintora"
    exec build/src/tintora
    ;;
test)
    ensure_packages "${build_packages[@]}" "${test_packages[@]}"
    configure build "${plain_options[@]}"
    compile build
    configure build-asan "${asan_options[@]}"
    compile build-asan
    run_tests build "plain build"
    run_tests build-asan "AddressSanitizer + UndefinedBehaviorSanitizer build"
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
