# Shared helpers for the end-to-end tests: a virtual 1920x1080 display with a window manager
# (openbox unless another is named) and a compositor, a private HOME, and the real program
# driven with xdotool as a person would. Source it, then call e2e_setup; everything is torn
# down on exit.
set -euo pipefail

: "${QUILLON_BIN:?QUILLON_BIN must name the program}"
: "${QUILLON_SOURCE_DIR:?QUILLON_SOURCE_DIR must name the source tree}"
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ARTIFACTS=${QUILLON_ARTIFACTS:-/tmp/quillon-e2e-artifacts}
mkdir -p "$ARTIFACTS"
PASSED=0
FAILED=0
PIDS=()
BACKGROUND='#808080'

e2e_cleanup() {
    xdotool keyup Shift_L Control_L Alt_L super 2>/dev/null || true
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    [ -n "${E2E_ROOT:-}" ] && rm -rf "$E2E_ROOT"
}

# A fresh display, window manager and compositor, and a private home for the program.
e2e_setup() {
    local wm=${1:-openbox}
    trap e2e_cleanup EXIT
    E2E_ROOT=$(mktemp -d)
    export HOME="$E2E_ROOT/home" XDG_CONFIG_HOME="$E2E_ROOT/home/.config"
    export XDG_RUNTIME_DIR="$E2E_ROOT/runtime"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM SESSION_MANAGER DESKTOP_STARTUP_ID XDG_ACTIVATION_TOKEN
    export ASAN_OPTIONS=detect_leaks=0
    if [ -n "${E2E_MONITORS:-}" ]; then start_xorg; else start_xvfb; fi
    start_session_bus
    case $wm in
    wayland) start_wayland_compositor ;;
    none) ;;
    *) start_window_manager "$wm" ;;
    esac
    # Compositing window managers read the desktop background once it changes.
    hsetroot -solid "$BACKGROUND" >/dev/null
}

# Xvfb picks a free display itself, so tests running side by side never share one.
start_xvfb() {
    local numberFile="$E2E_ROOT/display"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
    PIDS+=($!)
    e2e_wait_for 10 test -s "$numberFile" || e2e_abort "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$numberFile")"
    e2e_wait_for 10 xdpyinfo >/dev/null || e2e_abort "Xvfb does not answer"
}

# Xorg with the dummy driver in place of Xvfb, for a test that sets E2E_MONITORS: its outputs are
# monitors that set_monitors lays out, switches on and off and gives modes as a person does.
start_xorg() {
    local numberFile="$E2E_ROOT/display"
    Xorg -config "$E2E_DIR/xorg-dummy.conf" -noreset -nolisten tcp -novtswitch -sharevts \
        -logfile "$ARTIFACTS/xorg.log" -displayfd 3 3>"$numberFile" >/dev/null 2>&1 &
    PIDS+=($!)
    e2e_wait_for 20 test -s "$numberFile" || e2e_abort "Xorg did not start"
    export DISPLAY=":$(head -n1 "$numberFile")"
    e2e_wait_for 10 xdpyinfo >/dev/null || e2e_abort "Xorg does not answer"
    local output mode
    for output in DUMMY1 DUMMY2; do
        for mode in 1920x1080 1366x768 2560x1440 1280x720; do xrandr --addmode $output $mode; done
    done
}

# Lays the monitors out: each argument is OUTPUT=WIDTHxHEIGHT+X+Y or OUTPUT=off, the first one
# the primary monitor.
set_monitors() {
    local arguments=() first=1 monitor output
    for monitor in "$@"; do
        output=${monitor%%=*}
        monitor=${monitor#*=}
        if [ "$monitor" = off ]; then
            arguments+=(--output "$output" --off)
        else
            arguments+=(--output "$output" --mode "${monitor%%+*}" --pos "$(echo "${monitor#*+}" | tr + x)")
            [ "$first" = 1 ] && arguments+=(--primary)
            first=0
        fi
    done
    xrandr "${arguments[@]}"
}

# A private session bus, which the desktops' window managers expect.
start_session_bus() {
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_ROOT/bus"
    dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" \
        >/dev/null 2>&1 &
    PIDS+=($!)
    e2e_wait_for 5 test -S "$E2E_ROOT/bus"
}

# Starts a window manager as a desktop runs it, with its own compositor or picom, and waits
# until it manages the screen. Its messages go to the artifacts folder, one file per test and
# window manager, so that the log of a test that failed is still there after the others ran.
start_window_manager() {
    local log="$ARTIFACTS/wm-$1-$(basename "$0" .sh).log"
    case $1 in
    openbox) openbox --config-file "$E2E_DIR/openbox-rc.xml" ;;
    xfwm4) xfwm4 --compositor=on ;;
    kwin_x11) kwin_x11 ;;
    mutter) mutter --x11 ;;
    marco) marco --composite ;;
    muffin) muffin ;;
    i3) i3 -c "$E2E_DIR/i3-config" ;;
    *) echo "unknown window manager $1" >&2 && return 1 ;;
    esac >"$log" 2>&1 &
    PIDS+=($!)
    e2e_wait_for 20 window_manager_running || e2e_abort "$1 did not start"
    case $1 in
    openbox | i3) start_picom "$1" ;;
    kwin_x11)
        # KWin leaves the background to the desktop shell.
        python3 "$E2E_DIR/x11.py" desktop "${BACKGROUND#\#}" &
        PIDS+=($!)
        ;;
    esac
    e2e_wait_for 20 compositing || e2e_abort "no compositor with $1"
    # A compositor takes its selection before it paints its first frame, and nothing tells
    # when it has: mutter paints a background of its own, so not even the desktop's colour.
    sleep 0.5
}

