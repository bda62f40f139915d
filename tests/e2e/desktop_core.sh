#!/usr/bin/env bash
# The core of what a person sees, under the window manager named by the argument: the panel at
# its saved place without a frame and off the taskbar, another program keeping the keyboard
# through the hint bubble while the panel comes above it and asks for no attention, a drag saved
# as shown, the menu at the pointer, a second start that brings the panel forward, the keyboard
# back on the panel after every dialog, and the same
# place after a restart.
source "$(dirname "$0")/lib.sh"
WM=${1:?name a window manager}
e2e_setup "$WM"
preset_settings '[App]' 'Left=700' 'Top=240' '[Options]' \
    "FileList=$QUILLON_SOURCE_DIR/tests/fixtures/lists/ordered.txt" 'Random=0' 'Timer=0' \
    '[Hints]' 'Menu=0' 'List=0' 'Font=0'

# Another program has the keyboard: a terminal that writes down what is typed into it, started
# where the panel will stand, as from a terminal in front of it.
typed="$E2E_ROOT/typed"
xterm -geometry 60x8+640+200 -title typist -e sh -c "cat >'$typed'" 2>/dev/null &
PIDS+=($!)
e2e_wait_for 10 xdotool search --onlyvisible --name '^typist$' >/dev/null
TYPIST=$(xdotool search --onlyvisible --name '^typist$' | head -n1)
give_typist_the_keyboard() {
    xdotool windowactivate "$TYPIST" 2>/dev/null || true
    e2e_wait_for 5 typist_has_keyboard
}
typist_has_keyboard() { [ "$(focused_window)" = "$TYPIST" ]; }
typist_is_active() { [ "$(active_window)" = "$TYPIST" ]; }
give_typist_the_keyboard
screenshot "core-$WM-desktop"

let_assistive_technology_read
start_quillon
id=$(quillon_window)
read -r left top width height <<<"$(window_geometry "$id")"
check "$WM: the panel maps at its saved place ($left,$top)" test "$left $top" = "700 240"
check "$WM: without a frame (outermost window $(window_geometry "$(outer_window "$id")"))" \
    test "$(window_geometry "$(outer_window "$id")")" = "$left $top $width $height"
check "$WM: skip-taskbar and skip-pager" \
    bash -c "xprop -id $id _NET_WM_STATE | grep SKIP_TASKBAR | grep -q SKIP_PAGER"
check "$WM: the terminal keeps the keyboard as the panel maps" typist_has_keyboard

bubble_shows() { xdotool search --onlyvisible --name '^ Help$' >/dev/null; }
check "$WM: the click hint shows" e2e_wait_for 3 bubble_shows
panel_above_typist() { [ "$(stack_place "$id")" -gt "$(stack_place "$TYPIST")" ]; }
check "$WM: the panel comes above the terminal that covered it as the hint shows" \
    e2e_wait_for 2 panel_above_typist
not_demanding_attention() { ! xprop -id "$id" _NET_WM_STATE | grep -q DEMANDS_ATTENTION; }
check "$WM: the panel is not marked as demanding attention ($(xprop -id "$id" _NET_WM_STATE))" \
    e2e_wait_for 2 not_demanding_attention
xdotool type --delay 30 "through the bubble"
xdotool key Return
check "$WM: what is typed while the hint shows reaches the terminal" \
    e2e_wait_for 3 grep -q "^through the bubble$" "$typed"
check "$WM: the terminal keeps the keyboard while the hint shows" typist_has_keyboard
check "$WM: and stays the active window" typist_is_active
screenshot "core-$WM-hint"
bubble_gone() { ! bubble_shows; }
check "$WM: the hint closes by itself" e2e_wait_for 5 bubble_gone
check "$WM: the terminal has the keyboard after the hint" typist_has_keyboard
# The terminal moves aside, so that the panel is seen against the desktop; a window manager
# busy with the hint's restack may miss the first request.
typist_aside() { [ "$(window_geometry "$TYPIST" | cut -d' ' -f1)" -lt 400 ]; }
for _ in 1 2 3; do
    xdotool windowmove "$TYPIST" 60 760
    e2e_wait_for 2 typist_aside && break
done

# The panel darkens what lies under it by about 5%, and a ring just outside it shows the desktop.
shot="$ARTIFACTS/core-$WM-panel.png"
screenshot "core-$WM-panel"
brightness() { convert "$shot" -crop "1x1+$1+$2" -format '%[fx:luminance]' info:; }
middle=$((top + height / 2))
inside=$(brightness $((left + 3)) "$middle")
outside=$(brightness $((left - 3)) "$middle")
check "$WM: see-through panel darkens by about 5% ($outside -> $inside)" \
    awk -v i="$inside" -v o="$outside" 'BEGIN { exit !(o > 0.2 && i / o > 0.92 && i / o < 0.98) }'

# A drag moves the panel by the pointer's way, and the settings file has where it stands.
drag_window "$id" -150 80
read -r dragged_left dragged_top _ _ <<<"$(window_geometry "$id")"
check "$WM: a drag moves the panel by (-150, +80) (to $dragged_left,$dragged_top)" \
    test "$dragged_left $dragged_top" = "$((left - 150)) $((top + 80))"
