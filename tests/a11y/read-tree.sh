#!/usr/bin/env bash
# The program as a screen reader meets it: on Xvfb under openbox (drive.sh),
# in a D-Bus session of its own with the accessibility bus of at-spi2-core,
# switched on as a screen reader switches it on (org.a11y.Status), and read
# from outside over that bus with pyatspi (read_tree.py). The reader walks a
# whole run by the controls' own actions, checking on each setup screen and
# on Form10 that every control a student acts on has its role and name, and
# prints the tree of Form2 as it read it. The program must end with code 0.
# Exits 77 (skipped) when a tool is missing.
#   tests/a11y/read-tree.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher
for tool in dbus-run-session dbus-send "$launcher"; do
    command -v "$tool" >/dev/null || { echo "skipped: needs $tool (at-spi2-core, dbus)"; exit 77; }
done
"$python" -c "import pyatspi" 2>/dev/null || { echo "skipped: needs python3-pyatspi"; exit 77; }

# Everything below runs in a session bus of its own, ended with the script.
if [ -z "${A11Y_SESSION:-}" ]; then
    A11Y_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi

. "$here/../x11/drive.sh"

bus=
trap 'kill $started $bus $xserver $wm 2>/dev/null; rm -rf "$work"' EXIT
. "$here/bus.sh"

start
read_whole_run || exit 1
echo "ok: the exit button, pressed by the reader, ended the program with code 0"
