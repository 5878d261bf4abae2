#!/bin/bash
# Builds every test and runs them all with CTest on a virtual X display, twice: as built
# plainly, then built with AddressSanitizer and UndefinedBehaviorSanitizer. Fails when any
# test fails or when no test ran.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

install_packages "${build_packages[@]}" libgtest-dev xvfb xauth x11-utils

jobs=${JOBS:-$(nproc)}

run_suite() {
    local directory=$1
    shift
    echo "=== $directory: building"
    cmake -S . -B "$directory" -DCMAKE_BUILD_TYPE=Debug "$@"
    cmake --build "$directory" -j"$jobs"
    echo "=== $directory: testing"
    (cd "$directory" && xvfb-run -a -s "-screen 0 1920x1200x24" \
        ctest --output-on-failure --no-tests=error -j"$jobs")
}

run_suite build-test -DVORSEL_SANITIZE=OFF
run_suite build-sanitize -DVORSEL_SANITIZE=ON
echo "=== all tests passed, plainly and under the sanitizers"
