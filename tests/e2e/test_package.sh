#!/usr/bin/env bash
# The Debian package as a user meets it: unpacked into a scratch root, the installed program
# starts on a desktop and shows a verse from the installed lists; installed with dpkg and
# removed again, it leaves no file behind.
# QUILLON_UPDATE_SCREENSHOTS=1 also saves the screenshot as docs/screenshot-installed.png.
source "$(dirname "$0")/lib.sh"

version=$(sed -n 's/^project(quillon VERSION \([0-9.]*\).*/\1/p' \
    "$QUILLON_SOURCE_DIR/CMakeLists.txt")
package="$QUILLON_SOURCE_DIR/build-pkg/quillon_${version}_amd64.deb"

# True when some file that goes into the package changed after the package was made.
package_is_stale() {
    local source=$QUILLON_SOURCE_DIR
    [ ! -e "$package" ] || [ -n "$(find "$source/CMakeLists.txt" "$source/cmake" "$source/data" \
        "$source/src" "$source/forms" "$source/lists" "$source/localization" "$source/tools" \
        -newer "$package" -print -quit)" ]
}

if package_is_stale; then
    echo "Building the package with package.sh"
    "$QUILLON_SOURCE_DIR/package.sh" >"$ARTIFACTS/package.log" 2>&1 ||
        { tail -n 30 "$ARTIFACTS/package.log"; exit 1; }
fi

program_windows() { xdotool search --onlyvisible --pid "$QUILLON_PID"; }
shows_hint() { [ "$(program_windows | wc -l)" -ge 2 ]; }

