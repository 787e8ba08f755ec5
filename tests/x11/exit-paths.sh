#!/usr/bin/env bash
# The built program on a real X server (Xvfb) under a real window manager
# (openbox unless WM names another: xfwm4, mutter), ended the ways a student
# ends it: its window closed through the window manager, on the title screen
# and on a later screen, and the exit button at the end of a whole run in real
# time, driven by real clicks (xdotool). Each must end the program with code
# 0. On the way every screen of the run must open in front, active, at the
# place of the one before it. Exits 77 (skipped) when Xvfb, the window
# manager, xdotool or wmctrl is missing.
#   [WM=xfwm4] tests/x11/exit-paths.sh PROGRAM
set -euo pipefail
program=$1
. "$(dirname "$0")/drive.sh"

# The window on top of the stack and the active one: both must be this screen,
# at the place where the screen before it stood (waits at most 5 s).
placed=
in_front() {
    local name=$1 w top active x y
    w=$(window "$name")
    for _ in $(seq 100); do
        top=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*, //; s/.*# //')
        active=$(xdotool getactivewindow 2>/dev/null || true)
        [ "$((top))" -eq "$w" ] && [ "$active" = "$w" ] && break
        sleep 0.05
    done
    if [ "$((top))" -ne "$w" ] || [ "$active" != "$w" ]; then
        echo "FAIL: $name is not in front (top $top, active $active, window $w)"
        exit 1
    fi
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ -n "$placed" ] && [ "$placed" != "$X,$Y" ]; then
        echo "FAIL: $name opened at $X,$Y, not at $placed"
        exit 1
    fi
    placed="$X,$Y"
    echo "ok: $name in front at $X,$Y"
}

ended_with() {
    local status=0
    wait "$started" || status=$?
    if [ "$status" -ne "$1" ]; then
        echo "FAIL: $2 ended with code $status"
        cat "$work/out"
        exit 1
    fi
    echo "ok: $2 ends with code $status"
}

# 1. The title screen's window closed through the window manager.
start
window "Virtual Test" >/dev/null
wmctrl -c "Virtual Test"
ended_with 0 "closing the title screen"

# 2. A later screen's window closed, with the title screen loaded behind it.
start
title_next
window Form2 >/dev/null
wmctrl -c Form2
ended_with 0 "closing the load screen"

# 3. A whole run as a student clicks it, then the exit button.
start
through_setup in_front
for screen in Form6 Form5 Form7 Form8 Form9 Form10; do
    in_front "$screen"                     # Form10 63.5 s later
done
click_exit
if kill -0 "$started" 2>/dev/null; then
    kill "$started"
    echo "FAIL: the exit button did not end the program"
    exit 1
fi
ended_with 0 "the exit button after a whole run"
