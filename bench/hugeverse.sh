#!/usr/bin/env bash
# Peak memory and the time a right click takes to open the menu, with a verse list whose verse
# is one long line without blanks, against an ordinary verse measured in the same run.
set -euo pipefail
program=$1
source "$(dirname "$0")/session.sh"
bench_session
scratch=$BENCH_ROOT
mkdir -p "$XDG_CONFIG_HOME/Quillon"

coproc WATCH { xev -root -event substructure 2>/dev/null; }

# Waits up to the given seconds for the next window to be mapped; fails if none is.
wait_for_map() {
    local line deadline=$(($(date +%s) + $1))
    while [ "$(date +%s)" -lt "$deadline" ]; do
        read -r -t 1 line <&"${WATCH[0]}" || continue
        [[ $line == MapNotify* ]] && return 0
    done
    return 1
}

# A list of one verse: the text given and a reference.
write_list() {
    printf 'Title\n%s\tRef 1:1\n' "$2" >"$scratch/$1.txt"
}

# Prints the peak memory in kB and the milliseconds from a right click to the menu's map
# ("none" when no menu came within 30 s).
measure() {
    local list=$1 pid started menu_ms
    printf '[App]\r\nLeft=100\r\nTop=100\r\n[Options]\r\nFileList=%s\r\n[Hints]\r\nClick=0\r\nMenu=0\r\n' \
        "$scratch/$list.txt" >"$XDG_CONFIG_HOME/Quillon/quillon.cfg"
    "$program" >/dev/null 2>&1 &
    pid=$!
    wait_for_map 60
    sleep 1
    xdotool mousemove 150 150
    started=$(date +%s%N)
    xdotool click 3
    if wait_for_map 30; then
        menu_ms=$((($(date +%s%N) - started) / 1000000))
    else
        menu_ms=none
    fi
    sleep 0.5
    local peak geometry
    peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    geometry=$(xwininfo -root -tree | awk '/"Quillon"/ {print $(NF-1); exit}')
    xdotool key Escape
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$peak $menu_ms $geometry"
}

write_list ordinary "The LORD is my shepherd; I shall not want."
write_list blankless-2000 "$(head -c 2000 /dev/zero | tr '\0' w)"
write_list blankless-20000 "$(head -c 20000 /dev/zero | tr '\0' w)"

read -r base_kb base_ms base_geometry <<<"$(measure ordinary)"
printf '%-26s peak %7.1f MB  menu after %5s ms  window %s\n' "ordinary verse" \
    "$(echo "$base_kb / 1024" | bc -l)" "$base_ms" "$base_geometry"
for list in blankless-2000 blankless-20000; do
    read -r kb ms geometry <<<"$(measure "$list")"
    awk -v name="$list" -v k="$kb" -v bk="$base_kb" -v m="$ms" -v g="$geometry" 'BEGIN {
        printf "%-26s peak %7.1f MB  menu after %5s ms  window %s   memory %+.1f MB (at most 20)\n",
            name, k / 1024, m, g, (k - bk) / 1024 }'
done
