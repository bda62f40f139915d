#!/usr/bin/env bash
# A full disk as a person meets it: the settings folder is a small file system that fills up.
# A wheel step then brings the usual message naming the file and the reason, and the settings
# file stays exactly as it was; once there is room again, the next save goes through.
source "$(dirname "$0")/lib.sh"
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: mounting a small file system as the settings folder needs root"
    exit 0
fi
e2e_setup
folder=$(dirname "$(settings_file)")
mkdir -p "$folder"
if ! mount -t tmpfs -o size=64k tmpfs "$folder"; then
    echo "skipped: this machine does not allow mounting a file system"
    exit 0
fi
trap 'umount -l "$folder" 2>/dev/null || true; e2e_cleanup' EXIT

preset_settings '[App]' 'Left=600' 'Top=300' '[Options]' "FileList=$QUILLON_SOURCE_DIR/tests/fixtures/lists/ordered.txt" \
    'Opacity=0.125' 'Random=0' 'Timer=0' '[Hints]' 'Click=0' 'Menu=0' 'Opacity=0'
cp "$(settings_file)" "$E2E_ROOT/before.cfg"
start_quillon
# Every free block goes to a filler file; dd ends with "No space left on device".
dd if=/dev/zero of="$folder/filler" bs=4096 2>/dev/null || true
check "the settings folder is full" test "$(df --output=avail "$folder" | tail -n1 | tr -d ' ')" -eq 0

wheel_panel 4
e2e_wait_for 5 quillon_windows_are 2 || true
screenshot fulldisk-message
check "a wheel step on a full disk brings one message box" test "$(quillon_window_count)" -eq 2
check "the settings file is unchanged, byte for byte" cmp -s "$E2E_ROOT/before.cfg" "$(settings_file)"
check "no temporary file is left behind" \
    test "$(ls -A "$folder" | sort | tr '\n' ' ')" = "filler quillon.cfg "
xdotool key Return
e2e_wait_for 5 quillon_windows_are 1 || true
check "the program goes on after the message" kill -0 "$QUILLON_PID"

rm "$folder/filler"
wheel_panel 4
check "with room again the next wheel step saves" \
    e2e_wait_for 5 bash -c "! cmp -s '$E2E_ROOT/before.cfg' '$(settings_file)'"
check "and the file is whole" test "$(section_setting App Left) $(setting Random)" = "600 0"
check "without a message" test "$(quillon_window_count)" -eq 1

e2e_finish
