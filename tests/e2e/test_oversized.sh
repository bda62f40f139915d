#!/usr/bin/env bash
# A verse far wider than the screen and font sizes the font engine cannot draw: the window stays
# within the primary screen, the panel can be seen, and a right click opens the menu.
source "$(dirname "$0")/lib.sh"
e2e_setup
blankless="$E2E_ROOT/blankless.txt"
printf 'Title\n%s\tRef 1:1\n' "$(head -c 20000 /dev/zero | tr '\0' w)" >"$blankless"
ordered="$QUILLON_SOURCE_DIR/tests/fixtures/lists/ordered.txt"

close_quillon() {
    close_window "$(quillon_window)"
    e2e_wait_for 5 bash -c "! kill -0 $QUILLON_PID"
}

# True when a right click on the panel opens a window within a few seconds.
menu_opens() {
    local before
    before=$(visible_windows)
    click_panel 3
    local opened=0 menu
    e2e_wait_for 5 a_window_opened_since "$before" || opened=1
    menu=$(window_opened_since "$before" || true)
    xdotool key Escape
    [ -z "$menu" ] || e2e_wait_for 3 window_closed "$menu" || true
    return $opened
}

geometry() { window_geometry "$(quillon_window)"; }
within_screen() {
    local x y w h
    read -r x y w h <<<"$(geometry)"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1920 ] && [ $((y + h)) -le 1080 ]
}
at_least() {
    local x y w h
    read -r x y w h <<<"$(geometry)"
    [ "$w" -ge "$1" ] && [ "$h" -ge "$2" ]
}

preset_settings '[App]' 'Left=700' 'Top=500' '[Options]' "FileList=$blankless" '[Hints]' \
    'Click=0' 'Menu=0'
start_quillon
screenshot oversized-verse
check "20,000 characters without a blank: the window within the screen ($(geometry))" \
    within_screen
check "it spans the screen's width ($(geometry))" at_least 1920 40
check "a right click opens the menu" menu_opens
check "the program closes" close_quillon

for size in 3.4E38 inf 1e30; do
    preset_settings '[Font]' "Size=$size" '[Options]' "FileList=$ordered" 'Random=0' \
        '[Hints]' 'Click=0' 'Menu=0'
    start_quillon
    screenshot "oversized-font-$size"
    check "Size=$size: a panel to see and click ($(geometry))" at_least 100 100
    check "Size=$size: within the screen" within_screen
    check "Size=$size: a right click opens the menu" menu_opens
    click_panel 1
    expected=$([ "$size" = inf ] && echo 20 || echo 6144)
    check "Size=$size: saved as $expected" e2e_wait_for 5 section_setting_is Font Size "$expected"
    close_quillon
done
e2e_finish
