#!/usr/bin/env bash
# The program as a screen reader meets it over AT-SPI, and as a person without a pointer uses
# it: the verse window is named by the verse and described by its reference, a new verse is
# announced, the hint bubble is a notification read as it shows, every control of the menu,
# the About window and the font dialog has a name, and the keys alone step, go back and open
# and close the menu.
source "$(dirname "$0")/lib.sh"
e2e_setup
# The system's Python, where the AT-SPI bindings are installed.
PYTHON=/usr/bin/python3
CLIENT="$E2E_DIR/atspi_client.py"
LOG="$ARTIFACTS/atspi-events.log"
LIST="$QUILLON_SOURCE_DIR/tests/fixtures/lists/ordered.txt"

# A private session bus; the accessibility bus and its registry start on demand from it.
start_session_bus() {
    local dir="$E2E_ROOT/dbus"
    mkdir -p "$dir"
    dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$dir/address" 4>"$dir/pid"
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$dir/address")
    export DBUS_SESSION_BUS_ADDRESS
    PIDS+=("$(head -n1 "$dir/pid")")
}

# The program's objects as the client reads them, also kept as an artifact under a name.
tree() {
    "$PYTHON" "$CLIENT" tree quillon >"$ARTIFACTS/atspi-$1.txt"
    cat "$ARTIFACTS/atspi-$1.txt"
}

# The verse window: the program's top-level object, its client area.
verse_window() { tree verse | grep -m1 '^  filler|' | sed 's/^  //' | cut -d'|' -f1-3; }

# Events heard since the last mark.
mark() { MARK=$(wc -l <"$LOG"); }
heard() { tail -n +$((MARK + 1)) "$LOG" | grep -qF -- "$1"; }
heard_line() { tail -n +$((MARK + 1)) "$LOG" | grep -m1 -F -- "$1"; }

# Controls a screen reader stops at that have no name to read.
unnamed_controls() {
    grep -E '^ *(label|link|text|push button|check box|list|menu item)\|\|' || true
}

is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
has_line() { grep -q -- "$1" <<<"$2"; }

start_session_bus
rm -f "$LOG"
"$PYTHON" "$CLIENT" log "$LOG" &
PIDS+=($!)
e2e_wait_for 10 grep -q '^ready$' "$LOG"
mark

preset_settings '[App]' 'Left=1000' 'Top=300' '[Options]' "FileList=$LIST" "PrevList=$LIST" \
    'Position=0' 'Random=0' 'Timer=0'
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_quillon
id=$(quillon_window)
e2e_wait_for 10 "$PYTHON" "$CLIENT" tree quillon >/dev/null
check "the client finds the program" "$PYTHON" "$CLIENT" tree quillon >/dev/null
check "the verse window reads as the window's client area named by the verse ($(verse_window))" \
    test "$(verse_window)" = "filler|The LORD is my shepherd; I shall not want.|Psalm 23:1(FX)"
check "the hint bubble is a notification, read as it shows" \
    e2e_wait_for 5 heard "object:state-changed:showing|notification|Click"
echo "# bubble: $(heard_line 'showing|notification|')"

mark
click_panel 1
check "a click announces the next verse" \
    e2e_wait_for 5 heard "accessible-name|filler|Jesus wept, and the reader waits a moment here.|"
check "the window's name is the new verse ($(verse_window))" \
    test "$(verse_window)" = "filler|Jesus wept, and the reader waits a moment here.|John 11:35(FX)"

# From here on the keyboard alone.
xdotool windowactivate "$id" 2>/dev/null || true
check "the verse window has the keyboard" e2e_wait_for 5 is_active "$id"
mark
xdotool key space
check "Space announces the next verse" \
    e2e_wait_for 5 heard "accessible-name|filler|In the beginning God created the heaven and the earth.|"
check "and saves its position ($(setting Position))" test "$(setting Position)" = 3
mark
xdotool key Left
check "Left announces the verse before" \
    e2e_wait_for 5 heard "accessible-name|filler|Jesus wept, and the reader waits a moment here.|"
check "and saves its position ($(setting Position))" test "$(setting Position)" = 2

read -r left top _ _ <<<"$(window_geometry "$id")"
before=$(visible_windows)
mark
xdotool key shift+F10
check "Shift+F10 opens the menu" e2e_wait_for 5 window_opened_since "$before" >/dev/null
menu=$(window_opened_since "$before" || true)
check "at the window's corner plus 10 ($(window_geometry "$menu" | cut -d' ' -f1,2))" \
    test "$(window_geometry "$menu" | cut -d' ' -f1,2)" = "$((left + 10)) $((top + 10))"
check "with its first item read as chosen" \
    e2e_wait_for 5 heard "object:state-changed:focused|menu item|About"
check "every menu item has a name" test -z "$(tail -n +$((MARK + 1)) "$LOG" | grep '^item|menu item||')"
screenshot accessibility-menu
mark
xdotool key Escape
check "Escape closes the menu" e2e_wait_for 5 bash -c "! xwininfo -id $menu | grep -q IsViewable"
check "and the verse window is read again" e2e_wait_for 5 heard "object:state-changed:focused|filler|"
check "the menu hint is retired ($(setting Menu))" test "$(section_setting Hints Menu)" = 0

# The About window and the font dialog, opened from the menu with the keys.
dialog_shows() { "$PYTHON" "$CLIENT" tree quillon | grep '^  dialog|.*|.*|.*showing' >/dev/null; }
dialog_gone() { ! dialog_shows; }
choose_from_menu menu_from_key About || true
e2e_wait_for 5 dialog_shows || true
about=$(tree about)
check "the About window's link reads as a link with its address" \
    has_line '^    link|[^|]' "$about"
check "every About control has a name" test -z "$(unnamed_controls <<<"$about")"
xdotool key Escape
e2e_wait_for 5 dialog_gone
xdotool windowactivate "$id" 2>/dev/null || true
e2e_wait_for 5 is_active "$id"
choose_from_menu menu_from_key Font || true
e2e_wait_for 5 bash -c "\"$PYTHON\" \"$CLIENT\" tree quillon | grep -q '^    list|Font style|'"
font=$(tree font)
check "the font dialog's lists are named by their captions" \
    test "$(grep -o '^    list|[^|]*' <<<"$font" | cut -d'|' -f2 | paste -sd,)" = "Font,Font style,Size"
check "every font dialog control has a name" test -z "$(unnamed_controls <<<"$font")"
xdotool key Escape
e2e_wait_for 5 dialog_gone
check "the program still runs" kill -0 "$QUILLON_PID"

e2e_finish
