#!/usr/bin/env bash
# The context menu and the timer as a person meets them: Ctrl+click copies, a right click opens
# the menu at the pointer (higher up near the bottom edge), the keyboard chooses from it, Exit
# ends the program, and a preset period advances the verse by itself.
source "$(dirname "$0")/lib.sh"
e2e_setup
LIST="$QUILLON_SOURCE_DIR/tests/fixtures/lists/ordered.txt"
# Position 0 shows line 1 after the start's one step.
preset_options() {
    preset_settings '[App]' "Top=$1" '[Options]' "FileList=$LIST" 'Random=0' 'Position=0' \
        "Timer=$2" '[Hints]' 'Click=0' 'Menu=0' 'Opacity=0'
}

# Right-clicks the panel with the keys given held; sets MENU to the menu window and POINTER to
# "X Y".
open_menu() {
    local before
    before=$(visible_windows)
    click_panel 3 "$@"
    POINTER=$(pointer_position)
    e2e_wait_for 5 a_window_opened_since "$before" || true
    MENU=$(window_opened_since "$before" || true)
}

menu_corner() { window_geometry "$MENU" | cut -d' ' -f1,2; }
menu_height() { window_geometry "$MENU" | cut -d' ' -f4; }

preset_options 120 0
let_assistive_technology_read
start_quillon

click_panel 1 ctrl
check "Ctrl+click copies verse and reference" e2e_wait_for 5 clipboard_is \
    "The LORD is my shepherd; I shall not want. Psalm 23:1(FX)"

open_menu
check "a right click opens a menu window" test -n "$MENU"
check "its top-left corner is at the pointer ($(menu_corner) for $POINTER)" \
    test "$(menu_corner)" = "$POINTER"
plain_height=$(menu_height)
screenshot menu-open
xdotool key Escape
check "Escape closes the menu" e2e_wait_for 3 window_closed "$MENU"
check "the verse window stays" test "$(quillon_window_count)" -eq 1

open_menu shift
screenshot menu-shift
check "with Shift two more items ($(menu_height) against $plain_height pixels)" \
    test "$(menu_height)" -gt "$plain_height"
xdotool key Escape
e2e_wait_for 3 window_closed "$MENU" || true

transparent_saved() { [ "$(section_setting Options Opacity)" = 0 ]; }
choose_from_menu open_menu Transparent || true
check "Transparent chosen with the keyboard saves Opacity=0" e2e_wait_for 5 transparent_saved
read -r left top width height <<<"$(window_geometry "$(quillon_window)")"
pixel() { convert "$ARTIFACTS/transparent.png" -crop "1x1+$1+$2" -format '%[fx:int(255*r)]' info:; }
# The panel is drawn again after the file is written.
shows_background() {
    local middle=$((top + height / 2))
    screenshot transparent
    [ "$(pixel $((left + 3)) "$middle")" = "$(pixel $((left - 20)) "$middle")" ]
}
check "the panel shows the background unchanged" e2e_wait_for 3 shows_background

choose_from_menu open_menu Exit || true
check "Exit from the menu ends the program" \
    e2e_wait_for 5 bash -c "! kill -0 $QUILLON_PID"
wait "$QUILLON_PID" && status=0 || status=$?
check "with status 0 ($status)" test "$status" -eq 0

# Low on the screen, with a period of 10 seconds.
preset_options 880 10
start_quillon
started=$(date +%s%N)
open_menu
read -r x y <<<"$POINTER"
check "near the bottom edge the menu opens 250 above the pointer ($(menu_corner) for $POINTER)" \
    test "$(menu_corner)" = "$x $((y - 250))"
screenshot menu-low
xdotool key Escape
id=$(quillon_window)
shown=$(window_image_hash "$id")
position=$(setting Position)
verse_changed() { [ "$(window_image_hash "$id")" != "$shown" ]; }
e2e_wait_for 12 verse_changed || true
advanced_ms=$(elapsed_ms "$started")
# The ticks keep their own rhythm, so the 10th after the restart comes 9 to 10 s after it.
check "the verse advances by itself at the 10th tick after the right click (${advanced_ms} ms)" \
    test "$advanced_ms" -ge 9000 -a "$advanced_ms" -le 11000
check "the advance alone writes nothing" test "$(setting Position)" = "$position"
click_panel 1 shift
check "a Shift+click saves the next position" e2e_wait_for 5 setting_is Position $((position + 1))

e2e_finish