compositing() { python3 "$E2E_DIR/x11.py" compositing; }

# picom for the window managers that composite nothing themselves, started again should it
# end before it composites.
start_picom() {
    local attempt pid
    for attempt in 1 2 3; do
        picom --backend xrender --no-fading-openclose >"$ARTIFACTS/picom-$1-$attempt.log" 2>&1 &
        pid=$!
        PIDS+=("$pid")
        e2e_wait_for 10 compositing_or_gone "$pid" || true
        if kill -0 "$pid" 2>/dev/null; then return 0; fi
    done
}
compositing_or_gone() { compositing || ! kill -0 "$1" 2>/dev/null; }

# Ends a script whose set-up failed, saying why.
e2e_abort() {
    echo "Bail out! $*"
    exit 1
}

# A Wayland compositor and no X window manager, as in a session without XWayland: mutter,
# nested in a window that fills the virtual display, so that xdotool's pointer and keys and
# the screenshots reach what it shows.
start_wayland_compositor() {
    export WAYLAND_DISPLAY=quillon-e2e
    MUTTER_DEBUG_DUMMY_MODE_SPECS=1920x1080 mutter --nested --wayland --no-x11 \
        --wayland-display="$WAYLAND_DISPLAY" >"$ARTIFACTS/wm-wayland.log" 2>&1 &
    PIDS+=($!)
    e2e_wait_for 20 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"
    e2e_wait_for 10 screen_filled || e2e_abort "the nested compositor showed no window"
}
screen_filled() {
    local id
    for id in $(visible_windows); do
        [ "$(window_geometry "$id" | cut -d' ' -f3,4)" = "1920 1080" ] && return 0
    done
    return 1
}

window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# Drags a window by its middle with the left button, the pointer moving by the given offset
# in ten steps as a hand does, and waits until it has moved and its place is saved.
drag_window() {
    local id=$1 dx=$2 dy=$3 x y w h
    read -r x y w h <<<"$(window_geometry "$id")"
    xdotool mousemove $((x + w / 2)) $((y + h / 2))
    xdotool mousedown 1
    for _ in $(seq 10); do
        xdotool mousemove_relative -- $((dx / 10)) $((dy / 10))
        # The pace of a hand: a drag is a gesture in time, not a jump.
        sleep 0.05
    done
    xdotool mouseup 1
    e2e_wait_for 5 moved_and_saved "$id" "$x $y" || true
}
window_place() { window_geometry "$1" | cut -d' ' -f1,2; }
moved_and_saved() {
    local place
    place=$(window_place "$1")
    [ "$place" != "$2" ] && [ "$place" = "$(setting Left) $(setting Top)" ]
}

