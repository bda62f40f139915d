#!/usr/bin/env bash
# Installs what is missing, builds Quillon for release and makes the Debian package,
# quillon_<version>_amd64.deb, in the build folder (build-pkg, or the one given).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/build-pkg}
source "$here/tools/packages.sh"
install_packages "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

# A fresh configuration, so that nothing cached from an earlier build reaches the package.
cmake --fresh -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLON_TESTS=OFF \
    -DQUILLON_BENCH=OFF -DQUILLON_WERROR=ON -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/quillon_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls "$build"/quillon_*.deb)
echo "Package: $package"
