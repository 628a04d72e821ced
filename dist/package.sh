#!/usr/bin/env bash
# Builds the Debian package: a Release build in build-package/ (the package
# preset of CMakePresets.json), then `cpack -G DEB`. The last line printed is the path of the .deb.
#   dist/package.sh
# Missing packages are installed with apt-get, through sudo when this does
# not run as root (see scripts/ensure-packages.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/ensure-packages.sh
ensure_packages_for build package

build=build-package
cmake --preset package >/dev/null
cmake --build --preset package --parallel "$(nproc 2>/dev/null || echo 2)"
rm -f "$build"/tintora_*.deb
(cd "$build" && cpack -G DEB)

debs=("$PWD/$build"/tintora_*.deb)
if [ ! -f "${debs[0]}" ]; then
    echo "cpack wrote no tintora_*.deb into $build/" >&2
    exit 1
fi
echo "${debs[0]}"
