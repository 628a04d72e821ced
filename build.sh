#!/usr/bin/env bash
# One entry point for the two everyday jobs:
#   ./build.sh run    install what is missing, build, start Tintora
#   ./build.sh test   install what is missing, build twice (plain and with
#                     AddressSanitizer + UndefinedBehaviorSanitizer), run every test
# Packages are installed with apt-get when this runs as root; otherwise the
# missing ones are listed so that you can install them with sudo.
set -euo pipefail
cd "$(dirname "$0")"

build_packages=(cmake g++ make pkgconf qt6-base-dev libgl-dev fonts-liberation)
test_packages=(libbenchmark-dev xvfb xauth xdotool xclip imagemagick x11-utils x11-xserver-utils x11-xkb-utils desktop-file-utils appstream
    at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus-x11 openbox)

source scripts/ensure-packages.sh

jobs=$(nproc 2>/dev/null || echo 2)

build() { # build <dir> <cmake options...>
    local dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTORA_WERROR=ON "$@" >/dev/null
    cmake --build "$dir" --parallel "$jobs"
}

case "${1:-}" in
run)
    ensure_packages "${build_packages[@]}"
    build build -DTINTORA_BUILD_TESTS=OFF -DTINTORA_BUILD_BENCHMARKS=OFF
    exec build/src/tintora
    ;;
test)
    ensure_packages "${build_packages[@]}" "${test_packages[@]}"
    build build
    build build-asan -DCMAKE_BUILD_TYPE=Debug -DTINTORA_SANITIZE=ON -DTINTORA_BUILD_BENCHMARKS=OFF
    echo "== tests, plain build"
    ctest --test-dir build --output-on-failure --parallel "$jobs"
    echo "== tests, AddressSanitizer + UndefinedBehaviorSanitizer build"
    ctest --test-dir build-asan --output-on-failure --parallel "$jobs"
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
