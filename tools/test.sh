#!/usr/bin/env bash
# Sets up a Debian 12 machine, then builds and runs every test twice: in the
# debug build, and under AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-debian.sh --tests
for preset in debug asan; do
    echo "== $preset =="
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
