# Shared helpers for the end-to-end tests: a virtual 1920x1080 display with openbox and a
# compositor, a private HOME, and the real program driven with xdotool as a person would.
# Source it, then call e2e_setup; everything is torn down on exit.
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
    trap e2e_cleanup EXIT
    E2E_ROOT=$(mktemp -d)
    export HOME="$E2E_ROOT/home" XDG_CONFIG_HOME="$E2E_ROOT/home/.config"
    export XDG_RUNTIME_DIR="$E2E_ROOT/runtime"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM SESSION_MANAGER
    export ASAN_OPTIONS=detect_leaks=0
    # Xvfb picks a free display itself, so tests running side by side never share one.
    local numberFile="$E2E_ROOT/display"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
    PIDS+=($!)
    e2e_wait_for 10 test -s "$numberFile"
    export DISPLAY=":$(head -n1 "$numberFile")"
    e2e_wait_for 10 xdpyinfo >/dev/null
    hsetroot -solid "$BACKGROUND" >/dev/null
    openbox --config-file "$E2E_DIR/openbox-rc.xml" >/dev/null 2>&1 &
    PIDS+=($!)
    picom --backend xrender --no-fading-openclose >/dev/null 2>&1 &
    PIDS+=($!)
    sleep 0.5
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
    e2e_wait_for 10 quillon_window >/dev/null
    sleep 0.5
}

# The visible verse window's id.
quillon_window() { xdotool search --onlyvisible --name '^Quillon$' | head -n1 | grep .; }

# Left, top, width and height of a window, as the X server has it.
window_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

# Clicks the middle of the verse window with a button and optional modifier keys held.
click_panel() {
    local button=$1
    shift
    local id
    id=$(quillon_window)
    read -r x y w h <<<"$(window_geometry "$id")"
    xdotool mousemove $((x + w / 2)) $((y + h / 2))
    sleep 0.2
    local key
    for key in "$@"; do xdotool keydown "$key"; done
    xdotool click "$button"
    for key in "$@"; do xdotool keyup "$key"; done
    sleep 0.4
}

wheel_panel() {
    local button=$1
    shift
    click_panel "$button" "$@"
}

screenshot() { import -window root "$ARTIFACTS/$1.png"; }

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
close_window() {
    python3 - "$1" <<'PYTHON'
import ctypes, sys

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5), ("padding", ctypes.c_long * 16)]

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                           ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
display = x11.XOpenDisplay(None)
window = int(sys.argv[1], 0)
event = ClientMessage(type=33, window=window, format=32,
                      message_type=x11.XInternAtom(display, b"WM_PROTOCOLS", 0))
event.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x11.XCloseDisplay(display)
PYTHON
}

# How many visible windows carry the program's title (the verse window, message boxes).
quillon_window_count() { xdotool search --onlyvisible --name '^Quillon$' | wc -l; }

# True when two decimal numbers differ by less than a millionth.
near() { awk -v a="$1" -v b="$2" 'BEGIN { d = a - b; exit !(d < 1e-6 && d > -1e-6) }'; }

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

# The first visible window that is not in a list that visible_windows printed before.
window_opened_since() { comm -13 <(printf '%s\n' "$1") <(visible_windows) | head -n1 | grep .; }

# The pointer's screen position as "X Y".
pointer_position() {
    xdotool getmouselocation --shell | awk -F= '/^X=/ {x = $2} /^Y=/ {y = $2} END {print x, y}'
}

# A fingerprint of what a window shows now.
window_image_hash() { import -window "$1" rgba:- 2>/dev/null | md5sum | cut -d' ' -f1; }

# Milliseconds since a moment taken with date +%s%N.
elapsed_ms() { echo $((($(date +%s%N) - $1) / 1000000)); }
