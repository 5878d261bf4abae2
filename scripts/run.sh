#!/bin/bash
# Builds and starts Vorsel Manager.
#
#   scripts/run.sh          the simulator build: the program talking to a simulated Vorsel
#   scripts/run.sh --real   the program itself, on the computer's real MIDI ports
#
# Without a display (no DISPLAY set) the program is started on a virtual X display instead.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

target=VorselManagerSimulator
program="Vorsel Manager Simulator"

if [ "${1:-}" = "--real" ]; then
    target=VorselManager
    program="Vorsel Manager"
fi

packages=("${build_packages[@]}")
[ -n "${DISPLAY:-}" ] || packages+=(xvfb xauth)
install_packages "${packages[@]}"

cmake -S . -B build-run -DCMAKE_BUILD_TYPE=Release -DVORSEL_BUILD_TESTS=OFF
cmake --build build-run --target "$target" -j"$(nproc)"

executable="build-run/${target}_artefacts/Release/$program"

if [ -z "${DISPLAY:-}" ]; then
    echo "No display (DISPLAY is not set): starting $program on a virtual X display (xvfb-run)."
    echo "Its window cannot be seen there; stop it with Ctrl-C."
    exec xvfb-run -a -s "-screen 0 1920x1200x24" "$executable"
fi

exec "$executable"
