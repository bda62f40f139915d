#!/usr/bin/env bash
# Start-up time to the window mapped, and peak memory, of the program against a bare
# frameless Qt window, each started several times on the same virtual display.
set -euo pipefail
program=$1
bare=$2
rounds=${ROUNDS:-15}
source "$(dirname "$0")/display.sh"

# One watcher of the screen reports every window mapped, so no polling connection can crowd
# out the program's own.
coproc WATCH { xev -root -event substructure 2>/dev/null; }

wait_for_map() {
    local line
    while read -r -t 10 line <&"${WATCH[0]}"; do
        [[ $line == MapNotify* ]] && return
    done
}

# Milliseconds from the start to the window being mapped, then the peak memory in kB.
measure_once() {
    local binary=$1 started pid
    started=$(date +%s%N)
    "$binary" >/dev/null 2>&1 &
    pid=$!
    wait_for_map
    local elapsed=$((($(date +%s%N) - started) / 1000000))
    sleep 0.3
    local peak
    peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$elapsed $peak"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

run() {
    local binary=$1 title=$2 i
    for i in $(seq "$rounds"); do measure_once "$binary"; done >"$scratch/$title"
}

run "$bare" Bare
run "$program" Quillon
bare_ms=$(cut -d' ' -f1 "$scratch/Bare" | median)
bare_kb=$(cut -d' ' -f2 "$scratch/Bare" | median)
ms=$(cut -d' ' -f1 "$scratch/Quillon" | median)
kb=$(cut -d' ' -f2 "$scratch/Quillon" | median)
awk -v b="$bare_ms" -v q="$ms" -v bk="$bare_kb" -v qk="$kb" 'BEGIN {
    printf "bare window %d ms, %.1f MB   Quillon %d ms, %.1f MB   time ratio %.2f (at most 1.3)   memory +%.1f MB (at most 10)\n",
        b, bk / 1024, q, qk / 1024, q / b, (qk - bk) / 1024 }'
