#!/usr/bin/env bash
# Sets up a Debian 12 machine, then runs every test once: the unit suites
# under AddressSanitizer + UndefinedBehaviorSanitizer, and the release program
# (the build students run) on a real X server under a window manager, under a
# Wayland compositor, read over the accessibility bus, and
# installed as a package would install it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-debian.sh --tests
echo "== asan: unit suites =="
cmake --preset asan
cmake --build --preset asan
ctest --preset asan
echo "== release: X11, Wayland and the accessibility bus end to end; install layout =="
cmake --preset release
cmake --build --preset program
ctest --preset system
