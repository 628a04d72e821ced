#!/usr/bin/env bash
# The fuzzers of tests/fuzz/ for a bounded time each: installs clang and its
# libFuzzer (the `fuzz` packages of scripts/debian-packages.txt, with the
# `build` ones), builds every target in build-fuzz/ and runs each in turn,
# starting from its committed seeds (tests/fuzz/corpus/<name>/) and the
# inputs earlier runs in this tree found (build-fuzz/corpus/<name>/). Any
# finding, a crash, a sanitizer report, a leak, an input that takes longer
# than the per-input timeout or more memory than the limit, fails the run,
# with the input that reproduces it printed and kept in build-fuzz/findings/.
#
#   .ci/fuzz.sh                      as a user with sudo, or as root
#   TINTORA_FUZZ_SECONDS=600 .ci/fuzz.sh css colorfile
#
# Names given run those targets only; the default is all of them.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh

say() { echo "== fuzz: $*"; }
started=$SECONDS
seconds=${TINTORA_FUZZ_SECONDS:-60}
# Far more than any one input takes (well under a millisecond): past it the
# input counts as a hang.
per_input=${TINTORA_FUZZ_TIMEOUT:-10}
jobs=${TINTORA_FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}

ensure_packages_for build fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for source in tests/fuzz/fuzz_*.cpp; do
        name=${source##*/fuzz_}
        targets+=("${name%.cpp}")
    done
fi

source scripts/compiler-cache.sh
say "configuring build-fuzz/ with clang"
cmake --preset fuzz "${compiler_launcher[@]}" -DTINTORA_WERROR=ON >/dev/null
say "building ${targets[*]}"
cmake --build --preset fuzz --parallel "$jobs" --target "${targets[@]/#/fuzz_}"

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
summary=()
for name in "${targets[@]}"; do
    fuzzer=build-fuzz/tests/fuzz/fuzz_$name
    corpus=build-fuzz/corpus/$name
    findings=build-fuzz/findings/$name
    mkdir -p "$corpus" "$findings"
    dict=()
    [ -f "tests/fuzz/$name.dict" ] && dict=("-dict=tests/fuzz/$name.dict")
    log=build-fuzz/fuzz-$name.log
    say "$name: $seconds s"
    status=0
    # New inputs go to the first folder; the committed seeds are only read.
    "$fuzzer" "$corpus" tests/fuzz/corpus/"$name" "${dict[@]}" \
        -max_total_time="$seconds" -timeout="$per_input" -rss_limit_mb=2048 \
        -max_len=4096 -use_value_profile=1 -print_final_stats=1 \
        -artifact_prefix="$findings/" >"$log" 2>&1 || status=$?
    grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)' "$log" || true
    runs=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+)/\1/p' "$log")
    rate=$(sed -nE 's/^stat::average_exec_per_sec: *([0-9]+)/\1/p' "$log")
    cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+/[0-9]+[a-zA-Z]*' "$log" | tail -n 1)
    if [ "$status" -eq 0 ]; then
        summary+=("$name: ok, ${runs:-?} runs (${rate:-?}/s), $cov")
        continue
    fi
    failed=1
    summary+=("$name: FINDING (status $status) after ${runs:-?} runs")
    say "FAIL: $name found a fault (status $status); its report:"
    # From the sanitizer's or libFuzzer's report to the end.
    sed -n '/^==[0-9]*==\|ERROR: libFuzzer\|runtime error\|^ALARM\|out-of-memory/,$p' "$log" |
        head -n 80
    while read -r unit; do
        say "reproducer $unit ($(stat -c %s "$unit") bytes), as bytes:"
        od -A d -c "$unit" | head -n 20
        say "run it again with: $fuzzer $unit"
    done < <(sed -nE 's/.*Test unit written to (.*)$/\1/p' "$log")
done

for line in "${summary[@]}"; do
    say "$line"
done
say "done in $((SECONDS - started)) s"
exit "$failed"
