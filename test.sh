#!/usr/bin/env bash
# Installs what the tests need, builds Quillon three times (the program as users get it, with
# Ninja and with CMake's default generator, and the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test with ctest.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/tools/packages.sh"
install_packages "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

jobs=$(nproc)
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLON_TESTS=OFF \
    -DQUILLON_WERROR=ON >/dev/null
cmake --build "$here/build" --target quillon -j "$jobs"

# Packagers and many users build with CMake's default generator (Unix Makefiles): it builds
# everything there too.
env -u CMAKE_GENERATOR cmake -S "$here" -B "$here/build-make" -DCMAKE_BUILD_TYPE=Release \
    -DQUILLON_TESTS=OFF -DQUILLON_WERROR=ON >/dev/null
cmake --build "$here/build-make" -j "$jobs" >/dev/null

cmake -S "$here" -B "$here/build-tests" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DQUILLON_SANITIZE=ON -DQUILLON_WERROR=ON -DQUILLON_E2E_BIN="$here/build/quillon" >/dev/null
cmake --build "$here/build-tests" -j "$jobs"

ctest --test-dir "$here/build-tests" --output-on-failure "$@"
