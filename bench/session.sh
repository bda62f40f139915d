# A private desktop session for the benchmarks: a virtual 1920x1080 display with a compositor,
# a session bus, and a scratch HOME. Source it, then call bench_session; all is torn down on exit.

BENCH_PIDS=()

bench_cleanup() {
    local pid
    for pid in "${BENCH_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    [ -n "${BENCH_ROOT:-}" ] && rm -rf "$BENCH_ROOT"
}

bench_wait_for() {
    local tries=100
    while ! "$@" 2>/dev/null; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

bench_session() {
    trap bench_cleanup EXIT
    BENCH_ROOT=$(mktemp -d)
    export HOME="$BENCH_ROOT/home" XDG_CONFIG_HOME="$BENCH_ROOT/home/.config"
    export XDG_RUNTIME_DIR="$BENCH_ROOT/runtime" LANG=C.UTF-8
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM SESSION_MANAGER
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$BENCH_ROOT/display" \
        >/dev/null 2>&1 &
    BENCH_PIDS+=($!)
    bench_wait_for test -s "$BENCH_ROOT/display"
    export DISPLAY=":$(head -n1 "$BENCH_ROOT/display")"
    bench_wait_for xdpyinfo >/dev/null
    # A desktop session has a bus; without one every Qt program would start its own.
    dbus-daemon --session --fork --print-address=3 --print-pid=4 \
        3>"$BENCH_ROOT/bus" 4>"$BENCH_ROOT/bus.pid"
    BENCH_PIDS+=("$(cat "$BENCH_ROOT/bus.pid")")
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$BENCH_ROOT/bus")
    export DBUS_SESSION_BUS_ADDRESS
    picom --backend xrender --no-fading-openclose >/dev/null 2>&1 &
    BENCH_PIDS+=($!)
    sleep 0.5
}

# The machine's load, to go with every figure.
bench_load() { uptime | sed 's/.*load average: /load /'; }
