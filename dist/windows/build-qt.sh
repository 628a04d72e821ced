#!/usr/bin/env bash
# build-qt.sh <prefix>: builds Qt 6.4.2 (Core, Gui, Widgets, Test, with the
# windows, offscreen and minimal platforms and the windowsvista style) for
# 64-bit Windows with MinGW-w64, from Debian 12's own qt6-base source, and
# installs it in <prefix>. About 20 minutes on two cores. Needs a deb-src
# line for the Debian archive in the machine's apt sources; the packages are
# the windows and windows-qt jobs of scripts/debian-packages.txt.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/ensure-packages.sh"
[ $# -eq 1 ] || {
    echo "usage: $0 <prefix>" >&2
    exit 2
}
prefix=$(realpath -m "$1")
ensure_packages_for windows windows-qt

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
echo "== fetching the qt6-base source from this machine's apt sources"
if ! apt-get source --download-only qt6-base >/dev/null; then
    echo "apt-get source found no qt6-base: add a deb-src line for the Debian archive" \
        "of this machine's apt sources and run apt-get update" >&2
    exit 1
fi
dpkg-source --no-check -x qt6-base_*.dsc source >/dev/null
echo "== configuring"
# Debian's +dfsg source leaves out src/3rdparty/wintab, which tablet events
# need; with OpenGL off, dynamic OpenGL must be off too, or the windows
# platform does not compile.
cmake -S source -B build -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/toolchain-mingw64.cmake" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_zstd=OFF -DFEATURE_pkg_config=OFF >configure.log
echo "== building (about 20 minutes on two cores)"
cmake --build build --parallel "$(nproc)" >build.log
cmake --install build >/dev/null
echo "== Qt for Windows installed in $prefix"
