#!/usr/bin/env bash
# Where no X server runs: Qt's Wayland platform under a Wayland compositor, which places the
# panel itself and tells nobody where. The verse shows, a click changes it, the menu opens at
# the pointer, also at the first right click after a drag, a drag moves the panel while the
# saved place stays for the next X11 session, and Exit keeps it. With both displays set and no X server answering, Qt falls back to
# Wayland instead of giving up.
source "$(dirname "$0")/lib.sh"
e2e_setup wayland
preset_settings '[App]' 'Left=700' 'Top=240' '[Options]' \
    "FileList=$QUILLON_SOURCE_DIR/tests/fixtures/lists/ordered.txt" 'Random=0' 'Position=0' \
    'Timer=0' '[Hints]' 'Click=0' 'Menu=0'

# What the compositor shows is all there is to wait on: the screen, or a part of it, that
# changes from what a fingerprint taken before showed and then holds still.
screen_print() { python3 "$E2E_DIR/x11.py" screen "$@"; }
screen_changed() { python3 "$E2E_DIR/x11.py" changed "$@"; }
# Moves the pointer, or presses keys or a button, and waits until the part of the screen below
# and right of the pointer has changed.
at_pointer() {
    local x y
    case $1 in mousemove) x=$2 y=$3 ;; *) read -r x y <<<"$(pointer_position)" ;; esac
    python3 "$E2E_DIR/x11.py" after $((x - 20)) $((y - 20)) 200 280 xdotool "$@" || true
}

# Only the compositor knows where the panel is: it is found on the screen by its white text,
# with the pointer parked in a corner that is blacked out so that its arrow is not taken for
# text.
park_pointer() { [ "$(pointer_position)" = "1900 1060" ] || at_pointer mousemove 1900 1060; }
text_box() {
    screenshot "$1"
    convert "$ARTIFACTS/$1.png" -fill black -draw 'rectangle 1860,1020 1919,1079' \
        -colorspace gray -threshold 85% -trim -format '%X %Y %w %h' info: | tr -d '+'
}
panel_shows() { read -r _ _ TEXT_W _ <<<"$(text_box wayland-shown)" && [ "$TEXT_W" -gt 50 ]; }
text_centre() {
    local x y w h
    read -r x y w h <<<"$(text_box "$1")"
    echo "$((x + w / 2)) $((y + h / 2))"
}
# The top-left corner of what changed on the screen between two screenshots.
changed_corner() {
    convert "$ARTIFACTS/$1.png" "$ARTIFACTS/$2.png" -compose difference -composite \
        -colorspace gray -threshold 5% -trim -format '%X %Y' info: | tr -d '+'
}
near_point() {
    local ax ay bx by
    read -r ax ay <<<"$1"
    read -r bx by <<<"$2"
    [ $((ax - bx)) -le 3 ] && [ $((bx - ax)) -le 3 ] && [ $((ay - by)) -le 3 ] &&
        [ $((by - ay)) -le 3 ]
}

park_pointer
let_assistive_technology_read
QT_QPA_PLATFORM=wayland "$QUILLON_BIN" >"$ARTIFACTS/quillon.log" 2>&1 &
QUILLON_PID=$!
PIDS+=("$QUILLON_PID")
check "the verse shows under Wayland" e2e_wait_for 10 panel_shows

read -r x y <<<"$(text_centre wayland-start)"
xdotool mousemove "$x" "$y" click 1
check "a left click shows the next verse and saves it" \
    e2e_wait_for 3 bash -c "grep -aq '^Position=2' '$(settings_file)'"
park_pointer
screenshot wayland-before-menu
read -r x y <<<"$(text_centre wayland-before-menu)"
at_pointer mousemove "$x" "$y"
screenshot wayland-pointer
at_pointer click 3
screenshot wayland-menu
corner=$(changed_corner wayland-pointer wayland-menu)
check "a right click opens the menu at the pointer ($corner for $x $y)" near_point "$corner" "$x $y"
check "and it stays open" kill -0 "$QUILLON_PID"
at_pointer key Escape

park_pointer
read -r before_x before_y <<<"$(text_centre wayland-before-drag)"
at_pointer mousemove "$before_x" "$before_y"
before=$(screen_print)
xdotool mousedown 1
for _ in $(seq 10); do
    xdotool mousemove_relative -- 20 10
    # The pace of a hand: a drag is a gesture in time, not a jump.
    sleep 0.05
done
xdotool mouseup 1
screen_changed "$before" || true
park_pointer
read -r after_x after_y <<<"$(text_centre wayland-dragged)"
check "a drag moves the panel by (200, 100) (from $before_x,$before_y to $after_x,$after_y)" \
    near_point "$((after_x - before_x)) $((after_y - before_y))" "200 100"
check "the drag does not count as a click" test "$(setting Position)" = 2
check "the saved place stays as it was ($(setting Left),$(setting Top))" \
    test "$(setting Left) $(setting Top)" = "700 240"
# The compositor's move grab keeps the release that ends the drag; the next right click opens
# the menu all the same.
at_pointer mousemove "$after_x" "$after_y"
screenshot wayland-pointer-after-drag
at_pointer click 3
screenshot wayland-menu-after-drag
corner=$(changed_corner wayland-pointer-after-drag wayland-menu-after-drag)
check "the first right click after the drag opens the menu at the pointer ($corner)" \
    near_point "$corner" "$after_x $after_y"
at_pointer key Escape
xdotool mousemove "$after_x" "$after_y" click 1
check "a click after the drag still shows the next verse" \
    e2e_wait_for 3 bash -c "grep -aq '^Position=3' '$(settings_file)'"

choose_from_menu "at_pointer click 3" Exit || true
check "Exit from the menu ends the program" e2e_wait_for 5 bash -c "! kill -0 $QUILLON_PID"
check "Exit kept the saved place ($(setting Left),$(setting Top))" \
    test "$(setting Left) $(setting Top)" = "700 240"

# An X display that nobody serves, beside the Wayland one.
kill -9 "$QUILLON_PID" 2>/dev/null || true
park_pointer
DISPLAY=:65000 "$QUILLON_BIN" >"$ARTIFACTS/quillon-fallback.log" 2>&1 &
QUILLON_PID=$!
PIDS+=("$QUILLON_PID")
check "with no X server answering it falls back to Wayland" e2e_wait_for 10 panel_shows
check "and keeps running" kill -0 "$QUILLON_PID"

e2e_finish
