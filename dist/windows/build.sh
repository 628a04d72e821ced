#!/usr/bin/env bash
# build.sh [build folder]: cross-builds Tintora for 64-bit Windows with
# MinGW-w64, the program and every test, warnings as errors, in the build
# folder (default build-windows/ in the clone). The Qt for Windows comes from
# qt.sh (the prebuilt tree, checked and unpacked, or one built from Debian's
# source); the tests run under Wine through CTest (see test.sh).
#   TINTORA_WINDOWS_TESTS=OFF  the program alone (what package.sh ships)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$root/scripts/ensure-packages.sh"
source "$here/qt.sh"
source "$root/scripts/compiler-cache.sh"

build=$(realpath -m "${1:-$root/build-windows}")
ensure_packages_for build windows
qt=$(windows_qt "$(dirname "$build")/build-windows-qt")
tests=${TINTORA_WINDOWS_TESTS:-ON}

echo "== configuring $build (Qt for Windows in $qt)"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The tests run through the emulator, run-under-wine.sh, with the prefix
# the caller started (start_wine in wine-session.sh).
if ! cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/toolchain-mingw64.cmake" -DCMAKE_PREFIX_PATH="$qt" \
    "${compiler_launcher[@]}" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=Release -DTINTORA_WERROR=ON -DTINTORA_SANITIZE=OFF \
    -DTINTORA_BUILD_TESTS="$tests" -DTINTORA_BUILD_BENCHMARKS=OFF -DTINTORA_BUILD_FUZZERS=OFF \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$here/run-under-wine.sh;$qt" >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
fi
echo "== building $build"
cmake --build "$build" --parallel "$(nproc)"
