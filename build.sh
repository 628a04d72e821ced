#!/usr/bin/env bash
# One entry point for the two everyday jobs, and for the program alone:
#   ./build.sh run    install what is missing, build, start Tintora
#   ./build.sh test   install what is missing, build twice (plain and with
#                     AddressSanitizer + UndefinedBehaviorSanitizer), run every
#                     test and the formatting check in both, report both and
#                     fail when either failed
#   ./build.sh program  install what is missing, build build/src/tintora
#                     (for the checks that start it themselves)
# The packages are listed in scripts/debian-packages.txt.
# Run it as yourself: missing packages are installed with sudo (directly when
# run as root), and everything else runs as the user who called.
set -euo pipefail
cd "$(dirname "$0")"

source scripts/ensure-packages.sh

jobs=$(nproc 2>/dev/null || echo 2)

# What each build folder holds is said by its preset in CMakePresets.json:
# dev is build/, asan is build-asan/. A preset gives every option that
# decides what is built each time, so that what an earlier command left in a
# build folder's cache never counts; -Werror, which differs between the
# commands that share build/, is given here each time for the same reason.
source scripts/compiler-cache.sh

configure() { # configure <preset> <dir> <cmake options...>
    local preset=$1 dir=$2
    shift 2
    if [ -e "$dir" ] && [ ! -w "$dir" ]; then
        echo "$dir/ belongs to $(stat -c %U "$dir") (left by a run as another user?)." >&2
        echo "Remove it and run again:  sudo rm -rf $PWD/$dir" >&2
        exit 1
    fi
    echo "== configuring $dir/"
    local log
    log=$(mktemp)
    if ! cmake --preset "$preset" "${compiler_launcher[@]}" "$@" >"$log" 2>&1; then
        cat "$log" >&2
        rm -f "$log"
        exit 1
    fi
    rm -f "$log"
}

compile() { # compile <preset> <dir> [cmake --build options...]
    echo "== building $2/"
    cmake --build --preset "$1" --parallel "$jobs" "${@:3}"
}

# check <preset> <dir> <what> <cmake options...>: configures, builds and
# tests one tree. A build or test failure there is noted in the summary, and
# the other tree is still built and tested.
summary=()
total_passed=0
total_failed=0 # a tree that did not build counts as one failure
total_skipped=0
check() {
    local preset=$1 dir=$2 what=$3
    shift 3
    configure "$preset" "$dir" "$@"
    if ! compile "$preset" "$dir"; then
        summary+=("$what: did not build")
        total_failed=$((total_failed + 1))
        return
    fi
    echo "== tests, $what"
    local log
    log=$(mktemp)
    ctest --preset "$preset" --parallel "$jobs" --no-tests=error 2>&1 |
        tee "$log" || true
    # ctest ends with "N% tests passed, F tests failed out of T" and lists
    # the tests that failed or did not run.
    local total failed skipped line
    line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
    if [ -z "$line" ]; then
        summary+=("$what: ctest ran no test")
        total_failed=$((total_failed + 1))
        rm -f "$log"
        return
    fi
    total=${line##* }
    failed=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$line")
    skipped=$(grep -cE '^[[:space:]]+[0-9]+ - .* \(Skipped\)$' "$log" || true)
    rm -f "$log"
    local passed=$((total - failed - skipped))
    summary+=("$what: $passed passed, $failed failed, $skipped skipped (of $total)")
    total_passed=$((total_passed + passed))
    total_failed=$((total_failed + failed))
    total_skipped=$((total_skipped + skipped))
}

build_program() {
    ensure_packages_for build
    # No -Werror here: a warning from a newer compiler or Qt must not keep
    # anyone from building the program.
    configure dev build -DTINTORA_WERROR=OFF
    compile dev build --target tintora
}

case "${1:-}" in
run)
    build_program
    echo "== starting build/src/tintora"
    exec build/src/tintora
    ;;
program)
    build_program
    ;;
test)
    ensure_packages_for build test
    check dev build "plain build" -DTINTORA_WERROR=ON
    check asan build-asan "AddressSanitizer + UndefinedBehaviorSanitizer build" \
        -DTINTORA_WERROR=ON
    echo "== summary"
    printf '%s\n' "${summary[@]}"
    echo "total: $total_passed passed, $total_failed failed, $total_skipped skipped"
    # This command installs every tool a test needs, so a skipped test means
    # something is missing here: it fails the run as a failed test does.
    [ "$total_failed" -eq 0 ] && [ "$total_skipped" -eq 0 ]
    ;;
*)
    echo "usage: $0 run|test|program" >&2
    exit 2
    ;;
esac