# Retries a command every 0.1 s for up to the given seconds.
e2e_wait_for() {
    local seconds=$1
    shift
    local tries=$((seconds * 10))
    while ! "$@" 2>/dev/null; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

settings_file() { echo "$XDG_CONFIG_HOME/Quillon/quillon.cfg"; }

# Writes a settings file before the program starts (CR LF lines, as the program writes).
preset_settings() {
    mkdir -p "$XDG_CONFIG_HOME/Quillon"
    printf '%s\r\n' "$@" >"$(settings_file)"
}

# The value of a key in the saved settings file.
setting() {
    local key=$1
    grep -a -m1 "^$key=" "$(settings_file)" | cut -d= -f2- | tr -d '\r'
}

start_quillon() {
    "$QUILLON_BIN" "$@" >"$ARTIFACTS/quillon.log" 2>&1 &
    QUILLON_PID=$!
    PIDS+=("$QUILLON_PID")
    e2e_wait_for 10 quillon_window >/dev/null || e2e_abort "the program showed no window"
    e2e_wait_for 5 window_settled "$(quillon_window)" || true
}

# True when a window stands and shows the same twice a tenth of a second apart: drawn, placed.
window_settled() {
    local seen
    seen="$(window_geometry "$1") $(window_image_hash "$1")"
    sleep 0.1
    [ "$seen" = "$(window_geometry "$1") $(window_image_hash "$1")" ]
}

# The text of a key in a shipped language file's interface section.
shipped_text() {
    tr -d '\r' <"$QUILLON_SOURCE_DIR/localization/$1.lng" |
        awk -F= -v key="$2" '/^\[/ { inside = $0 == "[interface]"; next }
            inside && $1 == key { print substr($0, length(key) + 2); exit }'
}

# The program started after this gives assistive technology its objects, which is how
# choose_from_menu finds the menu's items by name.
let_assistive_technology_read() { export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1; }

# A menu item's caption from its key in the language file in use (MENU_LANGUAGE, English unless
# set), after the words written before the key, as the timer's "10 sec" has.
menu_caption() {
    local key=${1##* }
    echo "${1%"$key"}$(shipped_text "${MENU_LANGUAGE:-english}" "$key")"
}

# Opens the context menu with the command in the first argument, which returns once the menu
# shows, and chooses the items named by the others, a submenu's item after its submenu, as a
# person does with the keys: the arrows step until the item a screen reader reads as chosen has
# the caption, then Return.
choose_from_menu() {
    local open=$1 captions=() item ready="" pid
    shift
    for item in "$@"; do captions+=("$(menu_caption "$item")"); done
    coproc CHOOSER { /usr/bin/python3 "$E2E_DIR/atspi_client.py" choose "${captions[@]}" \
        2>>"$ARTIFACTS/choose-from-menu.log"; }
    pid=$CHOOSER_PID
    PIDS+=("$pid")
    read -r -t 15 ready <&"${CHOOSER[0]}" || true
    if [ "$ready" != ready ] || ! $open; then
        kill "$pid" 2>/dev/null || true
        return 1
    fi
    echo opened >&"${CHOOSER[1]}"
    wait "$pid"
}

# The context menu opened with a right click on the panel (keys held as named) or with the Menu
# key, once it shows.
menu_from_click() { opens_window click_panel 3 "$@"; }
menu_from_key() { opens_window xdotool key Menu; }
opens_window() {
    local before
    before=$(visible_windows)
    "$@"
    e2e_wait_for 5 a_window_opened_since "$before"
}

# The visible verse window's id.
quillon_window() { xdotool search --onlyvisible --name '^Quillon$' | head -n1 | grep .; }

# Left, top, width and height of a window, as the X server has it.
window_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

# Clicks the middle of the verse window with a button and optional modifier keys held. What
# the click does is for the caller to wait on.
click_panel() {
    local button=$1
    shift
    local id
    id=$(quillon_window)
    read -r x y w h <<<"$(window_geometry "$id")"
    xdotool mousemove $((x + w / 2)) $((y + h / 2))
    local key
    for key in "$@"; do xdotool keydown "$key"; done
    xdotool click "$button"
    for key in "$@"; do xdotool keyup "$key"; done
}

wheel_panel() {
    local button=$1
    shift
    click_panel "$button" "$@"
}

# The settings file's identity and time, which tell a later write from it.
settings_stamp() { stat -c '%i %y' "$(settings_file)" 2>/dev/null || echo none; }
settings_written_since() { [ "$(settings_stamp)" != "$1" ]; }

# Clicks the panel as click_panel does and waits until the click is saved, as every click on it
# is, and the panel drawn again where it then stands.
click_panel_saved() {
    local stamp
    stamp=$(settings_stamp)
    click_panel "$@"
    e2e_wait_for 5 settings_written_since "$stamp" &&
        e2e_wait_for 5 window_settled "$(quillon_window)"
}

# What the clipboard holds.
clipboard() { xclip -o -selection clipboard 2>/dev/null; }
clipboard_is() { [ "$(clipboard)" = "$1" ]; }
clipboard_holds_other() { local now; now=$(clipboard) && [ -n "$now" ] && [ "$now" != "$1" ]; }

# The fastest zlib level: the default one takes seconds for a screen full of gradients.
screenshot() { import -window root -define png:compression-level=1 "$ARTIFACTS/$1.png"; }

check() {
    local name=$1
    shift
    if "$@"; then
        PASSED=$((PASSED + 1))
        echo "ok - $name"
    else
        FAILED=$((FAILED + 1))
        echo "not ok - $name"
    fi
}

e2e_finish() {
    echo "$PASSED passed, $FAILED failed"
    [ "$FAILED" -eq 0 ]
}

# Asks a window to close as a window manager's close button does (WM_DELETE_WINDOW), which
# the program answers like any close; xdotool's windowclose would destroy the window instead.
close_window() { python3 "$E2E_DIR/x11.py" close "$1"; }

# How many visible windows carry the program's title (the verse window, message boxes).
quillon_window_count() { xdotool search --onlyvisible --name '^Quillon$' | wc -l; }
quillon_windows_are() { [ "$(quillon_window_count)" -eq "$1" ]; }

# True when two decimal numbers differ by less than a millionth.
near() { awk -v a="$1" -v b="$2" 'BEGIN { d = a - b; exit !(d < 1e-6 && d > -1e-6) }'; }

# Whether a key of the saved settings file has a value, or one near it within a section.
setting_is() { [ "$(setting "$1")" = "$2" ]; }
section_setting_is() { [ "$(section_setting "$1" "$2")" = "$3" ]; }
section_setting_near() { near "$(section_setting "$1" "$2")" "$3"; }

# The value of a key within one section of the saved settings file: Size and Opacity are keys
# of two sections each.
section_setting() {
    tr -d '\r' <"$(settings_file)" | awk -v section="[$1]" -v key="$2" '
        /^\[/ { inside = tolower($0) == tolower(section); next }
        inside && tolower(substr($0, 1, length(key) + 1)) == tolower(key) "=" {
            print substr($0, length(key) + 2)
            exit
        }'
}

# Visible windows, one id a line, sorted: taken before an action and compared after it.
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }

# True once a window no longer shows: closed, hidden or destroyed.
window_closed() { ! xwininfo -id "$1" 2>/dev/null | grep IsViewable >/dev/null; }

# The first visible window that is not in a list that visible_windows printed before.
window_opened_since() { comm -13 <(printf '%s\n' "$1") <(visible_windows) | head -n1 | grep .; }
a_window_opened_since() { window_opened_since "$1" >/dev/null; }

# The pointer's screen position as "X Y".
pointer_position() {
    xdotool getmouselocation --shell | awk -F= '/^X=/ {x = $2} /^Y=/ {y = $2} END {print x, y}'
}

# A fingerprint of what a window shows now.
window_image_hash() { import -window "$1" rgba:- 2>/dev/null | md5sum | cut -d' ' -f1; }

# Milliseconds since a moment taken with date +%s%N.
elapsed_ms() { echo $((($(date +%s%N) - $1) / 1000000)); }

# A window's place in the stacking order, counted from the bottom.
stack_place() {
    xprop -root _NET_CLIENT_LIST_STACKING | cut -d'#' -f2 | tr -d ' ' | tr ',' '\n' |
        grep -n -x "$(printf '0x%x' "$1")" | cut -d: -f1
}

# The window that has the keyboard, and the one the window manager calls active (decimal ids).
focused_window() { xdotool getwindowfocus; }
active_window() { xdotool getactivewindow 2>/dev/null || echo none; }

# The X server's clock now, as a program stamps its input with it.
x_server_time() { python3 "$E2E_DIR/x11.py" time; }

# Records the startup notification messages sent on the display, one a line, into a file.
record_startup_messages() {
    python3 "$E2E_DIR/x11.py" startup-messages >"$1" &
    PIDS+=($!)
    e2e_wait_for 5 grep -qx listening "$1"
}

# The window's outermost ancestor below the root: the window manager's frame where it has one.
outer_window() {
    local id=$1 root parent
    root=$(xwininfo -root | awk '/Window id:/ {print $4}')
    while parent=$(xwininfo -tree -id "$id" | awk '/Parent window id:/ {print $4}') &&
        [ "$parent" != "$root" ]; do
        id=$parent
    done
    echo "$id"
}

# Another program's window, which has the keyboard until a second start brings the panel
# forward from it (see second_start_raises).
open_other_window() {
    xmessage -geometry 300x100+1500+900 -name other "another program" 2>/dev/null &
    PIDS+=($!)
    e2e_wait_for 5 xdotool search --onlyvisible --name '^other$' >/dev/null
    OTHER=$(xdotool search --onlyvisible --name '^other$' | head -n1)
}
second_start_raises() {
    xdotool windowactivate "$OTHER" 2>/dev/null || true
    e2e_wait_for 3 bash -c "[ \"\$(xdotool getactivewindow)\" = $OTHER ]" || return 1
    "$QUILLON_BIN" >>"$ARTIFACTS/quillon.log" 2>&1 || return 1
    e2e_wait_for 3 bash -c "[ \"\$(xdotool getactivewindow)\" = \"\$(xdotool search --onlyvisible --name '^Quillon\$' | head -n1)\" ]"
}
terminate_quillon() {
    kill "$QUILLON_PID" 2>/dev/null || true
    wait "$QUILLON_PID" 2>/dev/null || true
}
