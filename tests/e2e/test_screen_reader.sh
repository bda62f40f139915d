#!/usr/bin/env bash
# What a blind user hears from a real screen reader, Orca, with the keyboard alone: the hint
# as it shows, the verse and its reference when a second start brings the panel forward, every
# new verse after Space, Right, Left and Backspace, the menu's items, the About window, the font
# dialog's values, and the verse again, with the keys still working, once a dialog closes.
source "$(dirname "$0")/lib.sh"
source "$E2E_DIR/screen_reader.sh"
e2e_setup
start_screen_reader
LIST="$QUILLON_SOURCE_DIR/tests/fixtures/lists/ordered.txt"

# The verse and the reference (with the list's abbreviation) of the list's Nth verse line.
abbreviation=$(awk -F'\t' '$1 == "#abbr" {print $2; exit}' "$LIST")
verse_field() {
    awk -F'\t' -v n="$1" -v field="$2" 'NR > 1 && !/^[#;]/ && ++seen == n {print $field; exit}' \
        "$LIST"
}
verse_of() { verse_field "$1" 1; }
reference_of() { echo "$(verse_field "$1" 2)($abbreviation)"; }

# The verse and then its reference, each an utterance of its own.
said_verse() {
    local verse reference
    verse=$(verse_of "$1")
    reference=$(reference_of "$1")
    spoken | grep -qxF -- "$verse" && spoken | grep -A1 -xF -- "$verse" | grep -qxF -- "$reference"
}
# The verse on the panel as assistive technology reads it, and whether it has changed.
shown_verse() { /usr/bin/python3 "$E2E_DIR/atspi_client.py" tree quillon 2>/dev/null | grep '^  filler|' | head -n1; }
verse_changed() { local now; now=$(shown_verse) && [ -n "$now" ] && [ "$now" != "$1" ]; }
# Two texts spoken in this order.
said_after() {
    spoken | awk -v first="$1" -v then="$2" \
        'index($0, first) {seen = 1} seen && index($0, then) {found = 1} END {exit !found}'
}
has_keyboard() { [ "$(focused_window)" = "$1" ]; }
quiet() { [ -z "$(spoken)" ]; }
now_said() { spoken | paste -sd'/' | cut -c1-300; }

# Lime: 0xFF00FF00 as the settings file writes it.
preset_settings '[App]' 'Left=1000' 'Top=300' '[Font]' 'Name=DejaVu Sans' 'Size=24' 'Bold=1' \
    '[Colors]' 'Text=-16711936' '[Options]' 'Opacity=0' "FileList=$LIST" "PrevList=$LIST" \
    'Position=0' 'Random=0' 'Timer=0' '[Hints]' 'Menu=0' 'Font=0'
mark_speech
start_quillon
check "the first hint is read as it shows" e2e_wait_for 5 said "notification Click"
echo "# Orca: $(now_said)"
check "the panel does not take the keyboard as it starts" \
    test "$(focused_window)" != "$(quillon_window)"

mark_speech
"$QUILLON_BIN" >>"$ARTIFACTS/quillon.log" 2>&1
check "a second start gives the panel the keyboard" \
    e2e_wait_for 5 has_keyboard "$(quillon_window)"
check "and Orca reads the verse and its reference" e2e_wait_for 5 said_verse 2
echo "# Orca: $(now_said)"

# Each key's verse, as its line in the list: Left and Backspace go back one verse each.
for step in space:3 Right:4 Left:3 BackSpace:2; do
    mark_speech
    xdotool key "${step%:*}"
    check "after ${step%:*} Orca reads the new verse and its reference" \
        e2e_wait_for 5 said_verse "${step#*:}"
    echo "# Orca: $(now_said)"
done

