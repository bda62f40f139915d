#!/usr/bin/env bash
# Installs what Quillon needs, builds it and starts it. Without any display, shows it on a
# virtual one long enough to save a screenshot, quillon.png, in the current folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/tools/packages.sh"
install_packages "${RUN_PACKAGES[@]}"

cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLON_TESTS=OFF >/dev/null
cmake --build "$here/build" --target quillon

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$here/build/quillon"
fi

echo "No display found: showing Quillon on a virtual display to take a screenshot."
scratch=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
export DISPLAY=:$((90 + RANDOM % 40)) HOME="$scratch" XDG_CONFIG_HOME="$scratch/config"
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
hsetroot -add '#2b4a6f' -add '#6d8fb3' -gradient 160 >/dev/null
picom --backend xrender >/dev/null 2>&1 &
pids+=($!)
"$here/build/quillon" >/dev/null 2>&1 &
pids+=($!)
sleep 3
import -window root -crop 960x540+960+0 quillon.png
echo "Screenshot saved: $(pwd)/quillon.png"
