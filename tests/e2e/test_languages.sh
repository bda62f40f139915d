#!/usr/bin/env bash
# A new user on a system of each language: with no settings file, the program starts with the
# verse list and the interface of the system's language where they ship, English otherwise,
# and saves them; the menu, as a screen reader reads it, and the About window's caption are in
# that language. The About window and the List command's file dialog are kept as screenshots
# (about-LOCALE.png, list-dialog-LOCALE.png). A saved language stays whatever the system's is,
# and a system language whose file is missing starts in English.
source "$(dirname "$0")/lib.sh"
e2e_setup
unset LC_ALL LC_MESSAGES LC_CTYPE LANGUAGE

# The locales as the system's own, made with localedef into a folder of the test's.
export LOCPATH="$E2E_ROOT/locales"
mkdir -p "$LOCPATH"
make_locale() {
    localedef -i "${1%%.*}" -f UTF-8 "$LOCPATH/$1" 2>/dev/null || test -d "$LOCPATH/$1"
}

window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 | grep .; }
shows_window() { window_named "$1" >/dev/null; }
# A search fails when a window it walks through is destroyed meanwhile: then it is asked again.
is_gone() {
    local shown
    shown=$(xdotool search --onlyvisible --name '' 2>/dev/null) && ! grep -qx "$1" <<<"$shown"
}

# A window opened since the list that visible_windows printed, other than a hint bubble, whose
# title begins with a blank.
dialog_opened_since() {
    local id
    for id in $(comm -13 <(printf '%s\n' "$1") <(visible_windows)); do
        [[ "$(xdotool getwindowname "$id" 2>/dev/null)" == " "* ]] || { echo "$id" && return 0; }
    done
    return 1
}

# The window as it shows now, cut out of the screen.
window_shot() {
    local left top width height
    read -r left top width height <<<"$(window_geometry "$2")"
    screenshot "$1-screen"
    convert "$ARTIFACTS/$1-screen.png" -crop "${width}x${height}+$left+$top" +repage \
        "$ARTIFACTS/$1.png"
    rm -f "$ARTIFACTS/$1-screen.png"
}

# What a screen reader hears: the items of each menu that takes the focus among them.
PYTHON=/usr/bin/python3
LOG="$ARTIFACTS/atspi-languages.log"
rm -f "$LOG"
"$PYTHON" "$E2E_DIR/atspi_client.py" log "$LOG" &
PIDS+=($!)
e2e_wait_for 10 grep -q '^ready$' "$LOG"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
mark() { MARK=$(wc -l <"$LOG"); }
heard() { tail -n +$((MARK + 1)) "$LOG" | grep -qF -- "$1"; }

close_quillon() {
    local id
    id=$(e2e_wait_for 5 quillon_window) || return 1
    close_window "$id"
    e2e_wait_for 5 bash -c "! kill -0 $QUILLON_PID"
}

# The menu's About item, then the List item, chosen with the pointer and the arrow keys in the
# language of the program.
open_about() { MENU_LANGUAGE=$1 choose_from_menu menu_from_click About; }
open_list_dialog() { MENU_LANGUAGE=$1 choose_from_menu menu_from_click List; }

# locale, the language file and the verse list a new user gets
while read -r locale language list; do
    check "$locale: the locale is made" make_locale "$locale"
    rm -f "$(settings_file)"
    LANG=$locale start_quillon
    title=$(shipped_text "$language" About)
    copy=$(shipped_text "$language" Copy)
    mark
    open_about "$language" || true
    check "$locale: the menu reads \"$copy\"" e2e_wait_for 5 heard "item|menu item|$copy|"
    check "$locale: the About window is titled \"$title\"" e2e_wait_for 5 shows_window "$title"
    if about=$(window_named "$title"); then
        e2e_wait_for 5 window_settled "$about" || true
        window_shot "about-${locale%%.*}" "$about"
        close_window "$about"
        e2e_wait_for 5 is_gone "$about" || true
    fi
    before=$(visible_windows)
    open_list_dialog "$language" || true
    dialog=
    if e2e_wait_for 5 dialog_opened_since "$before" >/dev/null; then
        dialog=$(dialog_opened_since "$before")
        # The folder is read and the columns fitted after the dialog shows.
        e2e_wait_for 5 window_settled "$dialog" || true
        window_shot "list-dialog-${locale%%.*}" "$dialog"
        xdotool key Escape
        e2e_wait_for 5 is_gone "$dialog" || true
    fi
    check "$locale: the list dialog opened" test -n "$dialog"
    close_quillon
    check "$locale: Localization=$language is saved ($(setting Localization))" \
        test "$(setting Localization)" = "$language"
    check "$locale: FileList is $list ($(setting FileList))" \
        bash -c "[[ '$(setting FileList)' == */lists/$list ]]"
done <<'EOF'
ru_RU.UTF-8 russian russian.txt
uk_UA.UTF-8 ukrainian ukrainian.txt
de_DE.UTF-8 german german.txt
fr_FR.UTF-8 french french.txt
es_ES.UTF-8 spanish spanish-rv1909.txt
es_MX.UTF-8 spanish spanish-rv1909.txt
zh_CN.UTF-8 chinese-simplified chinese-simplified.txt
th_TH.UTF-8 thai thai.txt
en_US.UTF-8 english english-kjv.txt
it_IT.UTF-8 english english-kjv.txt
EOF

# A language chosen once stays, whatever the system's language.
preset_settings '[Options]' 'Localization=french'
LANG=de_DE.UTF-8 start_quillon
close_quillon
check "a saved Localization stays on a German system ($(setting Localization))" \
    test "$(setting Localization)" = french

# A copy of the program whose localization folder holds only the English file.
app="$E2E_ROOT/app"
mkdir -p "$app/localization"
cp "$QUILLON_BIN" "$app/quillon"
cp -r "$QUILLON_SOURCE_DIR/lists" "$app/"
cp "$QUILLON_SOURCE_DIR/localization/english.lng" "$app/localization/"
rm -f "$(settings_file)"
QUILLON_BIN="$app/quillon" LANG=de_DE.UTF-8 start_quillon
close_quillon
check "without its language file, a German system starts in English ($(setting Localization))" \
    test "$(setting Localization)" = english
check "and with the German list ($(setting FileList))" \
    test "$(setting FileList)" = "$app/lists/german.txt"

e2e_finish
