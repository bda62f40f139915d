#!/usr/bin/env bash
# The font dialog as a German and a Chinese user meet it: opened from the menu of the program
# started in that language, it carries the language's title and closes on OK. The
# screenshots (font-dialog-german.png, font-dialog-chinese-simplified.png) show its texts and
# the sample on the panel's look.
source "$(dirname "$0")/lib.sh"
e2e_setup
let_assistive_technology_read
LIST="$QUILLON_SOURCE_DIR/tests/fixtures/lists/ordered.txt"

window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }
shows_window() { [ -n "$(window_named "$1")" ]; }

# Starts in the language and chooses Font from the menu with the keyboard.
open_font_dialog() {
    preset_settings '[Options]' "FileList=$LIST" "Localization=$1" 'Timer=0' \
        '[Hints]' 'Click=0' 'Menu=0' 'Size=0' 'Font=0'
    start_quillon
    MENU_LANGUAGE=$1 choose_from_menu menu_from_click Font || true
}

for language in german:Schriftart chinese-simplified:字体; do
    name=${language%%:*}
    title=${language#*:}
    open_font_dialog "$name"
    check "$name: the font dialog opens, titled $title" e2e_wait_for 5 shows_window "$title"
    DIALOG=$(window_named "$title" | head -n1)
    e2e_wait_for 5 window_settled "$DIALOG" || true
    read -r left top width height <<<"$(window_geometry "$DIALOG")"
    screenshot "font-dialog-$name-screen"
    convert "$ARTIFACTS/font-dialog-$name-screen.png" -crop "${width}x${height}+$left+$top" \
        +repage "$ARTIFACTS/font-dialog-$name.png"
    xdotool key Return
    check "$name: OK closes it" e2e_wait_for 5 bash -c "! xdotool search --onlyvisible --name '^$title\$'"
    close_window "$(quillon_window)"
    check "$name: the program ends" e2e_wait_for 5 bash -c "! kill -0 $QUILLON_PID"
done

e2e_finish
