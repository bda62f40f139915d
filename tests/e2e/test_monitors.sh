#!/usr/bin/env bash
# Several monitors, as laptops with a monitor beside them have them: the panel stands on the
# primary monitor wherever that lies on the desktop, a saved place that no monitor shows comes
# back onto it, and when the monitors change (one switched off, a lower resolution, another
# primary, another scale) the panel is wholly on the primary monitor again within a second,
# with no input and the timer off. Under openbox, or under the window manager named by the
# argument ("none": no window manager at all).
source "$(dirname "$0")/lib.sh"
WM=${1:-openbox}
E2E_MONITORS=1 e2e_setup "$WM"
ordered="$QUILLON_SOURCE_DIR/tests/fixtures/lists/ordered.txt"
quiet_options=('[Options]' "FileList=$ordered" 'Random=0' 'Timer=0' '[Hints]' 'Click=0' 'Menu=0')

geometry() { window_geometry "$(quillon_window)"; }
place() { geometry | cut -d' ' -f1,2; }
stands_at() { [ "$(place)" = "$1" ]; }
# Where the panel stands after a check that waited for it, as a comment of the test's output.
report() { echo "# the panel now: $(geometry)"; }

# True when the panel lies wholly within a rectangle given as "X Y WIDTH HEIGHT".
wholly_within() {
    local x y w h mx my mw mh
    read -r x y w h <<<"$(geometry)"
    read -r mx my mw mh <<<"$1"
    [ "$x" -ge "$mx" ] && [ "$y" -ge "$my" ] && [ $((x + w)) -le $((mx + mw)) ] &&
        [ $((y + h)) -le $((my + mh)) ]
}

# Starts the program afresh with the settings given (a place, or none for the default one).
start_with() {
    rm -f "$(settings_file)"
    preset_settings "$@" "${quiet_options[@]}"
    start_quillon
}
stop_quillon() {
    close_window "$(quillon_window)"
    e2e_wait_for 5 bash -c "! kill -0 $QUILLON_PID"
}

# The primary monitor to the right of a laptop: the default place is on the primary, a click
# keeps it there, and so does a drag within it.
set_monitors DUMMY1=1920x1080+1920+0 DUMMY0=1920x1080+0+0
start_with
check "$WM, primary right: the first start puts the panel on it ($(place))" stands_at "3360 120"
screenshot "monitors-$WM-right"
click_panel_saved 1 || true
check "$WM, primary right: a click keeps it there ($(place))" stands_at "3360 120"
drag_window "$(quillon_window)" -720 100
click_panel_saved 1 || true
check "$WM, primary right: dragged within it and clicked, it stays ($(place))" \
    stands_at "2640 220"
check "$WM, primary right: and that place is saved ($(setting Left),$(setting Top))" \
    test "$(setting Left) $(setting Top)" = "2640 220"
drag_window "$(quillon_window)" -1000 0
report
check "$WM, primary right: dragged onto the laptop, it goes where the hand leads ($(place))" \
    stands_at "1640 220"
click_panel_saved 1 || true
check "$WM, primary right: the next click brings it back to the primary's edge ($(place))" \
    stands_at "1920 220"
stop_quillon

# The primary monitor below the other one. The click hint counts the halves of that monitor:
# the panel in its upper half, the bubble hangs below it.
set_monitors DUMMY1=1920x1080+0+1080 DUMMY0=1920x1080+0+0
rm -f "$(settings_file)"
preset_settings '[Options]' "FileList=$ordered" 'Random=0' 'Timer=0'
start_quillon
check "$WM, primary below: the first start puts the panel on it ($(place))" stands_at "1440 1200"
bubble() { xdotool search --onlyvisible --name '^ Help$' | head -n1 | grep .; }
bubble_shows() { bubble >/dev/null; }
check "$WM, primary below: the click hint shows" e2e_wait_for 3 bubble_shows
read -r bubble_x bubble_y _ _ <<<"$(window_geometry "$(bubble)")"
read -r _ _ _ panel_h <<<"$(geometry)"
screenshot "monitors-$WM-below-hint"
check "$WM, primary below: the bubble hangs 20 below the panel ($bubble_x,$bubble_y)" \
    test "$bubble_x $bubble_y" = "1440 $((1200 + panel_h + 20))"
