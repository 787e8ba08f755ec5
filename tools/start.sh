#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds the release preset and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-debian.sh
cmake --preset release -DBRINELL_ART_TOOL=OFF
cmake --build --preset release --target brinell-virtual-test
exec build/release/brinell-virtual-test
