#!/usr/bin/env bash
# Renders the hicolor PNG icons from tintora.svg. Run it after editing the SVG
# and commit the PNGs it writes: the build does not need librsvg.
set -euo pipefail
cd "$(dirname "$0")"

source ../../scripts/ensure-packages.sh
ensure_packages_for icons

id=io.github.tintora.Tintora
for size in 16 22 24 32 48 64 128 256; do
    dir=hicolor/${size}x${size}/apps
    mkdir -p "$dir"
    rsvg-convert --width "$size" --height "$size" tintora.svg --output "$dir/$id.png.tmp"
    mv "$dir/$id.png.tmp" "$dir/$id.png"
    echo "$dir/$id.png"
done
