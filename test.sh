#!/usr/bin/env bash
# Installs what the tests need, builds Quillon twice (the program as users get it, and the
# tests with AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test with ctest.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/tools/packages.sh"
install_packages "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

jobs=$(nproc)
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLON_TESTS=OFF \
    -DQUILLON_WERROR=ON >/dev/null
cmake --build "$here/build" --target quillon -j "$jobs"

cmake -S "$here" -B "$here/build-tests" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DQUILLON_SANITIZE=ON -DQUILLON_WERROR=ON -DQUILLON_E2E_BIN="$here/build/quillon" >/dev/null
cmake --build "$here/build-tests" -j "$jobs"

ctest --test-dir "$here/build-tests" --output-on-failure "$@"
