#!/usr/bin/env bash
# The settings file as a person meets it: a first start and close leave a complete file, the
# window comes back where it was left, and a settings folder that cannot be written costs a
# message box, not the program.
source "$(dirname "$0")/lib.sh"
e2e_setup
list="$QUILLON_SOURCE_DIR/tests/fixtures/lists/ordered.txt"
folder=$(dirname "$(settings_file)")

# Closes the verse window as the window manager's close button does and waits for the end.
close_quillon() {
    close_window "$(quillon_window)"
    e2e_wait_for 5 bash -c "! kill -0 $QUILLON_PID"
}

start_quillon
check "a first start makes the settings folder" test -d "$folder"
check "a first start writes nothing yet" test ! -e "$(settings_file)"
check "closing the window ends the program" close_quillon
keys=$(tr -d '\r' <"$(settings_file)" | sed 's/=.*//' | tr '\n' ' ')
check "closing wrote the 22 keys in their order ($keys)" test "$keys" = "[App] Left Top \
[Font] Name Size Bold Italic Underline [Colors] Text [Options] Opacity Localization FileList \
PrevList Position Timer Width Random [Hints] Click Menu List Size Font Opacity "
check "every line ends with CR LF" \
    test "$(grep -c $'\r$' "$(settings_file)")" -eq "$(wc -l <"$(settings_file)")"
check "the defaults in their written forms" test "$(section_setting Font Size) \
$(section_setting Colors Text) $(section_setting Options Opacity) $(setting Random)" = \
    "20 -1 0.0500000007450581 1"

preset_settings '[Options]' "FileList=$list" 'Random=0' 'Timer=0' '[Hints]' 'Click=0' 'Menu=0'
start_quillon
id=$(quillon_window)
drag_window "$id" -500 300
read -r left top _ _ <<<"$(window_geometry "$id")"
close_quillon
start_quillon
read -r restarted_left restarted_top _ _ <<<"$(window_geometry "$(quillon_window)")"
check "a restart shows the window where it was left ($left, $top)" \
    test "$restarted_left $restarted_top" = "$left $top"
check "the saved place is that place" test "$(setting Left) $(setting Top)" = "$left $top"
close_quillon

# As root a mode change does not stop writes: an immutable folder does; where that is not
# available, a regular file stands where the folder belongs.
lock_settings() { chattr +i "$folder" 2>/dev/null || { rm -rf "$folder" && echo >"$folder"; }; }
unlock_settings() { chattr -i "$folder" 2>/dev/null || true; }
trap 'unlock_settings; e2e_cleanup' EXIT
lock_settings
saved=$(cat "$(settings_file)" 2>/dev/null || true)
start_quillon
check "the program starts with a settings folder it cannot write" \
    test "$(quillon_window_count)" -eq 1
click_panel 1
e2e_wait_for 5 quillon_windows_are 2 || true
screenshot settings-unwritable
check "a click brings one message box instead of a crash" test "$(quillon_window_count)" -eq 2
xdotool key Return
e2e_wait_for 5 quillon_windows_are 1 || true
check "the program goes on after the message" kill -0 "$QUILLON_PID"
click_panel 1
e2e_wait_for 5 quillon_windows_are 2 || true
check "the next click tries again and reports again" test "$(quillon_window_count)" -eq 2
xdotool key Return
e2e_wait_for 5 quillon_windows_are 1 || true
check "the file is as it was" test "$(cat "$(settings_file)" 2>/dev/null || true)" = "$saved"
close_window "$(xdotool search --onlyvisible --name '^Quillon$' | head -n1)"
e2e_wait_for 5 quillon_windows_are 2 || true
check "closing reports the failed save too" test "$(quillon_window_count)" -eq 2
xdotool key Return
check "and then the program ends" e2e_wait_for 5 bash -c "! kill -0 $QUILLON_PID"
unlock_settings

e2e_finish
