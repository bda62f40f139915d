#!/usr/bin/env bash
# Wake-ups of the program while it sits idle for a minute, with the timer off and with a
# period of 10 s. A wake-up is a thread of the program leaving a sleep (a voluntary context
# switch), whatever woke it; the event loop's own time-outs, its timers firing, are counted
# apart on two more copies under strace. All four copies share one display and run at once.
# Usage: idle.sh BUILD_DIR
set -euo pipefail
build=$1
seconds=${IDLE_SECONDS:-60}
# Qt's painting helper threads retire 30 s after their last work; the minute starts after.
settle=${IDLE_SETTLE:-35}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/session.sh"
bench_session

# Voluntary context switches of each thread of a process, as "thread count" lines.
thread_sleeps() {
    local status
    for status in /proc/"$1"/task/*/status; do
        awk -v t="${status%/status}" '/^voluntary_ctxt_switches/ { print t, $2 }' "$status" \
            2>/dev/null || true
    done
}

# Wake-ups of a process over some seconds: the threads are read twice a second, so that one
# that ends on the way still counts up to its last reading; one that starts counts from zero.
count_wakeups() {
    local pid=$1 round thread count
    declare -A first last
    while read -r thread count; do first[$thread]=$count; done < <(thread_sleeps "$pid")
    for round in $(seq $((seconds * 2))); do
        sleep 0.5
        while read -r thread count; do last[$thread]=$count; done < <(thread_sleeps "$pid")
    done
    local total=0
    for thread in "${!last[@]}"; do total=$((total + last[$thread] - ${first[$thread]:-0})); done
    echo "$total"
}

# Waits of the main thread's event loop, where the program's timers run, that ended because
# their time was up rather than because of an event.
count_timeouts() {
    local pid=$1 log="$BENCH_ROOT/strace.$1"
    strace -f -qq -e trace=poll,ppoll,restart_syscall -o "$log" -p "$pid" &
    local tracer=$!
    sleep "$seconds"
    kill -INT "$tracer"
    wait "$tracer" 2>/dev/null || true
    # A call may be logged in two parts when threads interleave: its start, then its result;
    # a wait under way as the tracing begins is logged as restarted.
    awk -v main="$pid" '$1 != main { next }
        /poll\(/ { timed = !/tv_sec=0, tv_nsec=0|, 0(\)| <unfinished)/ }
        /= 0 \(Timeout\)/ && timed { n++ }
        /restart_syscall resumed>\) += 0$/ { n++ }
        END { print n + 0 }' "$log"
}

# Starts the program with its own settings and single-instance folder; prints its id.
start_with_timer() {
    local timer=$1 home
    home=$(mktemp -d "$BENCH_ROOT/copy.XXXX")
    local list="$build/lists/english-kjv.txt"
    mkdir -p "$home/config/Quillon" "$home/runtime"
    chmod 700 "$home/runtime"
    printf '%s\r\n' "[Options]" "FileList=$list" "PrevList=$list" "Timer=$timer" \
        "[Hints]" "Click=0" "Menu=0" >"$home/config/Quillon/quillon.cfg"
    XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" "$build/quillon" \
        >/dev/null 2>&1 &
    echo $!
}

copies=()
for timer in 0 10 0 10; do
    copies+=("$(start_with_timer "$timer")")
done
BENCH_PIDS+=("${copies[@]}")
sleep "$settle"
load_before=$(bench_load)
count_wakeups "${copies[0]}" >"$BENCH_ROOT/off" &
counters=($!)
count_wakeups "${copies[1]}" >"$BENCH_ROOT/period" &
counters+=($!)
count_timeouts "${copies[2]}" >"$BENCH_ROOT/off.timeouts" &
counters+=($!)
count_timeouts "${copies[3]}" >"$BENCH_ROOT/period.timeouts" &
counters+=($!)
wait "${counters[@]}"
per_minute() { awk -v n="$(cat "$BENCH_ROOT/$1")" -v s="$seconds" 'BEGIN { printf "%.0f", n * 60 / s }'; }
echo "measured over $seconds s, $settle s after the start; $load_before before, $(bench_load) after"
echo "idle wake-ups per minute, all threads: timer off $(per_minute off) (goal 0)," \
    "10 s period $(per_minute period)"
echo "  the event loop's timers firing: timer off $(per_minute off.timeouts) (goal 0)," \
    "10 s period $(per_minute period.timeouts) (goal 6, one a period)"
echo "  the rest with a period is each advance's work: the new verse laid out and painted" \
    "(Qt's raster engine splits large fills across its helper threads) and the X server's answers"
