#!/bin/bash
# Builds every test and runs them all with CTest on a virtual X display, twice: as built
# plainly, then built by clang with AddressSanitizer, UndefinedBehaviorSanitizer and
# libFuzzer's instrumentation. The second build also makes the fuzz targets, and each of
# them runs for a minute after its suite. Then cross-builds the Windows programs and tests
# (scripts/build-windows.sh) and runs that suite under Wine. Fails when any test fails, when
# no test ran, or when a fuzz target finds anything.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

# The second-start test lists windows with x11-utils and hides /var/tmp with mount.
install_packages "${build_packages[@]}" libgtest-dev xvfb xauth x11-utils mount clang libclang-rt-14-dev
# The Windows start test reads the program's selectors from a screenshot.
install_packages x11-apps imagemagick tesseract-ocr tesseract-ocr-eng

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
run_suite build-sanitize -DVORSEL_SANITIZE=ON -DVORSEL_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
bash scripts/fuzz.sh "${FUZZ_SECONDS:-60}" build-sanitize

echo "=== build-windows: building"
JOBS=$jobs bash scripts/build-windows.sh build-windows
echo "=== build-windows: testing under Wine"
# Tests that cannot pass under Wine on the bare X server, one a line with its reason.
excluded=$(sed -n 's/^\([A-Za-z0-9_.]*\)[[:space:]].*/\1/p' tests/wine-excluded.txt | paste -sd '|')
# One Wine server, and with it one virtual desktop, serves the whole run: test processes that
# started while the server of the test listing was still shutting down, or while several of
# them were bringing up the desktop at once, passed and then never exited.
(cd build-windows && xvfb-run -a -s "-screen 0 1920x1200x24" bash -c '
    export WINEPREFIX=$PWD/wineprefix WINEDEBUG=-all
    wineserver -p
    wine tests/VorselTests.exe --gtest_list_tests >/dev/null
    ctest --output-on-failure --no-tests=error -j"$1" ${2:+-E "^($2)\$"}
    status=$?
    wineserver -k
    exit $status' wine-suite "$jobs" "$excluded")
echo "=== all tests passed, plainly, under the sanitizers and under Wine; the fuzz targets found nothing"
