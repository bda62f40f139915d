#!/usr/bin/env bash
# The first verse list follows the system language: a Thai system with no settings file
# starts with the Thai list and shows a Thai verse wrapped inside the panel; a language
# whose list is not installed starts with the English one.
# The locale need not be generated: the program only asks Qt which language LANG names.
source "$(dirname "$0")/lib.sh"
e2e_setup
unset LC_ALL LC_MESSAGES LC_CTYPE LANGUAGE

# Quits the running program as a user closes it, so that its settings are written.
close_quillon() {
    close_window "$(quillon_window)"
    e2e_wait_for 5 bash -c "! kill -0 $QUILLON_PID"
}

# Left, top, right and bottom of the pixels brighter than the gray desktop: the text.
bright_box() {
    convert "$1" -threshold 80% -trim -format '%X %Y %w %h' info: |
        awk '{ gsub(/\+/, ""); print $1, $2, $1 + $3, $2 + $4 }'
}

export LANG=th_TH.UTF-8
start_quillon
copy_verse() {
    click_panel 1 Control_L
    e2e_wait_for 5 clipboard_holds_other "${quote:-}" || true
    quote=$(clipboard || true)
}
copy_verse
# Most Thai verses need several lines; a click brings another when a short one came first.
for _ in 1 2 3 4 5 6 7 8; do
    [ "${#quote}" -le 100 ] || break
    click_panel 1
    copy_verse
done
id=$(quillon_window)
read -r left top width height <<<"$(window_geometry "$id")"
thai_list="$QUILLON_SOURCE_DIR/lists/thai.txt"
shows_thai_verse() {
    QUOTE=$quote awk -F '\t' 'NF == 2 && $1 " " $2 "(TNBT)" == ENVIRON["QUOTE"] { found = 1 }
        END { exit !found }' "$thai_list"
}
check "the verse shown is a line of the Thai list ($quote)" shows_thai_verse
# The hint bubbles close by themselves; the panel's text is measured without them.
only_the_panel() { [ "$(xdotool search --onlyvisible --pid "$QUILLON_PID" | wc -l)" -eq 1 ]; }
e2e_wait_for 10 only_the_panel || true
screenshot thai
read -r text_left text_top text_right text_bottom <<<"$(convert "$ARTIFACTS/thai.png" \
    -crop "${width}x${height}+$left+$top" +repage miff:- | bright_box -)"
# One line of the default font makes a panel about 80 pixels high.
check "the Thai verse is wrapped on several lines (panel ${width}x$height)" \
    test "$height" -gt 120 -a "$width" -lt 1000
check "the text stays inside the panel ($text_left $text_top $text_right $text_bottom)" \
    test "$text_left" -gt 0 -a "$text_top" -gt 0 -a \
    "$text_right" -lt "$width" -a "$text_bottom" -lt "$height"
close_quillon
check "the saved FileList is the Thai list ($(setting FileList))" \
    bash -c "[[ '$(setting FileList)' == */lists/thai.txt ]]"

# A copy of the program whose lists folder holds only the English list, on a German system.
app="$E2E_ROOT/app"
mkdir -p "$app/lists"
cp "$QUILLON_BIN" "$app/quillon"
cp "$QUILLON_SOURCE_DIR/lists/english-kjv.txt" "$app/lists/"
rm -f "$(settings_file)"
QUILLON_BIN="$app/quillon" LANG=de_DE.UTF-8 start_quillon
close_quillon
check "without its list, a German system starts with the English one ($(setting FileList))" \
    test "$(setting FileList)" = "$app/lists/english-kjv.txt"

e2e_finish
