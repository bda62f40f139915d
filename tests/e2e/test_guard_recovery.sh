#!/usr/bin/env bash
# The one-copy guard after what a user's machine does to it: a crash that leaves a lock file
# the user cannot write, the guard's files removed while the program runs, no XDG_RUNTIME_DIR
# with the fallback folder taken by another user, and bytes on the socket that are no request.
source "$(dirname "$0")/lib.sh"
e2e_setup
preset_settings '[Options]' "FileList=$QUILLON_SOURCE_DIR/tests/fixtures/lists/ordered.txt" \
    'Random=0' 'Timer=0' '[Hints]' 'Click=0' 'Menu=0'
guard="$XDG_RUNTIME_DIR/quillon-$(id -u)"
open_other_window
panel_shows() { quillon_window >/dev/null; }
copies() { pgrep -c -x -f "$QUILLON_BIN" || true; }
mode_of() { stat -c %a "$1"; }

# Root ignores file modes: the program runs as another user here, with a home and runtime
# folder of its own. xdotool and the checks stay with the display's owner.
user_root=$(mktemp -d /tmp/quillon-user.XXXXXX)
trap 'rm -rf "$user_root"; e2e_cleanup' EXIT
chmod 755 "$user_root"
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    user_id=$(id -u nobody)
else
    as_user=()
    user_id=$(id -u)
fi
mkdir -p "$user_root/home/.config/Quillon" "$user_root/runtime"
cp "$(settings_file)" "$user_root/home/.config/Quillon/"
chown -R "$user_id" "$user_root/home" "$user_root/runtime"
chmod 700 "$user_root/runtime"
user_guard="$user_root/runtime/quillon-$user_id"
: >"$ARTIFACTS/quillon-user.log"

# Starts the program as that user with the given umask; QUILLON_PID is its process.
start_as_user() {
    "${as_user[@]}" env -u DBUS_SESSION_BUS_ADDRESS HOME="$user_root/home" \
        XDG_CONFIG_HOME="$user_root/home/.config" XDG_RUNTIME_DIR="$user_root/runtime" \
        bash -c 'umask "$1"; exec "$2"' umask "$1" "$QUILLON_BIN" \
        >>"$ARTIFACTS/quillon-user.log" 2>&1 &
    QUILLON_PID=$!
    PIDS+=("$QUILLON_PID")
}
crash() {
    kill -9 "$QUILLON_PID" 2>/dev/null || true
    wait "$QUILLON_PID" 2>/dev/null || true
}
starts_after_crash() {
    start_as_user "$1"
    e2e_wait_for 5 panel_shows
}

start_as_user 0222
e2e_wait_for 10 panel_shows || e2e_abort "the program showed no window as user $user_id"
check "under umask 0222 the lock is the user's to write ($(mode_of "$user_guard.lock"))" \
    test "$(mode_of "$user_guard.lock")" = 600
crash
chmod 0444 "$user_guard.lock"
check "a read-only lock left by a crash: the next start shows the panel" starts_after_crash 0222
check "and makes the lock anew ($(mode_of "$user_guard.lock"))" \
    test "$(mode_of "$user_guard.lock")" = 600
crash
chmod 000 "$user_guard.lock"
check "a lock of mode 000 left by a crash: the next start shows the panel" starts_after_crash 022
crash
if [ "$(id -u)" -eq 0 ]; then
    rm -f "$user_guard.lock"
    printf '99999\nquillon\n' >"$user_guard.lock"
    chmod 644 "$user_guard.lock"
    check "a root's lock naming a dead process: the start shows the panel" starts_after_crash 022
    crash
fi
rm -f "$user_guard.lock"
mkdir -p "$user_guard.lock/inside"
start_as_user 022
check "a lock that cannot even be replaced: the program starts anyway" e2e_wait_for 10 panel_shows
check "and says once on standard error why the guard is off" \
    test "$(grep -c 'without its one-copy guard' "$ARTIFACTS/quillon-user.log")" -eq 1
crash

# The socket file removed while the program runs: it listens again, and later starts bring it
# forward. With the lock removed as well, a later start still finds it.
start_quillon
rm "$guard.socket"
check "a removed socket is made again" e2e_wait_for 3 test -S "$guard.socket"
check "and a second start brings the panel forward" second_start_raises
rm "$guard.socket" "$guard.lock"
e2e_wait_for 3 test -S "$guard.socket" -a -e "$guard.lock" || true
check "socket and lock removed: both are made again" test -S "$guard.socket" -a -e "$guard.lock"
check "and a second start brings the panel forward, no second copy" second_start_raises
# That start ran in the foreground and has ended: the count is final.
check "one copy runs ($(copies))" test "$(copies)" -eq 1

# Bytes that are no request bring nothing forward; a request still does.
xdotool windowactivate "$OTHER" 2>/dev/null || true
e2e_wait_for 3 bash -c "[ \"\$(xdotool getactivewindow)\" = $OTHER ]"
for garbage in '' 'x' 'hide' 'quit\n' 'show' 'show\ncolour=red\n' 'show\ntime=12ab\n' \
    '\nshow\n' 'show\ntime=1\ntime=2\n'; do
    printf "$garbage" | python3 -c '
import socket, sys
peer = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
peer.connect(sys.argv[1])
peer.sendall(sys.stdin.buffer.read())
peer.close()' "$guard.socket"
done
# Nothing is to happen: the pause gives a request wrongly taken the time to raise the panel.
sleep 1
check "bytes that are no request leave the other window active" \
    test "$(xdotool getactivewindow)" = "$OTHER"
check "a request after them still brings the panel forward" second_start_raises
terminate_quillon

# No XDG_RUNTIME_DIR, and the folder Qt falls back to belongs to another user: a private
# folder of the program's own keeps the guard.
if [ "$(id -u)" -eq 0 ]; then
    export TMPDIR="$E2E_ROOT/tmp"
    mkdir -p "$TMPDIR/runtime-$(id -un)"
    chown nobody "$TMPDIR/runtime-$(id -un)"
    chmod 700 "$TMPDIR/runtime-$(id -un)"
    env -u XDG_RUNTIME_DIR "$QUILLON_BIN" >>"$ARTIFACTS/quillon.log" 2>&1 &
    QUILLON_PID=$!
    PIDS+=("$QUILLON_PID")
    e2e_wait_for 10 panel_shows
    env -u XDG_RUNTIME_DIR "$QUILLON_BIN" >>"$ARTIFACTS/quillon.log" 2>&1 &
    second=$!
    PIDS+=("$second")
    e2e_wait_for 10 bash -c "! kill -0 $second" || true
    check "the fallback runtime folder another user's: one copy runs ($(copies))" \
        test "$(copies)" -eq 1
    own="$TMPDIR/quillon-runtime-$(id -u)"
    check "in a private folder of its own ($(stat -c '%U %a' "$own" 2>/dev/null))" \
        test "$(stat -c '%U %a' "$own" 2>/dev/null)" = "$(id -un) 700"
    terminate_quillon
fi

e2e_finish
