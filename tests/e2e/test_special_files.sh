#!/usr/bin/env bash
# A FIFO in place of the settings file: the program starts with the defaults and one message
# naming the file (shown while the window is made, as a refused list's is), never waits on it
# and never puts a file in its place. A signal while that
# message is open still ends the program at once, and its guard files go with it.
source "$(dirname "$0")/lib.sh"
e2e_setup
folder=$(dirname "$(settings_file)")
mkdir -p "$folder"
mkfifo "$(settings_file)"
guard="$XDG_RUNTIME_DIR/quillon-$(id -u)"

one_window() { test "$(quillon_window_count)" -eq 1; }
panel_alone() { quillon_window >/dev/null && test "$(quillon_window_count)" -eq 1; }
start_with_message() {
    "$QUILLON_BIN" >"$ARTIFACTS/quillon.log" 2>&1 &
    QUILLON_PID=$!
    PIDS+=("$QUILLON_PID")
    e2e_wait_for 5 one_window
}

check "a FIFO as the settings file: its message within 5 s" start_with_message
screenshot special-fifo-message
started=$(date +%s%N)
kill -TERM "$QUILLON_PID"
ended() { ! kill -0 "$QUILLON_PID" 2>/dev/null; }
e2e_wait_for 3 ended || true
check "SIGTERM with the start-up message open ends the program ($(elapsed_ms "$started") ms)" \
    test "$(elapsed_ms "$started")" -lt 1000
status=0
wait "$QUILLON_PID" || status=$?
check "with exit status 0 ($status)" test "$status" -eq 0
check "and leaves no lock or socket behind" test ! -e "$guard.lock" -a ! -e "$guard.socket"

check "a second start shows the message again" start_with_message
xdotool key Return
e2e_wait_for 5 panel_alone || true
screenshot special-fifo-panel
check "after it the panel shows, alone: one message only" panel_alone
click_panel 1
wheel_panel 4
close_window "$(quillon_window)"
e2e_wait_for 5 ended || true
check "the program ends when its window closes" ended
check "the FIFO is still a FIFO" test -p "$(settings_file)"
check "and nothing else was left in the folder" test "$(ls -A "$folder")" = quillon.cfg

e2e_finish