# The menu from the keyboard, each item read as the arrows reach it, by its caption and any
# state: a checked item (the panel is clear, so Transparent is checked), the Timer as a submenu.
menu_item_read() {
    local text
    text="$(menu_caption "$2")${3:-}"
    mark_speech
    xdotool key "$1"
    check "$text is read" e2e_wait_for 5 said "$text"
    echo "# Orca: $(now_said)"
}
menu_item_read Menu About
menu_item_read Down Copy
menu_item_read Down List
menu_item_read Down Font
menu_item_read Down Transparent " checked"
menu_item_read Down Random
menu_item_read Down Timer " collapsed"
mark_speech
xdotool key Escape
check "Escape closes the menu and the verse is read again" e2e_wait_for 5 said_verse 2
echo "# Orca: $(now_said)"

# The About window, then the font dialog: both read, and the panel read again as they close.
mark_speech
choose_from_menu menu_from_key About || true
check "the About window is read" e2e_wait_for 5 said "About Quillon dialog"
check "with the program's name and version" said "Quillon Version"
notes=$(sed -n 's/^;[[:space:]]*//p' "$LIST" | head -n1)
check "and then the notes of the list, which have the keyboard" \
    e2e_wait_for 5 said_after "Notes of the verse list" "$notes"
echo "# Orca: $(now_said)"
mark_speech
xdotool key Escape
check "Escape from the About window: the verse is read again" e2e_wait_for 5 said_verse 2
echo "# Orca: $(now_said)"

mark_speech
choose_from_menu menu_from_key Font || true
check "the font dialog is read" e2e_wait_for 5 said "Font dialog"
echo "# Orca: $(now_said)"
# Tab from the family box through the dialog: each control with the value it holds.
for step in "family list:DejaVu Sans" "style list:Bold" "size box:Size" "size list:24" \
    "strikeout box:Strikeout check box not checked" "underline box:Underline check box" \
    "colour box:Lime"; do
    mark_speech
    xdotool key Tab
    check "Tab to the ${step%%:*}: Orca reads ${step#*:}" e2e_wait_for 5 said "${step#*:}"
    echo "# Orca: $(now_said)"
done
mark_speech
xdotool key Escape
check "Escape from the font dialog: the verse is read again" e2e_wait_for 5 said_verse 2
echo "# Orca: $(now_said)"
mark_speech
xdotool key space
check "and Space reads the next verse" e2e_wait_for 5 said_verse 3
echo "# Orca: $(now_said)"

# The timer every 10 s, chosen in its submenu; while another window has the keyboard its verses
# are not read out, and once the panel has the keyboard again they are.
choose_from_menu menu_from_key Timer "10 sec" || true
timer_is() { [ "$(setting Timer)" = "$1" ]; }
check "the timer is set from the keys" e2e_wait_for 5 timer_is 10
xterm -geometry 40x5+60+760 -title typist 2>/dev/null &
PIDS+=($!)
e2e_wait_for 10 xdotool search --onlyvisible --name '^typist$' >/dev/null
typist=$(xdotool search --onlyvisible --name '^typist$' | head -n1)
xdotool windowactivate "$typist" 2>/dev/null || true
e2e_wait_for 5 has_keyboard "$typist"
mark_speech
e2e_wait_for 5 verse_changed ""
shown=$(shown_verse)
check "the timer shows a new verse behind the terminal" e2e_wait_for 15 verse_changed "$shown"
# Silence has no event: the pause is the time Orca would take to begin reading it out.
sleep 1
check "which Orca does not read out ($(now_said))" quiet
any_verse_said() {
    local line
    for line in 1 2 3 4; do said_verse "$line" && return 0; done
    return 1
}
mark_speech
"$QUILLON_BIN" >>"$ARTIFACTS/quillon.log" 2>&1
e2e_wait_for 5 has_keyboard "$(quillon_window)"
# The panel brought forward is read first; what comes after that is the timer's.
e2e_wait_for 5 any_verse_said || true
mark_speech
check "with the keyboard back, the timer's next verse is read out" e2e_wait_for 15 any_verse_said
echo "# Orca: $(now_said)"
check "the program still runs" kill -0 "$QUILLON_PID"

e2e_finish
