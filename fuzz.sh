#!/usr/bin/env bash
# Runs every libFuzzer target of tests/fuzz for SECONDS each (default 600), one after another,
# built with clang, AddressSanitizer and UndefinedBehaviorSanitizer. Inputs that reach new code
# are kept in build-fuzz/corpus/<name>; an input that fails is written to
# tests/fuzz/<name>/failures, to be checked in with its fix. Ends with each target's executions.
#     ./fuzz.sh [SECONDS] [TARGET...]      e.g. ./fuzz.sh 60 wrap
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-600}
shift || true
source "$here/tools/packages.sh"
install_packages "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for source in "$here"/tests/fuzz/fuzz_*.cpp; do
        name=$(basename "$source" .cpp)
        names+=("${name#fuzz_}")
    done
fi

build="$here/build-fuzz"
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUILLON_FUZZ=ON -DQUILLON_E2E=OFF >/dev/null
# The whole program too: clang must build every unit, not only those the targets link.
cmake --build "$build" -j "$(nproc)" --target quillon "${names[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.qpa.*=false;qt.text.*=false'
export LSAN_OPTIONS="suppressions=$here/tests/support/lsan.supp:print_suppressions=0"
summary=()
status=0
for name in "${names[@]}"; do
    corpus="$build/corpus/$name"
    failures="$here/tests/fuzz/$name/failures"
    mkdir -p "$corpus" "$failures"
    log="$build/fuzz-$name.log"
    echo "== fuzz_$name for $seconds s (log: $log)"
    if "$build/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$failures/" "$corpus" "$here/tests/fuzz/$name/seeds" \
        >"$log" 2>&1; then
        result="no finding"
    else
        result="FAILED: see $failures and $log"
        status=1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
    summary+=("fuzz_$name: ${runs:-?} executions in $seconds s, $result")
done
printf '%s\n' "${summary[@]}"
exit $status
