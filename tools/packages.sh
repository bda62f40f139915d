# The Debian packages Quillon needs, and an idempotent installer for them.
# Sourced by run.sh, test.sh and package.sh.

RUN_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libxcb1-dev fonts-comic-neue
    fonts-dejavu-core qt6-translations-l10n xvfb x11-utils picom hsetroot imagemagick)
TEST_PACKAGES=(xdotool xclip openbox python3 fonts-wqy-microhei fonts-tlwg-loma-ttf
    desktop-file-utils appstream man-db
    dpkg-dev file librsvg2-bin fonts-lohit-deva
    qt6-base-private-dev dbus at-spi2-core gir1.2-atspi-2.0 python3-gi
    xterm dbus-daemon qt6-wayland
    xfwm4 kwin-x11 mutter marco mate-settings-daemon-common muffin cinnamon-settings-daemon i3-wm)
# The screen reader the end-to-end tests listen to, and its speech without a sound device.
TEST_PACKAGES+=(orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng)
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

missing_packages() {
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            echo "$package"
    done
}

install_packages() {
    local missing
    missing=$(missing_packages "$@")
    [ -z "$missing" ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: $missing"
    "${sudo[@]}" apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        $missing
}

# The program reads the font configuration on a thread of its own as it starts.
RUN_PACKAGES+=(libfontconfig-dev)

# The build compiles our translation of Qt's texts for Thai, which Qt ships none for; the
# tests make each system language's locale as a new user's system has it.
RUN_PACKAGES+=(qt6-l10n-tools)
TEST_PACKAGES+=(locales)

# What ./bench.sh needs beyond these: the first-frame stopwatch (X Damage), a session bus for
# the programs it starts, and strace for the idle count.
BENCH_PACKAGES=(libxcb-damage0-dev dbus-daemon strace)

# Monitors that the tests lay out, switch off and change as a person's: Xorg with the dummy
# driver, and xrandr.
TEST_PACKAGES+=(xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils)

# The list maker reads Bible modules through the SWORD library; its tests read Debian's own
# modules.
TEST_PACKAGES+=(python3-sword sword-text-kjv sword-text-web sword-text-sparv)

# The guard's end-to-end test counts the running copies with pgrep.
TEST_PACKAGES+=(procps)
