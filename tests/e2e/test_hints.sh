#!/usr/bin/env bash
# The hint bubbles as a new user meets them: the click hint a second after the first start,
# just below the verse, gone after three seconds or at a click; the menu hint once the user
# has clicked; and a first start on a Russian system, which picks the Russian texts and list.
source "$(dirname "$0")/lib.sh"
e2e_setup

now_ms() { echo $(($(date +%s%N) / 1000000)); }
bubble_window() { xdotool search --onlyvisible --name '^ Help$' | head -n1 | grep .; }
no_bubble() { ! bubble_window >/dev/null; }

# Starts the program without the settle time of start_quillon, so that the bubble's delay can
# be measured from the moment the verse window maps. Arguments go before the program (env ...).
start_and_time() {
    "$@" "$QUILLON_BIN" >>"$ARTIFACTS/quillon.log" 2>&1 &
    QUILLON_PID=$!
    PIDS+=("$QUILLON_PID")
    e2e_wait_for 10 quillon_window >/dev/null
    MAPPED_MS=$(now_ms)
}

stop_quillon() {
    kill "$QUILLON_PID"
    wait "$QUILLON_PID" 2>/dev/null || true
    e2e_wait_for 5 bash -c '! xdotool search --onlyvisible --name "^Quillon$" >/dev/null'
}

# Waits up to the given seconds for the bubble; sets BUBBLE (window id) and SHOWN_MS.
wait_for_bubble() {
    BUBBLE=
    e2e_wait_for "$1" bubble_window >/dev/null || return 1
    SHOWN_MS=$(now_ms)
    BUBBLE=$(bubble_window)
}

bubble_shot() {
    screenshot "$1"
    read -r bx by bw bh <<<"$(window_geometry "$BUBBLE")"
    convert "$ARTIFACTS/$1.png" -crop "${bw}x${bh}+$bx+$by" +repage "$ARTIFACTS/$1-bubble.png"
}

verse_above_cover() { [ "$(stack_place "$(quillon_window)")" -gt "$(stack_place "$COVER")" ]; }
covered() { ! verse_above_cover; }

preset_settings '[Options]' "FileList=$QUILLON_SOURCE_DIR/tests/fixtures/lists/ordered.txt" \
    'Random=0' 'Timer=0' 'Localization=english'

# First start: the click hint below the verse window, for three seconds.
start_and_time
check "first start: a bubble titled ' Help' appears" wait_for_bubble 3
delay=$((SHOWN_MS - MAPPED_MS))
check "about one second after the verse window (${delay} ms)" \
    test "$delay" -ge 600 -a "$delay" -le 1700
read -r left top _ height <<<"$(window_geometry "$(quillon_window)")"
read -r bx by _ _ <<<"$(window_geometry "$BUBBLE")"
check "20 pixels below the verse window at its left ($bx,$by; verse $left,$top+$height)" \
    test "$bx $by" = "$left $((top + height + 20))"
bubble_shot first-start
e2e_wait_for 5 no_bubble
lived=$(($(now_ms) - SHOWN_MS))
check "gone after about three seconds (${lived} ms)" test "$lived" -ge 2600 -a "$lived" -le 3800
stop_quillon

# Second start: the click hint again, with another window over the verse window. Showing the
# bubble raises the verse window above it; a click on the bubble closes it at once.
start_and_time
xmessage -geometry 700x500+1300+50 -name cover "A window over the verse" 2>/dev/null &
COVER_PID=$!
PIDS+=("$COVER_PID")
e2e_wait_for 3 xdotool search --onlyvisible --name '^cover$' >/dev/null
COVER=$(xdotool search --onlyvisible --name '^cover$' | head -n1)
check "before the hint the other window covers the verse window" covered
check "second start: the click hint again" wait_for_bubble 3
check "the bubble raised the verse window above the other window" \
    e2e_wait_for 1 verse_above_cover
kill "$COVER_PID"
read -r bx by bw bh <<<"$(window_geometry "$BUBBLE")"
xdotool mousemove $((bx + bw / 2 + 20)) $((by + bh / 2)) click 1
clicked=$(now_ms)
e2e_wait_for 3 no_bubble
gone=$(($(now_ms) - clicked))
check "a click on the bubble closes it at once (${gone} ms)" test "$gone" -lt 700

# A plain click on the panel retires the click hint; the next start shows the menu hint.
click_panel 1
check "the plain click is saved as Click=0" e2e_wait_for 5 setting_is Click 0
stop_quillon
start_and_time
check "after a plain click and a restart a bubble shows" wait_for_bubble 3
bubble_shot menu-hint
look() { identify -format '%wx%h %#' "$ARTIFACTS/$1-bubble.png"; }
check "it is the menu hint, not the click hint" test "$(look first-start)" != "$(look menu-hint)"
stop_quillon

# A first start on a Russian system with no settings file. The program takes the language from
# the environment, also where the C library has no such locale installed.
rm -f "$(settings_file)"
start_and_time env LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8
wait_for_bubble 3 && bubble_shot russian
click_panel 1
check "Russian system: Localization=russian saved" e2e_wait_for 5 setting_is Localization russian
check "Russian system: FileList ends in lists/russian.txt ($(setting FileList))" \
    bash -c "[[ '$(setting FileList)' == */lists/russian.txt ]]"

e2e_finish
