#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds the release preset and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-debian.sh
cmake --preset release
cmake --build --preset program
exec build/release/brinell-virtual-test
