#!/usr/bin/env bash
# Renders the hicolor PNG icons from tintora.svg. Run it after editing the SVG
# and commit the PNGs it writes: the build does not need librsvg.
set -euo pipefail
cd "$(dirname "$0")"

source ../../scripts/ensure-packages.sh
ensure_packages_for icons

# Installed under the app id (dist/CMakeLists.txt renames them).
for size in 16 22 24 32 48 64 128 256; do
    dir=hicolor/${size}x${size}/apps
    mkdir -p "$dir"
    rsvg-convert --width "$size" --height "$size" tintora.svg --output "$dir/tintora.png.tmp"
    mv "$dir/tintora.png.tmp" "$dir/tintora.png"
    echo "$dir/tintora.png"
done
