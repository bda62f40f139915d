#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them; each prints a ratio against a baseline
# measured in the same run, or a count against its goal. Not part of the tests. Timings
# depend on the machine's load, printed with them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/tools/packages.sh"
install_packages "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
build="$here/build-bench"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLON_TESTS=OFF \
    -DQUILLON_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)"

echo "== Verse list loading"
"$build/bench_verselist"
echo "== Settings file"
"$build/bench_inifile"
echo "== Layout pass"
QT_QPA_PLATFORM=offscreen "$build/bench_layout"
echo "== Start-up until the verse is on screen, and peak memory"
bash "$here/bench/startup.sh" "$build"
echo "== Idle wake-ups"
bash "$here/bench/idle.sh" "$build"
echo "== Verses far wider than the screen: peak memory and the time a right click takes to open the menu"
bash "$here/bench/hugeverse.sh" "$build/quillon"
