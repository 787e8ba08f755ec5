#!/usr/bin/env bash
# Times the test run in the release build on a real X server (Xvfb) under a
# real window manager (openbox): the Next click on the dwell screen is sent
# through the X server with xdotool, and the program notes when each screen of
# the run is mapped and when the dwell counter shows its last count, in ms
# after that click. Planned: Form6 at 0, Form5 at 10 000, the last count at
# 37 500, Form7 at 39 500, Form8 at 49 520, Form9 at 56 540. Also prints where
# each window stands and which one is active.
#   bash bench/run-timing.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
for tool in Xvfb openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install xvfb openbox xdotool)" >&2; exit 2; }
done
cmake --preset release >/dev/null
cmake --build --preset release --target brinell-bench-run >/dev/null
bench=$PWD/build/release/bench/brinell-bench-run

Xvfb :96 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xserver=$!
sleep 1
export DISPLAY=:96
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm $xserver 2>/dev/null' EXIT
sleep 1

for run in $(seq "$runs"); do
    echo "== run $run"
    out=$(mktemp)
    QT_QPA_PLATFORM=xcb "$bench" >"$out" 2>/dev/null &
    program=$!
    until grep -q '^ready' "$out"; do sleep 0.1; done
    read -r _ x y < <(grep '^ready' "$out")
    xdotool mousemove "$x" "$y" click 1
    wait "$program"
    grep -v '^ready' "$out"
    rm -f "$out"
done
