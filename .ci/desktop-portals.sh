#!/usr/bin/env bash
# Picking through the real screenshot portals of the desktops, headless:
# installs each desktop (the `portal` packages of scripts/debian-packages.txt),
# builds the program where `./build.sh test` has not, and runs the checks in
# tests/desktop/. They are a stage of their own, not part of `./build.sh
# test`, because a whole desktop is much to install on a developer's machine.
#
#   .ci/desktop-portals.sh        as a user with sudo, or as root
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh

say() { echo "== desktop portals: $*"; }
started=$SECONDS

ensure_packages_for build portal
if [ -f build/CMakeCache.txt ]; then
    # Left by ./build.sh test (as in CI): only what changed since is built.
    say "building build/src/tintora"
    cmake --build build --target tintora --parallel "$(nproc 2>/dev/null || echo 2)"
else
    ./build.sh program
fi

failed=0
for check in tests/desktop/*-portal.sh; do
    say "$check"
    status=0
    "$check" build/src/tintora || status=$?
    # The packages are installed above, so a check that skips has lost
    # something it needs: that fails the stage as a failed check does.
    case $status in
    0) ;;
    77) say "FAIL: $check skipped"; failed=1 ;;
    *) say "FAIL: $check ended with status $status"; failed=1 ;;
    esac
done
say "done in $((SECONDS - started)) s"
exit "$failed"
