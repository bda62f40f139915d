#!/usr/bin/env bash
# Checks of the files that make Quillon a desktop program (data/): the two desktop
# entries, the AppStream metainfo, the manual page, the copyright file and the icon,
# each against the validator its readers use.
set -u

source_dir="${QUILLON_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}"
data="$source_dir/data"
menu_entry="$data/quillon.desktop"
autostart_entry="$data/quillon-autostart.desktop"
metainfo="$data/org.example.quillon.metainfo.xml"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

check() { # name, then a command that succeeds when the check holds
    local name=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
        echo "ok - $name"
    else
        failed=$((failed + 1))
        echo "not ok - $name"
    fi
}

# True when a command succeeds and prints nothing at all, hints and warnings included.
silent_success() {
    local output
    output=$("$@" 2>&1) || { echo "$output"; return 1; }
    [ -z "$output" ] || { echo "$output"; return 1; }
}

entry_value() { grep -m1 "^$2=" "$1" | cut -d= -f2-; }

has_value() { # file key expected
    [ "$(entry_value "$1" "$2")" = "$3" ] || { echo "  $2=$(entry_value "$1" "$2")"; return 1; }
}

has_text() { [ -n "$(entry_value "$1" "$2")" ]; }

# The autostart entry starts the same program as the menu entry, under the same name.
autostart_agrees_with_menu() {
    local line
    while IFS= read -r line; do
        case "$line" in "[Desktop Entry]" | X-*) continue ;; esac
        grep -qxF "$line" "$menu_entry" || { echo "  not in the menu entry: $line"; return 1; }
    done <"$autostart_entry"
}

check "menu entry passes desktop-file-validate" silent_success desktop-file-validate "$menu_entry"
check "autostart entry passes desktop-file-validate" \
    silent_success desktop-file-validate "$autostart_entry"
for pair in Type=Application Name=Quillon Exec=quillon Icon=quillon Terminal=false \
    StartupNotify=false; do
    check "menu entry: $pair" has_value "$menu_entry" "${pair%%=*}" "${pair#*=}"
done
for key in GenericName Comment Categories Keywords; do
    check "menu entry has a $key" has_text "$menu_entry" "$key"
done
check "menu entry's comment is one short line" \
    test "$(entry_value "$menu_entry" Comment | wc -c)" -le 80
check "autostart entry repeats the menu entry's values" autostart_agrees_with_menu
check "autostart entry is not hidden" test -z "$(entry_value "$autostart_entry" Hidden)"

metainfo_field() { # element path, and an attribute to read instead of the text
    python3 - "$metainfo" "$@" <<'EOF'
import sys, xml.etree.ElementTree as tree
node = tree.parse(sys.argv[1]).find(sys.argv[2])
value = None if node is None else node.get(sys.argv[3]) if len(sys.argv) > 3 else node.text
print((value or "").strip())
EOF
}
# Passes, and with nothing to remark even at the pedantic level.
validates_cleanly() {
    local output
    output=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1) &&
        ! grep -E '^[EWIP]: ' <<<"$output"
}
check "metainfo passes appstreamcli validate" validates_cleanly
check "metainfo is named after its id" \
    test "$(basename "$metainfo")" = "$(metainfo_field id).metainfo.xml"
check "metainfo launches the menu entry" \
    test "$(metainfo_field launchable)" = "$(basename "$menu_entry")"
check "metainfo shows a screenshot" test -n "$(metainfo_field screenshots/screenshot/image)"
version=$(sed -n 's/^project(quillon VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
check "metainfo's newest release is the project's version $version" \
    test "$(metainfo_field releases/release version)" = "$version"
check "metainfo licences: data CC0-1.0, program MIT, the Thai list CC BY-SA 4.0" \
    test "$(metainfo_field metadata_license) $(metainfo_field project_license)" = \
    "CC0-1.0 MIT AND CC-BY-SA-4.0"

man_text=$(MANWIDTH=80 man -l "$data/quillon.1" 2>/dev/null)
has_line() { grep -qx -- "$1" <<<"$man_text"; }
names() { grep -qF -- "$1" <<<"$man_text"; }
check "man page renders without warnings" \
    test -z "$(MANWIDTH=80 man --warnings -l "$data/quillon.1" 2>&1 >/dev/null)"
for section in NAME SYNOPSIS DESCRIPTION GESTURES FILES; do
    check "man page has the section $section" has_line "$section"
done
for path in Quillon/quillon.cfg "\$XDG_CONFIG_HOME" /usr/lib/quillon/lists/ \
    /usr/lib/quillon/localization/ /etc/xdg/autostart/quillon.desktop; do
    check "man page names $path" names "$path"
done
check "man page is of Quillon $version" names "Quillon $version"
check "man page: the synopsis has no options" \
    test "$(grep -A1 -x SYNOPSIS <<<"$man_text" | tail -n1 | tr -d ' ')" = quillon

tool_page="$data/quillon-listmaker.1"
tool_text=$(MANWIDTH=80 man -l "$tool_page" 2>/dev/null)
check "list maker's man page renders without warnings" \
    test -z "$(MANWIDTH=80 man --warnings -l "$tool_page" 2>&1 >/dev/null)"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS EXAMPLES; do
    check "list maker's man page has the section $section" grep -qx "$section" <<<"$tool_text"
done
for text in "~/.sword" /usr/share/sword --module --references --all "Quillon $version"; do
    check "list maker's man page names $text" grep -qF -- "$text" <<<"$tool_text"
done
# Every option the man page lists is one the command takes.
options_in() { grep -o -- '--[a-z-]*' | sort -u; }
tool_options() { python3 "$source_dir/tools/listmaker.py" --help | options_in; }
page_options() { grep -o -- '^ *--[a-z-]*\|, --[a-z-]*' <<<"$tool_text" | options_in; }
check "list maker's man page lists only options the command takes" \
    test -z "$(comm -13 <(tool_options) <(page_options))"

# Every shipped list must be covered by a Files paragraph that states its licence.
copyright_covers() {
    awk -v name="$1" '
        /^Files:/ { found = 0; for (i = 2; i <= NF; i++) if ($i == name) found = 1 }
        found && /^License: ./ { licensed = 1 }
        END { exit !licensed }' "$data/copyright"
}
for list in "$source_dir"/lists/*.txt; do
    check "copyright names the licence of lists/${list##*/}" copyright_covers "lists/${list##*/}"
done
for named in $(sed -n 's/^Files: //p' "$data/copyright" | tr ' ' '\n' | grep '^lists/'); do
    check "copyright names only shipped lists: $named" test -e "$source_dir/$named"
done
check "copyright: the program under MIT" \
    bash -c "grep -A2 -x 'Files: \*' '$data/copyright' | grep -qx 'License: MIT'"

# The icon is the dark rounded panel: clear in the corners, solid in the middle.
alpha_at() { convert "$1" -format "%[fx:int(255*p{$2,$3}.a)]" info:; }
for size in 48 64 128 256; do
    icon="$work/icon-$size.png"
    rsvg-convert -w "$size" -h "$size" -o "$icon" "$data/quillon.svg"
    check "icon at $size px: clear corner" test "$(alpha_at "$icon" 1 1)" -eq 0
    middle=$((size / 2))
    check "icon at $size px: opaque middle" test "$(alpha_at "$icon" $middle $middle)" -ge 240
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
