#!/bin/sh
# Render the lab photographs headless into art/photos/.
#   art/render-photos.sh                 every shot in art/blender/shots/
#   art/render-photos.sh title_tester    only the shots named
# Fixed seeds, fixed thread count, no wall clock: a repeat render matches the last
# one but for a few pixels off by one level (Cycles on two threads).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
shots_dir="$here/blender/shots"
blender=${BLENDER:-blender}

if [ "$#" -eq 0 ]; then
    set -- $(cd "$shots_dir" && ls *.py | sed 's/\.py$//')
fi

mkdir -p "$here/photos"
status=0
for shot in "$@"; do
    script="$shots_dir/$shot.py"
    if [ ! -f "$script" ]; then
        echo "no such shot: $shot" >&2
        status=1
        continue
    fi
    start=$(date +%s)
    log=$(mktemp)
    if "$blender" -b -noaudio --factory-startup -P "$script" >"$log" 2>&1 \
        && grep -q "^RENDER $shot:" "$log"; then
        grep "^RENDER $shot:" "$log"
        echo "$shot: $(( $(date +%s) - start )) s wall clock (including scene build)"
    else
        echo "$shot: FAILED" >&2
        tail -n 30 "$log" >&2
        status=1
    fi
    rm -f "$log"
done
exit $status
