#!/usr/bin/env bash
# A whole run in a Wayland session: weston, headless, with XWayland, the way
# most desktops now start the program. XWayland takes no pointer or keys
# injected from outside (an injected click ends it), so the run is driven as
# a screen reader drives it: by the controls' own press and check actions over
# the accessibility bus (tests/a11y/read_tree.py), in a D-Bus session of its
# own. The title screen must open, the run reach the exit button, and the
# program end with code 0. Exits 77 (skipped) when a tool is missing.
#   tests/wayland/weston-run.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher
for tool in weston Xwayland dbus-run-session dbus-send "$launcher"; do
    command -v "$tool" >/dev/null || { echo "skipped: needs $tool"; exit 77; }
done
"$python" -c "import pyatspi" 2>/dev/null || { echo "skipped: needs python3-pyatspi"; exit 77; }

if [ -z "${A11Y_SESSION:-}" ]; then
    A11Y_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY DISPLAY
weston --backend=headless-backend.so --xwayland --socket=brinell-test --width=1366 \
    --height=768 --idle-time=0 --log="$work/weston.log" >/dev/null 2>&1 &
compositor=$!
started=
bus=
trap 'kill $started $bus $compositor 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 200); do
    grep -q 'xserver listening on display' "$work/weston.log" 2>/dev/null && break
    sleep 0.05
done
display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log")
[ -n "$display" ] || { echo "FAIL: weston started no XWayland"; cat "$work/weston.log"; exit 1; }
export DISPLAY=$display QT_QPA_PLATFORM=xcb
echo "ok: weston with XWayland on $DISPLAY"
. "$here/../a11y/bus.sh"

"$program" >"$work/out" 2>&1 &
started=$!
read_whole_run || exit 1
echo "ok: a whole run under weston through XWayland ended with code 0"
