#!/usr/bin/env bash
# Sets up a Debian 12 machine, then runs every test once: the unit suites
# under AddressSanitizer + UndefinedBehaviorSanitizer, and the release program
# (the build students run) on a real X server under a window manager, under a
# Wayland compositor, read over the accessibility bus, and
# installed as a package would install it.
#
# The system tests spend most of their minute and a half waiting on runs in
# real time, so they play while the sanitizer build compiles beside them; the
# compiler runs at a lower priority, and their windows wait for each screen
# rather than for a fixed time. Their report follows the unit suites'.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-debian.sh --tests

cmake --preset release
cmake --build --preset program
system_log=$(mktemp)
trap 'rm -f "$system_log"' EXIT
ctest --preset system >"$system_log" 2>&1 &
system=$!

echo "== asan: unit suites =="
unit_status=0
{ cmake --preset asan && nice -n 10 cmake --build --preset asan && ctest --preset asan; } ||
    unit_status=$?

system_status=0
wait "$system" || system_status=$?
echo "== release: X11, Wayland and the accessibility bus end to end; install layout =="
cat "$system_log"
[ "$unit_status" -eq 0 ] && [ "$system_status" -eq 0 ]
