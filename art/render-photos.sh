#!/bin/sh
# Render the lab photographs headless into art/photos/.
#   art/render-photos.sh                   every shot in art/blender/shots/
#   art/render-photos.sh title_tester      only the shots named
#   art/render-photos.sh --force [shot…]   render even when nothing changed
# A still goes to photos/<shot>.png, a sequence to the folder photos/<shot>/.
# Beside each render, photos/<shot>.inputs holds a SHA-256 over what made it:
# the shot script, render_settings.py, the lab modules the shot imports and the
# data files they read (blender/shot_inputs.py lists them). A shot whose inputs
# are unchanged is skipped, so a change to one family of the lab re-renders
# only the shots that use it. Every render appends its wall time to
# photos/render-log.txt.
# Fixed seeds, fixed thread count, no wall clock: a repeat render matches the last
# one but for a few pixels off by one level (Cycles on two threads).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
blender_dir="$here/blender"
shots_dir="$blender_dir/shots"
photos="$here/photos"
blender=${BLENDER:-blender}

force=0
if [ "${1:-}" = "--force" ]; then
    force=1
    shift
fi
if [ "$#" -eq 0 ]; then
    set -- $(cd "$shots_dir" && ls *.py | sed 's/\.py$//')
fi

# hash of the inputs of one shot: names and contents, in a fixed order
inputs_hash() {
    files=$(python3 "$blender_dir/shot_inputs.py" "$1") || return 1
    (cd "$blender_dir" && echo "$files" | xargs sha256sum) | sha256sum | cut -d' ' -f1
}

mkdir -p "$photos"
status=0
for shot in "$@"; do
    script="$shots_dir/$shot.py"
    if [ ! -f "$script" ]; then
        echo "no such shot: $shot" >&2
        status=1
        continue
    fi
    hash=$(inputs_hash "$shot")
    stamp="$photos/$shot.inputs"
    if [ "$force" -eq 0 ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$hash" ] \
        && { [ -f "$photos/$shot.png" ] || [ -d "$photos/$shot" ]; }; then
        echo "$shot: unchanged, skipped"
        continue
    fi
    start=$(date +%s)
    log=$(mktemp)
    if "$blender" -b -noaudio --factory-startup -P "$script" >"$log" 2>&1 \
        && grep -q "^RENDER $shot:" "$log"; then
        seconds=$(( $(date +%s) - start ))
        grep "^RENDER $shot:" "$log"
        samples=$(sed -n 's/^SAMPLES \([0-9]*\)$/\1/p' "$log" | head -n 1)
        echo "$shot: $seconds s wall clock (including scene build)"
        # a look-through render (fewer samples, elsewhere, only some frames)
        # is no stand-in for the real one
        if [ -z "${LAB_SAMPLES:-}" ] && [ -z "${LAB_PHOTO_DIR:-}" ] && [ -z "${LAB_FRAMES:-}" ]; then
            echo "$hash" >"$stamp"
            printf '%s\t%s\t%s s\t%s samples\n' "$shot" "$(date -u +%Y-%m-%dT%H:%M:%SZ)" \
                "$seconds" "${samples:-?}" >>"$photos/render-log.txt"
        fi
    else
        echo "$shot: FAILED" >&2
        tail -n 30 "$log" >&2
        status=1
    fi
    rm -f "$log"
done
exit $status
