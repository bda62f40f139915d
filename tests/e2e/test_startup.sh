#!/usr/bin/env bash
# Start-up as a person meets it: one frameless window off the taskbar at its default place,
# one copy per user, a killed copy no obstacle, white text on a see-through panel.
source "$(dirname "$0")/lib.sh"
e2e_setup
preset_settings '[Options]' "FileList=$QUILLON_SOURCE_DIR/tests/fixtures/lists/ordered.txt" \
    'Random=0' '[Hints]' 'Click=0' 'Menu=0'

start_quillon
id=$(quillon_window)
read -r left top width height <<<"$(window_geometry "$id")"
check "one visible window titled Quillon" \
    test "$(xdotool search --onlyvisible --name '^Quillon$' | wc -l)" -eq 1
check "mapped at left 1440, top 120" test "$left $top" = "1440 120"
check "kept off the taskbar and pager" \
    bash -c "xprop -id $id _NET_WM_STATE | grep -q SKIP_TASKBAR && xprop -id $id _NET_WM_STATE | grep -q SKIP_PAGER"

screenshot startup
shot="$ARTIFACTS/startup.png"
pixel() { convert "$shot" -crop "1x1+$1+$2" -format '%[fx:int(255*r)]' info:; }
panel=$(pixel $((left + 3)) $((top + height / 2)))
outside=$(pixel $((left - 20)) $((top + height / 2)))
brightest=$(convert "$shot" -crop "${width}x${height}+$left+$top" -format '%[fx:int(255*maxima.r)]' info:)
check "background under the panel darkened by about 5% ($outside -> $panel)" \
    test "$outside" -ge 100 -a "$panel" -ge $((outside * 93 / 100)) -a "$panel" -le $((outside * 97 / 100))
check "text pixels near white ($brightest)" test "$brightest" -ge 235

started=$(date +%s%N)
"$QUILLON_BIN"
status=$?
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
check "a second start exits 0 ($status)" test "$status" -eq 0
check "a second start ends within a second (${elapsed_ms} ms)" test "$elapsed_ms" -lt 1000
check "still one visible window" \
    test "$(xdotool search --onlyvisible --name '^Quillon$' | wc -l)" -eq 1

kill -9 "$QUILLON_PID"
wait "$QUILLON_PID" 2>/dev/null || true
e2e_wait_for 5 bash -c '! xdotool search --onlyvisible --name "^Quillon$" >/dev/null'
start_quillon
check "after kill -9 a new start runs" quillon_window

# The start reaches for the session bus on a thread of its own: a bus that is not there neither
# keeps the verse from showing nor the program from ending.
kill "$QUILLON_PID"
wait "$QUILLON_PID" 2>/dev/null || true
DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_ROOT/no-such-bus" start_quillon
check "without a session bus the verse window shows" quillon_window
started=$(date +%s%N)
kill "$QUILLON_PID"
wait "$QUILLON_PID"
status=$?
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
check "without a session bus it ends on SIGTERM with 0 ($status)" test "$status" -eq 0
check "without a session bus it ends within a second (${elapsed_ms} ms)" test "$elapsed_ms" -lt 1000

e2e_finish
