# A real screen reader for the end-to-end tests: Orca with speech-dispatcher and eSpeak NG on
# the test's private session bus, no sound device. What Orca says is read back from its debug
# log, where every utterance it hands to speech is written. Source it after lib.sh and call
# start_screen_reader once the display and the session bus run.

ORCA_LOG=""

# Orca's own settings in the test's home: no first-run questions, speech through
# speech-dispatcher, descriptions spoken (its default).
start_screen_reader() {
    local prefs="$E2E_ROOT/orca"
    mkdir -p "$prefs"
    ORCA_LOG="$ARTIFACTS/orca-debug.log"
    rm -f "$ORCA_LOG"
    # speech-dispatcher writes no sound: the dummy output keeps its modules from waiting on
    # a device that this machine lacks.
    mkdir -p "$HOME/.config/speech-dispatcher" "$ARTIFACTS/speechd"
    cat >"$HOME/.config/speech-dispatcher/speechd.conf" <<CONF
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
LogLevel 3
LogDir "$ARTIFACTS/speechd"
CONF
    # Orca's own hook for local code: its debug log written line by line, not when a buffer
    # fills, so that what it said is there as soon as it said it.
    cat >"$prefs/orca-customizations.py" <<PY
import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
PY
    orca --user-prefs "$prefs" --debug-file "$ORCA_LOG" >"$ARTIFACTS/orca.out" 2>&1 &
    ORCA_PID=$!
    PIDS+=("$ORCA_PID")
    e2e_wait_for 30 grep -q "SPEECH OUTPUT" "$ORCA_LOG" || e2e_abort "Orca did not start speaking"
}

# What Orca has said since the last mark_speech, one utterance a line.
mark_speech() { SPEECH_MARK=$(wc -l <"$ORCA_LOG"); }
spoken() {
    tail -n +$((SPEECH_MARK + 1)) "$ORCA_LOG" |
        sed -n -E "s/^.* - SPEECH OUTPUT: '(.*)' ?(\{.*\})?\s*\$/\1/p" | grep -v '^$' || true
}
said() { spoken | grep -qF -- "$1"; }
