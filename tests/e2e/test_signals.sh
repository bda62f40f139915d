#!/usr/bin/env bash
# A logout, a kill or Ctrl+C while the settings cannot be saved and a message box or the menu is
# open: the program saves once, writes the error to standard error and ends within a second.
# A second signal adds nothing.
source "$(dirname "$0")/lib.sh"
e2e_setup
folder=$(dirname "$(settings_file)")
preset_settings '[Options]' "FileList=$QUILLON_SOURCE_DIR/tests/fixtures/lists/ordered.txt" \
    'Random=0' 'Timer=0' '[Hints]' 'Click=0' 'Menu=0' 'Opacity=0'

# As root a mode change does not stop writes: a read-only file system does, or else an
# immutable folder.
lock_settings() {
    if [ "$(id -u)" -ne 0 ]; then
        chmod a-w "$folder"
        trap 'chmod u+w "$folder"; e2e_cleanup' EXIT
    elif mount -t tmpfs -o size=64k tmpfs "$folder" 2>/dev/null; then
        trap 'umount -l "$folder" 2>/dev/null || true; e2e_cleanup' EXIT
        cp "$E2E_ROOT/preset.cfg" "$(settings_file)"
        mount -o remount,ro "$folder"
    elif chattr +i "$folder" 2>/dev/null; then
        trap 'chattr -i "$folder"; e2e_cleanup' EXIT
    else
        echo "skipped: no way to make the settings folder unwritable for root here"
        exit 0
    fi
}
cp "$(settings_file)" "$E2E_ROOT/preset.cfg"
lock_settings
saved=$(cat "$(settings_file)")

# Sends the signals one right after the other and sets ENDED_MS to the time until the program
# was gone (empty when it still ran after 3 s: it is then killed) and STATUS to its exit status.
signal_quillon() {
    local start signal
    start=$(date +%s%N)
    for signal in "$@"; do kill -s "$signal" "$QUILLON_PID"; done
    ENDED_MS=
    if e2e_wait_for 3 bash -c "! kill -0 $QUILLON_PID"; then
        ENDED_MS=$(elapsed_ms "$start")
    else
        kill -KILL "$QUILLON_PID"
    fi
    STATUS=0
    wait "$QUILLON_PID" || STATUS=$?
}

save_errors() { grep -c 'Cannot save the settings file' "$ARTIFACTS/quillon.log" || true; }

for signal in TERM INT HUP; do
    start_quillon
    click_panel 1
    e2e_wait_for 5 quillon_windows_are 2 || true
    check "SIG$signal test: a click brings the message box" test "$(quillon_window_count)" -eq 2
    screenshot "signals-$signal"
    signal_quillon "$signal"
    check "SIG$signal with the message box open ends the program within a second (${ENDED_MS:-never} ms)" \
        test -n "$ENDED_MS" -a "${ENDED_MS:-9999}" -lt 1000
    check "SIG$signal: exit status 0" test "$STATUS" -eq 0
    check "SIG$signal: one save, its error on standard error" test "$(save_errors)" -eq 1
    check "SIG$signal: no message box is left" test "$(quillon_window_count)" -eq 0
done

start_quillon
before=$(visible_windows)
click_panel 3
check "a right click opens the menu" e2e_wait_for 5 a_window_opened_since "$before"
signal_quillon TERM HUP TERM
check "signals with the menu open end the program within a second (${ENDED_MS:-never} ms)" \
    test -n "$ENDED_MS" -a "${ENDED_MS:-9999}" -lt 1000
check "three signals: one save, one error" test "$(save_errors)" -eq 1
check "the settings file is as it was" test "$(cat "$(settings_file)")" = "$saved"

e2e_finish