# The screenshot for the README: the program's visible windows with some desktop around them.
crop_to_program() {
    local box
    box=$(for window in $(program_windows); do
        window_geometry "$window"
    done | awk -v margin=60 -v screen_width=1920 -v screen_height=1080 '
        NR == 1 { l = $1; t = $2; r = $1 + $3; b = $2 + $4 }
        { l = $1 < l ? $1 : l; t = $2 < t ? $2 : t }
        { r = $1 + $3 > r ? $1 + $3 : r; b = $2 + $4 > b ? $2 + $4 : b }
        END {
            l = l > margin ? l - margin : 0; t = t > margin ? t - margin : 0
            r = r + margin < screen_width ? r + margin : screen_width
            b = b + margin < screen_height ? b + margin : screen_height
            print r - l "x" b - t "+" l "+" t
        }')
    convert "$1" -crop "$box" +repage -strip "$2"
}

e2e_setup
hsetroot -add '#0e2238' -add '#2f5d86' -add '#8fb4cf' -gradient 120 >/dev/null
root="$E2E_ROOT/root"
dpkg-deb -x "$package" "$root"
installed="$root/usr/lib/quillon"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset LANGUAGE
# The program as a user starts it, through the link in bin/; it finds its data by its real path.
QUILLON_BIN="$root/usr/bin/quillon"

check "usr/bin/quillon links to the program beside its data" \
    test "$(readlink -f "$QUILLON_BIN")" = "$installed/quillon"
for path in usr/share/applications/quillon.desktop etc/xdg/autostart/quillon.desktop \
    usr/share/metainfo/org.example.quillon.metainfo.xml usr/share/man/man1/quillon.1.gz \
    usr/share/man/man1/quillon-listmaker.1.gz usr/lib/quillon/lists/thai.txt \
    usr/lib/quillon/localization/spanish.lng usr/lib/quillon/localization/qtbase_th.qm \
    usr/share/doc/quillon/copyright usr/share/icons/hicolor/scalable/apps/quillon.svg \
    usr/share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/quillon.png; do
    check "the package holds $path" test -s "$root/$path"
done
for size in 48 64 128 256; do
    check "the ${size}x$size icon is $size pixels square" test "$(identify -format '%wx%h' \
        "$root/usr/share/icons/hicolor/${size}x$size/apps/quillon.png")" = "${size}x$size"
done
tree_validates() { appstreamcli validate-tree --no-net --no-color "$root" >"$ARTIFACTS/tree.log" 2>&1; }
check "the unpacked tree passes appstreamcli validate-tree" tree_validates
listmaker_dir=/usr/share/quillon/listmaker
check "no test program in the package: only the program and the list maker run" \
    test "$(find "$root" -type f -perm -u+x | sed "s|^$root||" | sort | paste -sd' ')" = \
    "/usr/lib/quillon/quillon $listmaker_dir/listmaker.py"

# The list maker as a user runs it, through its link, with the tables installed beside it.
listmaker="$root/usr/bin/quillon-listmaker"
check "usr/bin/quillon-listmaker links to the installed script" \
    test "$(readlink -f "$listmaker")" = "$root$listmaker_dir/listmaker.py"
printf 'John.3.16\tFor God so loved the world.\n' >"$E2E_ROOT/verses.tsv"
"$listmaker" --tsv "$E2E_ROOT/verses.tsv" --references --name Test --abbr T --language english \
    --title Test --note "A test list." -o "$E2E_ROOT/made.txt" 2>"$ARTIFACTS/listmaker.log" || true
check "the installed list maker makes a list with its own tables" \
    grep -qx "For God so loved the world.	John 3:16" "$E2E_ROOT/made.txt"
check "the installed list maker leaves no compiled files behind" \
    test -z "$(find "$root" -name __pycache__)"
recommends() { dpkg-deb -f "$package" Recommends | tr -d ' ' | tr ',' '\n' | grep -qx "$1"; }
check "the package recommends Qt's translations" recommends qt6-translations-l10n
check "the package recommends a Thai font for the Thai list" recommends fonts-thai-tlwg
check "the package recommends a Chinese font for the Chinese list" \
    recommends "fonts-wqy-microhei|fonts-noto-cjk"
check "the package recommends the SWORD library for the list maker" recommends python3-sword
for file in spaRV1909eb.txt spaRV1909eb-splits.txt; do
    check "the package holds the list maker's repairs $file" \
        test -s "$root$listmaker_dir/corrections/$file"
done

start_quillon
id=$(quillon_window)
read -r left top width height <<<"$(window_geometry "$id")"
# The first hint bubble comes a second after the start; the screenshot shows it.
e2e_wait_for 3 shows_hint || true
screenshot package-installed
shot="$ARTIFACTS/package-installed.png"
crop_to_program "$shot" "$ARTIFACTS/screenshot-installed.png"
if [ "${QUILLON_UPDATE_SCREENSHOTS:-0}" = 1 ]; then
    mkdir -p "$QUILLON_SOURCE_DIR/docs"
    cp "$ARTIFACTS/screenshot-installed.png" "$QUILLON_SOURCE_DIR/docs/screenshot-installed.png"
fi
brightest=$(convert "$shot" -crop "${width}x${height}+$left+$top" \
    -format '%[fx:int(255*maxima.r)]' info:)
check "white text on the panel ($brightest)" test "$brightest" -ge 235

# Ctrl+click copies the verse shown; it must be a line of the installed English list.
click_panel 1 Control_L
e2e_wait_for 5 clipboard_holds_other "" || true
quote=$(clipboard || true)
shows_listed_verse() {
    QUOTE=$quote awk -F '\t' 'NF == 2 && $1 " " $2 "(KJV)" == ENVIRON["QUOTE"] { found = 1 }
        END { exit !found }' "$installed/lists/english-kjv.txt"
}
check "the verse shown is a line of the installed list ($quote)" shows_listed_verse

close_window "$id"
check "closing the window ends the program" e2e_wait_for 5 bash -c "! kill -0 $QUILLON_PID"
check "the saved settings name the installed list ($(setting FileList))" \
    test "$(setting FileList)" = "$installed/lists/english-kjv.txt"

# True when dpkg has no Quillon, installed or half-removed.
unknown_to_dpkg() {
    local status
    status=$(dpkg-query -W -f='${Status}' quillon 2>/dev/null || true)
    [ -z "$status" ] || [[ $status == *not-installed ]]
}

# Installing for real needs root and a working dpkg, and must not touch a Quillon the machine
# already has.
can_install() {
    [ "$(id -u)" -eq 0 ] && [ -w /var/lib/dpkg/status ] && command -v dpkg >/dev/null &&
        unknown_to_dpkg && [ ! -e /usr/lib/quillon ]
}

exists() { [ -e "$1" ] || [ -L "$1" ]; }

# The package's paths that do not exist yet.
new_paths() {
    local path
    dpkg-deb -c "$package" | awk '{ print substr($6, 2) }' | sed 's|/$||' | while read -r path; do
        if [ -n "$path" ] && ! exists "$path"; then echo "$path"; fi
    done
}

# The paths of a list that still exist.
remaining() {
    local path
    while read -r path; do
        if exists "$path"; then echo "$path"; fi
    done
}

logged() { "$@" >>"$ARTIFACTS/dpkg.log" 2>&1; }
lists_path() { grep -qx "$1" <<<"$listed"; }

if can_install; then
    fresh=$(new_paths)
    trap 'dpkg -r quillon >/dev/null 2>&1; e2e_cleanup' EXIT
    check "dpkg -i installs the package" logged dpkg -i "$package"
    check "/usr/bin/quillon leads to /usr/lib/quillon/quillon" \
        test "$(readlink -f /usr/bin/quillon)" = /usr/lib/quillon/quillon
    listed=$(dpkg -L quillon 2>/dev/null || true)
    check "dpkg -L lists the program" lists_path /usr/lib/quillon/quillon
    check "dpkg -L lists the autostart entry" lists_path /etc/xdg/autostart/quillon.desktop
    check "dpkg -r removes the package" logged dpkg -r quillon
    trap e2e_cleanup EXIT
    left_behind=$(remaining <<<"$listed" | grep -Fx -f <(echo "$fresh") || true)
    check "dpkg -r leaves nothing it installed (${left_behind//$'\n'/ })" test -z "$left_behind"
    check "dpkg keeps no record of the package" unknown_to_dpkg
else
    echo "skip - dpkg -i and dpkg -r (needs root, a writable dpkg database, no Quillon installed)"
fi

e2e_finish
