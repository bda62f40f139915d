#!/usr/bin/env bash
# Start-up until the verse is on screen, and peak memory, of the program against a baseline
# window that shows the same verse in the same font, on one virtual display with a compositor.
# A third program, the baseline waiting 100 ms in its first paint, checks that the stopwatch
# sees the drawing itself. The three take turns in each round, in a rotating order; medians
# are compared.
# Usage: startup.sh BUILD_DIR (with quillon, bench_versewindow and bench_firstframe in it).
set -euo pipefail
build=$1
rounds=${ROUNDS:-21}
# Peak memory is read this long after the start: the first hint is due, the font list filled.
hold_ms=${HOLD_MS:-1500}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/session.sh"
bench_session

list="$build/lists/english-kjv.txt"
position=2

# The verse the program shows for the settings below: the one after the saved position,
# counting the lines that hold a verse (the first line, directives and notes hold none).
verse_line() {
    awk -v want=$((position + 1)) 'NR > 1 {
        sub(/\r$/, ""); line = $0
        gsub(/^[ \t]+|[ \t]+$/, "", line)
        if (length(line) < 6 || line ~ /^[#;]/) next
        if (n++ == want) { print line; exit }
    }' "$list"
}
abbreviation=$(awk -F'\t' '$1 == "#abbr" { print $2; exit }' "$list")
verse=$(verse_line | cut -f1)
reference="$(verse_line | cut -f2)($abbreviation)"

# The program writes its settings as it closes; every round starts from the same ones, a
# returning user's: hints seen, verses in file order.
preset_settings() {
    mkdir -p "$XDG_CONFIG_HOME/Quillon"
    printf '%s\r\n' "[App]" "Left=1440" "Top=120" "[Font]" "Name=Comic Sans MS" "Size=20" \
        "[Colors]" "Text=-1" "[Options]" "Localization=english" "FileList=$list" \
        "PrevList=$list" "Position=$position" "Timer=30" "Width=13" "Random=0" \
        "[Hints]" "Click=0" "Menu=0" "List=0" "Size=0" "Font=0" "Opacity=0" \
        >"$XDG_CONFIG_HOME/Quillon/quillon.cfg"
}

measure_quillon() {
    preset_settings
    "$build/bench_firstframe" "$hold_ms" "$build/quillon" >>"$BENCH_ROOT/quillon"
}

measure_baseline() {
    "$build/bench_firstframe" "$hold_ms" "$build/bench_versewindow" "$verse" "$reference" \
        >>"$BENCH_ROOT/baseline"
}

# Its peak memory is not wanted, so it is not held.
late_paint_ms=100
measure_late() {
    "$build/bench_firstframe" 0 "$build/bench_versewindow" "$verse" "$reference" \
        "$late_paint_ms" >>"$BENCH_ROOT/late"
}

programs=(quillon baseline late)
# A first start of each fills the file caches.
for program in "${programs[@]}"; do
    "measure_$program" >/dev/null
    : >"$BENCH_ROOT/$program"
done
load_before=$(bench_load)
for round in $(seq "$rounds"); do
    for turn in 0 1 2; do
        "measure_${programs[$(((round + turn) % 3))]}"
    done
done
load_after=$(bench_load)

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
column() { awk -v c="$2" '{ print $c }' "$BENCH_ROOT/$1" | median; }
# From the map to the verse: the time before the map, the noisiest part, taken away.
after_map() { awk '{ print $1 - $2 }' "$BENCH_ROOT/$1" | median; }

echo "verse shown: $verse $reference"
echo "$rounds rounds each, turns taken; medians; $load_before before, $load_after after"
awk -v bv="$(column baseline 1)" -v qv="$(column quillon 1)" -v lv="$(column late 1)" \
    -v bm="$(column baseline 2)" -v qm="$(column quillon 2)" \
    -v bk="$(column baseline 3)" -v qk="$(column quillon 3)" -v hold="$hold_ms" \
    -v late="$late_paint_ms" -v ba="$(after_map baseline)" -v la="$(after_map late)" 'BEGIN {
    printf "verse on screen: baseline %.1f ms, Quillon %.1f ms, ratio %.2f (goal 1.10)\n",
        bv, qv, qv / bv
    printf "  (mapped: baseline %.1f ms, Quillon %.1f ms)\n", bm, qm
    printf "peak memory at %d ms: baseline %.1f MB, Quillon %.1f MB, %+.1f MB (goal +3.0)\n",
        hold, bk / 1024, qk / 1024, (qk - bk) / 1024
    printf "stopwatch check: the baseline painting %d ms late shows its verse %.1f ms later,",
        late, lv - bv
    printf " %.1f ms later after its map", la - ba
    # Near nothing would mean the stopwatch saw a background fill, not the drawing.
    if (la - ba < 0.8 * late || la - ba > 1.3 * late) { print ": FAILED"; exit 1 }
    print ": ok" }'