click_panel_saved 1 || true
check "$WM, primary below: a click keeps it there ($(place))" stands_at "1440 1200"
screenshot "monitors-$WM-below"
stop_quillon

# A small laptop beside a large primary monitor, and a place saved on one monitor earlier,
# bottom left, that neither shows now.
set_monitors DUMMY1=2560x1440+1366+0 DUMMY0=1366x768+0+0
start_with
check "$WM, mixed sizes: the first start is the primary's width - 480 from its left ($(place))" \
    stands_at "3446 120"
stop_quillon
start_with '[App]' 'Left=100' 'Top=850'
check "$WM, mixed sizes: a saved place on no monitor comes onto the primary ($(place))" \
    stands_at "1366 850"
check "$WM, mixed sizes: wholly on the primary" wholly_within "1366 0 2560 1440"
screenshot "monitors-$WM-mixed"
stop_quillon

# The monitor that holds the panel switched off, then a lower resolution, then another primary:
# nothing is clicked and the timer is off, so only the change of monitors can bring it back.
set_monitors DUMMY1=1920x1080+1920+0 DUMMY0=1920x1080+0+0
start_with '[App]' 'Left=3000' 'Top=600'
check "$WM, switched off: the panel starts on the primary ($(place))" stands_at "3000 600"
set_monitors DUMMY0=1920x1080+0+0 DUMMY1=off
check "$WM, switched off: within a second the panel is wholly on the monitor left ($(place))" \
    e2e_wait_for 1 wholly_within "0 0 1920 1080"
report
screenshot "monitors-$WM-switched-off"
set_monitors DUMMY0=1280x720+0+0
check "$WM, lower resolution: within a second wholly within 1280x720 ($(place))" \
    e2e_wait_for 1 wholly_within "0 0 1280 720"
report
screenshot "monitors-$WM-lower"
set_monitors DUMMY1=1920x1080+1920+0 DUMMY0=1280x720+0+0
check "$WM, another primary: within a second wholly on it ($(place))" \
    e2e_wait_for 1 wholly_within "1920 0 1920 1080"
report
stop_quillon

# Two scale factors: the panel keeps its size in the primary monitor's own pixels, twice as
# many of them on the monitor that doubles everything.
set_monitors DUMMY0=1920x1080+0+0 DUMMY1=1920x1080+1920+0
export QT_SCREEN_SCALE_FACTORS="DUMMY0=1;DUMMY1=2"
start_with '[App]' 'Left=1400' 'Top=120'
read -r _ _ single_w single_h <<<"$(geometry)"
doubled() {
    local w h
    read -r _ _ w h <<<"$(geometry)"
    [ $((w - 2 * single_w)) -ge -2 ] && [ $((w - 2 * single_w)) -le 2 ] &&
        [ $((h - 2 * single_h)) -ge -2 ] && [ $((h - 2 * single_h)) -le 2 ] &&
        wholly_within "1920 0 1920 1080"
}
set_monitors DUMMY1=1920x1080+1920+0 DUMMY0=1920x1080+0+0
check "$WM, scale 2: on the doubling primary, twice the size ($single_w x $single_h -> $(geometry))" \
    e2e_wait_for 1 doubled
report
screenshot "monitors-$WM-scale-2"
single() {
    local w h
    read -r _ _ w h <<<"$(geometry)"
    [ "$w $h" = "$single_w $single_h" ] && wholly_within "0 0 1920 1080"
}
set_monitors DUMMY0=1920x1080+0+0 DUMMY1=1920x1080+1920+0
check "$WM, scale 1 again: back to its size ($(geometry))" e2e_wait_for 1 single
unset QT_SCREEN_SCALE_FACTORS
stop_quillon

e2e_finish
