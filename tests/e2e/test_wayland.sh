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

# Only the compositor knows where the panel is: it is found on the screen by its white text,
# with the pointer parked in a corner that is blacked out so that its arrow is not taken for
# text.
park_pointer() { xdotool mousemove 1900 1060 && sleep 0.3; }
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
xdotool mousemove "$x" "$y"
sleep 0.3
screenshot wayland-pointer
xdotool click 3
sleep 1
screenshot wayland-menu
corner=$(changed_corner wayland-pointer wayland-menu)
check "a right click opens the menu at the pointer ($corner for $x $y)" near_point "$corner" "$x $y"
check "and it stays open" kill -0 "$QUILLON_PID"
xdotool key Escape
sleep 0.5

park_pointer
read -r before_x before_y <<<"$(text_centre wayland-before-drag)"
xdotool mousemove "$before_x" "$before_y"
sleep 0.2
xdotool mousedown 1
for _ in $(seq 10); do
    xdotool mousemove_relative -- 20 10
    sleep 0.05
done
xdotool mouseup 1
sleep 0.5
park_pointer
read -r after_x after_y <<<"$(text_centre wayland-dragged)"
check "a drag moves the panel by (200, 100) (from $before_x,$before_y to $after_x,$after_y)" \
    near_point "$((after_x - before_x)) $((after_y - before_y))" "200 100"
check "the drag does not count as a click" test "$(setting Position)" = 2
check "the saved place stays as it was ($(setting Left),$(setting Top))" \
    test "$(setting Left) $(setting Top)" = "700 240"
# The compositor's move grab keeps the release that ends the drag; the next right click opens
# the menu all the same.
xdotool mousemove "$after_x" "$after_y"
sleep 0.3
screenshot wayland-pointer-after-drag
xdotool click 3
sleep 1
screenshot wayland-menu-after-drag
corner=$(changed_corner wayland-pointer-after-drag wayland-menu-after-drag)
check "the first right click after the drag opens the menu at the pointer ($corner)" \
    near_point "$corner" "$after_x $after_y"
xdotool key Escape
sleep 0.5
xdotool mousemove "$after_x" "$after_y" click 1
check "a click after the drag still shows the next verse" \
    e2e_wait_for 3 bash -c "grep -aq '^Position=3' '$(settings_file)'"

xdotool click 3
sleep 0.7
xdotool key Up Return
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
