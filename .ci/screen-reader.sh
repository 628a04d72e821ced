#!/usr/bin/env bash
# The real screen reader against the real program, headless: installs Orca
# and the session it runs in (the `orca` packages of
# scripts/debian-packages.txt), builds the program where `./build.sh test`
# has not, and runs tests/desktop/orca-check.sh. A stage of its own, not
# part of `./build.sh test`, because a screen reader is much to install on a
# developer's machine.
#
#   .ci/screen-reader.sh        as a user with sudo, or as root
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh

say() { echo "== screen reader: $*"; }
started=$SECONDS

ensure_packages_for build orca
if [ -f build/CMakeCache.txt ]; then
    # Left by ./build.sh test (as in CI): only what changed since is built.
    say "building build/src/tintora"
    cmake --build build --target tintora --parallel "$(nproc 2>/dev/null || echo 2)"
else
    ./build.sh program
fi

failed=0
say "tests/desktop/orca-check.sh"
status=0
tests/desktop/orca-check.sh build/src/tintora || status=$?
# The packages are installed above, so a check that skips has lost
# something it needs: that fails the stage as a failed check does.
case $status in
0) ;;
77) say "FAIL: the check skipped"; failed=1 ;;
*) say "FAIL: the check ended with status $status"; failed=1 ;;
esac
say "done in $((SECONDS - started)) s"
exit "$failed"
