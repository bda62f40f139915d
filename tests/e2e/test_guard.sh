#!/usr/bin/env bash
# The one-copy guard under faults: a lock left with a process id that now belongs to another
# program, simultaneous starts, a socket flooded with bytes or held open by silent peers or
# pressed against the open-file limit, and a start without any display.
source "$(dirname "$0")/lib.sh"
e2e_setup
preset_settings '[Options]' "FileList=$QUILLON_SOURCE_DIR/tests/fixtures/lists/ordered.txt" \
    'Random=0' 'Timer=0' '[Hints]' 'Click=0' 'Menu=0'
guard="$XDG_RUNTIME_DIR/quillon-$(id -u)"
peer() { python3 "$E2E_DIR/guard_peer.py" "$@"; }
# No connection waits in the socket's queue: the program has accepted every one.
all_accepted() { [ "$(ss -xlH src "$guard.socket" | awk '{print $3}')" = 0 ]; }

open_other_window
open_descriptors() { ls "/proc/$QUILLON_PID/fd" | wc -l; }
# The program has opened what its start opens: its descriptors stay as they are for a moment.
descriptors_settled() {
    local count
    count=$(open_descriptors)
    sleep 0.2
    [ "$(open_descriptors)" = "$count" ]
}
resident_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$QUILLON_PID/status"; }

# A copy killed outright leaves its lock; the process id in it now names another program that
# happens to bear the same name.
start_quillon
kill -9 "$QUILLON_PID"
wait "$QUILLON_PID" 2>/dev/null || true
cp "$(command -v sleep)" "$E2E_ROOT/quillon"
"$E2E_ROOT/quillon" 300 &
impostor=$!
PIDS+=("$impostor")
sed -i "1s/.*/$impostor/" "$guard.lock"
started=$(date +%s%N)
"$QUILLON_BIN" >>"$ARTIFACTS/quillon.log" 2>&1 &
QUILLON_PID=$!
PIDS+=("$QUILLON_PID")
panel_shows() { quillon_window >/dev/null; }
check "a lock naming a live process that answers nothing is taken over" \
    e2e_wait_for 10 panel_shows
check "after a short wait ($(elapsed_ms "$started") ms)" test "$(elapsed_ms "$started")" -lt 5000
check "the lock now names the running copy" test "$(head -n1 "$guard.lock")" = "$QUILLON_PID"
check "a second start brings it forward" second_start_raises
terminate_quillon

# Five starts at once: one window.
starters=()
for _ in 1 2 3 4 5; do
    "$QUILLON_BIN" >>"$ARTIFACTS/quillon.log" 2>&1 &
    starters+=($!)
done
PIDS+=("${starters[@]}")
running_starters() {
    local pid
    for pid in "${starters[@]}"; do
        if kill -0 "$pid" 2>/dev/null; then echo "$pid"; fi
    done
}
# The copies that find another one running end; the one left shows its window.
one_copy_left() { [ "$(running_starters | wc -l)" -le 1 ] && panel_shows; }
e2e_wait_for 10 one_copy_left || true
check "five simultaneous starts give one window" test "$(quillon_window_count)" -eq 1
running=$(running_starters | wc -l)
QUILLON_PID=$(running_starters | tail -n1)
check "and one running copy ($running)" test "$running" -eq 1
terminate_quillon

# Bytes without end: the guard reads a small request per connection and drops the rest.
start_quillon
before=$(resident_kb)
peer flood "$guard.socket" 100 3 >"$E2E_ROOT/flood" &
flooder=$!
e2e_wait_for 60 test -s "$E2E_ROOT/flood"
check "100 MB sent over $(cat "$E2E_ROOT/flood") connections leave the memory as it was ($before -> $(resident_kb) kB)" \
    test "$(resident_kb)" -lt $((before + 8192))
wait "$flooder" || true
check "a second start after the flood brings it forward" second_start_raises

# Silent peers: the oldest connections give way, and a later copy still gets through.
descriptors=$(open_descriptors)
peer hold "$guard.socket" 300 3 >"$E2E_ROOT/held" &
holder=$!
e2e_wait_for 10 test -s "$E2E_ROOT/held"
e2e_wait_for 5 all_accepted || true
check "300 silent connections hold few descriptors ($descriptors -> $(open_descriptors))" \
    test "$(open_descriptors)" -le $((descriptors + 8))
check "a second start gets through them" second_start_raises
wait "$holder" || true
terminate_quillon

# The open-file limit just above what the program uses: accept runs out of descriptors, and
# the guard pauses and listens on instead of closing its socket.
start_quillon
e2e_wait_for 5 descriptors_settled || true
limit=$(($(open_descriptors) + 2))
terminate_quillon
prlimit --nofile="$limit" "$QUILLON_BIN" >>"$ARTIFACTS/quillon.log" 2>&1 &
QUILLON_PID=$!
PIDS+=("$QUILLON_PID")
e2e_wait_for 10 quillon_window >/dev/null
e2e_wait_for 5 descriptors_settled || true
peer hold "$guard.socket" 50 2 >/dev/null
check "at the open-file limit ($limit) the socket stays" test -S "$guard.socket"
check "and a second start still brings the panel forward" second_start_raises
terminate_quillon

# No display at all, and one that nobody serves: one plain line and exit code 1.
no_display() {
    env -u DISPLAY -u WAYLAND_DISPLAY "$@" "$QUILLON_BIN" >"$E2E_ROOT/out" 2>"$E2E_ROOT/err" &&
        status=0 || status=$?
    lines=$(wc -l <"$E2E_ROOT/err")
    said=$(cat "$E2E_ROOT/err")
}
no_display
check "without DISPLAY: exit code 1 ($status)" test "$status" -eq 1
check "and one line on standard error naming it ($lines: $said)" \
    test "$lines" -eq 1 -a -n "$(grep DISPLAY "$E2E_ROOT/err")"
no_display DISPLAY=:65000
check "with a display nobody serves: exit code 1 ($status)" test "$status" -eq 1
check "and one line naming that display ($lines: $said)" \
    test "$lines" -eq 1 -a -n "$(grep -F ':65000' "$E2E_ROOT/err")"
check "nothing on standard output" test ! -s "$E2E_ROOT/out"

e2e_finish