check "$WM: the saved place is where it stands ($(setting Left),$(setting Top))" \
    test "$(setting Left) $(setting Top)" = "$dragged_left $dragged_top"

before=$(visible_windows)
click_panel 3
pointer=$(pointer_position)
e2e_wait_for 5 a_window_opened_since "$before" || true
menu=$(window_opened_since "$before" || true)
check "$WM: a right click opens the menu at the pointer ($pointer)" \
    test -n "$menu" -a "$(window_geometry "${menu:-0}" | cut -d' ' -f1,2)" = "$pointer"
screenshot "core-$WM-menu"
xdotool key Escape
e2e_wait_for 3 window_closed "${menu:-0}" || true

# The user works in the terminal again, which stamps its input with the server's time as GTK
# and Qt programs do; then a launcher starts Quillon a second time.
give_typist_the_keyboard
xdotool type --delay 30 "later"
xdotool key Return
xprop -id "$TYPIST" -f _NET_WM_USER_TIME 32c -set _NET_WM_USER_TIME "$(x_server_time)"
messages="$E2E_ROOT/startup-messages"
record_startup_messages "$messages"
launch="e2e-launcher-$$"
DESKTOP_STARTUP_ID=$launch "$QUILLON_BIN" >>"$ARTIFACTS/quillon.log" 2>&1 &&
    status=0 || status=$?
check "$WM: a second start exits 0 ($status)" test "$status" -eq 0
verse_is_active() { [ "$(active_window)" = "$id" ] && [ "$(focused_window)" = "$id" ]; }
check "$WM: and brings the panel forward with the keyboard" e2e_wait_for 3 verse_is_active
check "$WM: above the terminal" \
    test "$(stack_place "$id")" -gt "$(stack_place "$TYPIST")"
check "$WM: the launcher's busy feedback is ended for its id" \
    e2e_wait_for 3 grep -qxF "remove: ID=\"$launch\"" "$messages"
screenshot "core-$WM-forward"

# The keys alone from here: a dialog or message opened from the panel gives the keyboard back
# as it closes, and Space shows the next verse.
position_moved() { [ "$(setting Position)" != "$1" ]; }
space_shows_next() {
    local before
    before=$(setting Position)
    xdotool key space
    e2e_wait_for 3 position_moved "$before"
}
# One of the windows that opened since the list given has the keyboard.
dialog_has_keyboard() {
    comm -13 <(printf "%s\n" "$1") <(visible_windows) | grep -x "$(focused_window)" >/dev/null
}
dialog_from_menu() {
    local before
    before=$(visible_windows)
    choose_from_menu menu_from_key "$1"
    e2e_wait_for 5 a_window_opened_since "$before" && e2e_wait_for 5 dialog_has_keyboard "$before"
}
close_dialog_by_key() {
    local dialog
    dialog=$(window_opened_since "$1")
    shift
    xdotool key "$@"
    e2e_wait_for 5 window_closed "$dialog"
}
for dialog in "font dialog:Font" "list dialog:List"; do
    shown=$(visible_windows)
    dialog_from_menu "${dialog#*:}" || true
    check "$WM: the ${dialog%:*} opens from the menu" a_window_opened_since "$shown"
    close_dialog_by_key "$shown" Escape
    check "$WM: Escape from the ${dialog%:*} gives the panel the keyboard" \
        e2e_wait_for 3 verse_is_active
    check "$WM: and Space then shows the next verse" space_shows_next
done
# A list file with a line over 1 MB is refused with a message.
huge="$E2E_ROOT/huge.txt"
{ echo title; head -c 1100000 /dev/zero | tr '\0' a; printf '\tHuge 1:1\n'; } >"$huge"
shown=$(visible_windows)
dialog_from_menu List || true
xdotool type --delay 20 "$huge"
xdotool key Return
screenshot "core-$WM-refused-list"
message_shows() { [ "$(quillon_window_count)" -ge 2 ]; }
check "$WM: a refused list shows a message" e2e_wait_for 5 message_shows
close_dialog_by_key "$shown" Return
check "$WM: OK on the message gives the panel the keyboard" e2e_wait_for 3 verse_is_active
check "$WM: and Space then shows the next verse" space_shows_next
check "$WM: the list in use stays the list of the settings" \
    test "$(setting FileList)" = "$QUILLON_SOURCE_DIR/tests/fixtures/lists/ordered.txt"

# Closed as the window manager's close button does and started again: the same place.
read -r stood_left stood_top _ _ <<<"$(window_geometry "$id")"
close_window "$id"
check "$WM: closing ends the program" e2e_wait_for 5 bash -c "! kill -0 $QUILLON_PID"
start_quillon
read -r left top _ _ <<<"$(window_geometry "$(quillon_window)")"
check "$WM: after a restart it stands where it stood ($left,$top)" \
    test "$left $top" = "$stood_left $stood_top"

e2e_finish
