#!/usr/bin/env bash
# Measures the release build with public tools: wall time from start to the
# painted title screen, and peak memory and CPU time with the four setup
# screens loaded and their readouts running for 5 s. On Xvfb when it is installed (a real X
# server), otherwise on the offscreen platform.
#   bash bench/run.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
cmake --preset release >/dev/null
cmake --build --preset release --target brinell-bench-setup >/dev/null
bench=build/release/bench/brinell-bench-setup

# One X server for all runs, so its start-up is not counted.
if command -v Xvfb >/dev/null; then
    Xvfb :97 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xserver=$!
    trap 'kill $xserver' EXIT
    sleep 1
    export DISPLAY=:97
    platform=xcb
else
    platform=offscreen
fi
echo "platform: $platform, $runs runs"

measure() {
    local mode=$1 out
    for _ in $(seq "$runs"); do
        out=$(QT_QPA_PLATFORM=$platform /usr/bin/time -v "$bench" "$mode" 2>&1 >/dev/null)
        printf '%s %s %s\n' \
            "$(grep 'Elapsed (wall clock)' <<<"$out" | awk '{print $NF}')" \
            "$(grep 'Maximum resident set size' <<<"$out" | awk '{print $NF}')" \
            "$(awk -F': ' '/User time|System time/ { cpu += $2 } END { print cpu }' <<<"$out")"
    done | sort | awk -v mode="$mode" '
        { wall[NR] = $1; rss[NR] = $2; cpu[NR] = $3 }
        END { m = int((NR + 1) / 2)
              print mode ": wall (m:ss) min " wall[1] " median " wall[m] " max " wall[NR] \
                    "; median run: max RSS " rss[m] " KiB, CPU " cpu[m] " s" }'
}

measure title
measure form4
