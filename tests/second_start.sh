#!/bin/bash
# Starts the program, then starts it a second time: the second start must open no window of its
# own, leave the first one alone and exit 0. Then the first is asked to quit (the framework's
# quit on Ctrl-C) and must close its window and exit 0 too.
#
# Usage: second_start.sh PROGRAM   (on an X display, as ctest runs it under xvfb-run)
set -u

program=${1:?usage: second_start.sh PROGRAM}
title="Vorsel Manager"

fail() { echo "FAIL: $*" >&2; exit 1; }

# The framework's single-instance lock is a file in /var/tmp, shared by the whole machine. Run
# in a mount namespace of our own with an empty /var/tmp, so that another copy of the program
# running elsewhere on the machine (another test run, a user's) neither blocks the first start
# nor takes the second start's message.
if [ -z "${VORSEL_PRIVATE_VAR_TMP:-}" ]; then
    as_user=()
    [ "$(id -u)" -eq 0 ] || as_user=(--map-root-user)
    exec env VORSEL_PRIVATE_VAR_TMP=1 unshare --mount "${as_user[@]}" \
        sh -c 'mount -t tmpfs vorsel-lock /var/tmp && exec "$0" "$@"' "$0" "$@"
fi

[ -n "${DISPLAY:-}" ] || fail "no X display: run under xvfb-run"
[ -x "$program" ] || fail "not a program: $program"

if ! command -v xwininfo >/dev/null; then
    if [ "$(id -u)" = 0 ]; then
        apt-get install -y -q x11-utils >/dev/null || fail "cannot install x11-utils"
    else
        fail "xwininfo is missing: install x11-utils"
    fi
fi

# Top-level windows titled exactly like the program's.
count_windows() { xwininfo -root -tree 2>/dev/null | grep -c "\"$title\": (" ; }

# Waits up to $2 tenths of a second for the window count to reach $1.
wait_for_windows() {
    for _ in $(seq 1 "$2"); do
        [ "$(count_windows)" -eq "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

[ "$(count_windows)" -eq 0 ] || fail "a window titled \"$title\" is open already"

"$program" >/dev/null 2>&1 &
first=$!
trap 'kill "$first" 2>/dev/null' EXIT

wait_for_windows 1 300 || fail "the first start opened no window (is another instance running?)"

# The window is made again while it is built (the native title bar takes a new one), so take
# its id only once it has stayed the same for two seconds.
window_id() { xwininfo -root -tree | grep "\"$title\": (" | awk '{print $1}'; }
first_window=$(window_id)
stable=0
for _ in $(seq 1 60); do
    sleep 0.5
    current=$(window_id)
    if [ "$current" = "$first_window" ]; then
        stable=$((stable + 1))
        [ "$stable" -ge 4 ] && break
    else
        stable=0
        first_window=$current
    fi
done

timeout 20 "$program" --second >/dev/null 2>&1
second_status=$?
[ "$second_status" -eq 0 ] || fail "the second start exited with $second_status"

# Give a wrongly opened window time to show up.
sleep 1
[ "$(count_windows)" -eq 1 ] || fail "$(count_windows) windows are open after the second start"
kill -0 "$first" 2>/dev/null || fail "the first instance ended"
[ "$(window_id)" = "$first_window" ] \
    || fail "the first instance's window changed"

kill -INT "$first"
timeout 30 tail --pid="$first" -f /dev/null || fail "the first instance did not quit"
wait "$first"
first_status=$?
trap - EXIT
[ "$first_status" -eq 0 ] || fail "the first instance exited with $first_status after quitting"
wait_for_windows 0 50 || fail "the window stayed open after quitting"

echo "second start opened no window and exited 0; the first quit with 0"
