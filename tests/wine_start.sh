#!/bin/bash
# Starts the Windows simulator build under Wine: its window must come up with the selectors set
# to the simulated synthesizer's ports and device ID 17. Then starts it a second time: the
# second start must open no window of its own, leave the first alone and exit 0. Then the first
# is asked to close its window, as its close button does, and must exit 0.
#
# The programs run in Wine's virtual desktop (the prefix made by scripts/build-windows.sh), one
# X window holding all of theirs: WINDOWS.exe lists them from inside Wine. The selectors are
# drawn by the program itself, so they are read from a screenshot of its window with OCR;
# nothing in the program is there for this test.
#
# Usage: wine_start.sh PROGRAM.exe WINDOWS.exe WINE-COMMAND...
#        (on an X display, as ctest runs it under xvfb-run; WINE-COMMAND is the build's
#        emulator, e.g. env WINEPREFIX=... wine)
set -u

program=${1:?usage: wine_start.sh PROGRAM.exe WINDOWS.exe WINE-COMMAND...}
lister=${2:?usage: wine_start.sh PROGRAM.exe WINDOWS.exe WINE-COMMAND...}
shift 2
wine=("$@")
[ "${#wine[@]}" -gt 0 ] || wine=(wine)
title="Vorsel Manager"

fail() { echo "FAIL: $*" >&2; exit 1; }

[ -n "${DISPLAY:-}" ] || fail "no X display: run under xvfb-run"
[ -f "$program" ] || fail "not a program: $program"

for tool in xwininfo xwd convert tesseract; do
    command -v "$tool" >/dev/null || fail "$tool is missing: install x11-utils, x11-apps, imagemagick and tesseract-ocr"
done

work=$(mktemp -d)

# The program's windows on Wine's desktop: "left top width height" of each one's client area.
program_windows() { "${wine[@]}" "$lister" 2>/dev/null | tr -d '\r' | awk -v t="$title" '{ n = $1 " " $2 " " $3 " " $4; $1 = $2 = $3 = $4 = ""; sub (/^ +/, ""); if ($0 == t) print n }'; }
count_windows() { program_windows | wc -l; }

# Waits up to $2 half seconds for the window count to reach $1.
wait_for_windows() {
    for _ in $(seq 1 "$2"); do
        [ "$(count_windows)" -eq "$1" ] && return 0
        sleep 0.5
    done
    return 1
}

# The text of the window's top strip, where the selectors are, as one line of single blanks;
# the bars that OCR reads from the boxes' edges are dropped.
selector_text() {
    local left top width height desktop
    read -r left top width height < <(program_windows | head -n 1)
    [ -n "${height:-}" ] || return 1
    desktop=$(xwininfo -root -tree 2>/dev/null | grep -i "Wine desktop" | awk '{print $1}' | head -n 1)
    [ -n "$desktop" ] || return 1
    xwd -silent -id "$desktop" >"$work/desktop.xwd" 2>/dev/null || return 1
    convert "$work/desktop.xwd" -crop "${width}x80+${left}+${top}" +repage -colorspace Gray -resize 300% -negate \
        "$work/top.png" 2>/dev/null || return 1
    tesseract "$work/top.png" - --psm 6 2>/dev/null | tr '|\n' '  ' | tr -s ' '
}

[ "$(count_windows)" -eq 0 ] || fail "a window titled \"$title\" is open already"

"${wine[@]}" "$program" >"$work/first.log" 2>&1 &
first=$!
trap 'kill "$first" 2>/dev/null; rm -rf "$work"' EXIT

wait_for_windows 1 240 || fail "the first start opened no window"

# The selectors are set once the program's message loop runs: wait for them.
expected=("MIDI from Vorsel Vorsel Simulator" "MIDI to Vorsel Vorsel Simulator" "Device ID 17 ")
text=""
matched=0
for _ in $(seq 1 60); do
    text="$(selector_text) "
    matched=0
    for phrase in "${expected[@]}"; do
        [[ "$text" == *"$phrase"* ]] && matched=$((matched + 1))
    done
    [ "$matched" -eq "${#expected[@]}" ] && break
    sleep 1
done
[ "$matched" -eq "${#expected[@]}" ] || fail "the selectors read \"$text\""
echo "selectors: $text"

first_window=$(program_windows)

timeout 60 "${wine[@]}" "$program" >"$work/second.log" 2>&1
second_status=$?
[ "$second_status" -eq 0 ] || fail "the second start exited with $second_status"

# Give a wrongly opened window time to show up.
sleep 2
[ "$(count_windows)" -eq 1 ] || fail "$(count_windows) windows are open after the second start"
kill -0 "$first" 2>/dev/null || fail "the first instance ended"
[ "$(program_windows)" = "$first_window" ] || fail "the first instance's window moved"

# WM_CLOSE to its window, as the close button sends.
"${wine[@]}" "$lister" --close "$title" >/dev/null 2>&1
timeout 60 tail --pid="$first" -f /dev/null || fail "the first instance did not quit"
wait "$first"
first_status=$?
trap 'rm -rf "$work"' EXIT
[ "$first_status" -eq 0 ] || fail "the first instance exited with $first_status after closing"
wait_for_windows 0 20 || fail "the window stayed open after quitting"

echo "the window came up with the simulator's ports and device 17; a second start opened no window and exited 0; closed, the first exited 0"
