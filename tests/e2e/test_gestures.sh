#!/usr/bin/env bash
# The panel under a person's pointer: clicks step through an ordered list, a drag moves the
# window without stepping, the wheel changes opacity, size and width, and each gesture is in
# the settings file at once.
source "$(dirname "$0")/lib.sh"
e2e_setup
list="$QUILLON_SOURCE_DIR/tests/fixtures/lists/ordered.txt"
preset_settings '[App]' 'Left=1000' 'Top=300' '[Options]' "FileList=$list" "PrevList=$list" \
    'Position=0' 'Random=0' 'Timer=0' '[Hints]' 'Click=0' 'Menu=0'
start_quillon
id=$(quillon_window)

# The start itself shows position 1; the file learns it with the first gesture.
click_panel 1
check "a left click saves the next position" e2e_wait_for 5 setting_is Position 2
click_panel 1 Alt_L
check "Alt+click saves the position before" e2e_wait_for 5 setting_is Position 1
xdotool click --repeat 2 --delay 60 1
check "a double click advances twice" e2e_wait_for 5 setting_is Position 3

read -r left top _ _ <<<"$(window_geometry "$id")"
saved_left=$(setting Left)
saved_top=$(setting Top)
drag_window "$id" -200 100
read -r dragged_left dragged_top _ _ <<<"$(window_geometry "$id")"
check "the window followed the drag by (-200, +100)" \
    test "$((dragged_left - left)) $((dragged_top - top))" = "-200 100"
check "Left and Top saved moved by (-200, +100) ($(setting Left), $(setting Top))" \
    test "$(setting Left) $(setting Top)" = "$((saved_left - 200)) $((saved_top + 100))"
check "the drag did not advance" test "$(setting Position)" = 3
screenshot gestures-dragged

# Opacity and Size are keys of the Hints section too.
opacity=$(section_setting Options Opacity)
click_panel 5
lowered=$(awk -v o="$opacity" 'BEGIN { print o - 0.006 }')
check "a notch towards the user lowers Opacity by 0.006 ($opacity -> $lowered)" \
    e2e_wait_for 5 section_setting_near Options Opacity "$lowered"
size=$(section_setting Font Size)
raised=$(awk -v s="$size" 'BEGIN { print s + 1.2 }')
click_panel 4 Control_L
check "Ctrl+wheel away raises Size by 1.2 ($size -> $raised)" \
    e2e_wait_for 5 section_setting_near Font Size "$raised"
click_panel 5 Control_L
check "Ctrl+wheel towards the user lowers it again" \
    e2e_wait_for 5 section_setting_near Font Size "$size"
click_panel 5 Shift_L Control_L
check "Shift+Ctrl+wheel towards the user narrows Width by 1" e2e_wait_for 5 setting_is Width 12
click_panel 4 Shift_L Control_L
e2e_wait_for 5 setting_is Width 13 || true
click_panel 4 Shift_L Control_L
check "Shift+Ctrl+wheel away widens Width by 1 a notch ($(setting Width))" \
    e2e_wait_for 5 setting_is Width 14

# Every value as section/key=value, in a fixed order: a file written anew orders them its own way.
saved_values() {
    tr -d '\r' <"$(settings_file)" | awk '/^\[/ { section = $0; next } { print section $0 }' | sort
}

# Qt reports Alt+wheel as a horizontal turn: it still counts as a step that changes nothing.
before=$(saved_values)
rm "$(settings_file)"
click_panel 5 Alt_L
e2e_wait_for 5 test -e "$(settings_file)" || true
check "Alt+wheel writes the file again, unchanged" test "$(saved_values 2>/dev/null)" = "$before"
screenshot gestures-end
check "the program still runs" kill -0 "$QUILLON_PID"

e2e_finish
