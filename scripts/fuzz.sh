#!/bin/bash
# Runs every fuzz target of a build for the given number of seconds each, starting from the
# committed seeds, and fails on any finding (a crash, undefined behaviour, a leak, a time-out
# or a broken invariant). New inputs go to a scratch folder; the committed corpus is only
# read. A finding's input is kept under <build>/fuzz-findings/ for adding to the corpus.
#
#   scripts/fuzz.sh SECONDS [BUILD_DIRECTORY] [extra libFuzzer options...]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

seconds=${1:?usage: scripts/fuzz.sh SECONDS [BUILD_DIRECTORY] [libFuzzer options...]}
build=${2:-build-sanitize}
shift $(( $# >= 2 ? 2 : 1 ))

# The incoming-MIDI target runs on a virtual X display.
install_packages xvfb xauth

targets=(FuzzPatchFile FuzzMultiBankFile FuzzFirmwareUpdateFile FuzzIncomingMidi)
findings="$build/fuzz-findings"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$findings"

for target in "${targets[@]}"; do
    binary="$build/fuzz/$target"
    [ -x "$binary" ] || { echo "=== $target: not built in $build (configure with -DVORSEL_FUZZ=ON)"; exit 1; }

    mkdir -p "$scratch/$target"
    echo "=== $target: fuzzing for $seconds s"
    # The incoming-MIDI target builds the program's window content, which needs a display.
    if ! xvfb-run -a -s "-screen 0 1920x1200x24" "$binary" -max_total_time="$seconds" -timeout=10 \
            -print_final_stats=1 -artifact_prefix="$findings/$target-" "$@" \
            "$scratch/$target" "fuzz/corpus/$target"; then
        echo "=== $target: FINDING, input kept under $findings/"
        exit 1
    fi
done

echo "=== every fuzz target ran ${seconds} s without a finding"
