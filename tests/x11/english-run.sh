#!/usr/bin/env bash
# The English edition on a real X server (Xvfb) under openbox, as a student
# starts it (--language en) and clicks it through: the title screen shows the
# English title picture, pixel for pixel where its lettering differs from the
# Bulgarian, every screen of the run comes up, and the exit button ends the
# program with code 0 after the whole run in real time (about 75 s). Exits 77
# (skipped) when Xvfb, openbox, xdotool, wmctrl or ImageMagick is missing.
#   tests/x11/english-run.sh PROGRAM ASSETS
set -euo pipefail
binary=$1
assets=$2
for tool in import compare convert; do
    command -v "$tool" >/dev/null || { echo "skipped: needs $tool (ImageMagick)"; exit 77; }
done
. "$(dirname "$0")/drive.sh"
program=$work/english
printf '#!/bin/sh\nexec "%s" --language en\n' "$binary" >"$program"
chmod +x "$program"

# Pixels of the task paragraph that differ from a picture by more than JPEG's
# decoding could.
differing() {
    convert "$1" -crop 417x128+42+385 +repage "$work/a.png"
    convert "$2" -crop 417x128+42+385 +repage "$work/b.png"
    compare -metric AE -fuzz 2% "$work/a.png" "$work/b.png" null: 2>&1 || true
}

start
w=$(window "Virtual Test")
sleep 1
import -window "$w" "$work/title.png"
english=$(differing "$work/title.png" "$assets/en/form1/picture1.jpg")
bulgarian=$(differing "$work/title.png" "$assets/form1/picture1.jpg")
echo "title screen's task paragraph: $english px off the English picture, $bulgarian px off the Bulgarian"
if ! [[ $english =~ ^[0-9]+$ && $bulgarian =~ ^[0-9]+$ ]] || [ "$english" -gt 20 ] ||
    [ "$bulgarian" -lt 1000 ]; then
    echo "FAIL: the title screen does not show the English picture"
    exit 1
fi

through_setup
for screen in Form6 Form5 Form7 Form8 Form9 Form10; do
    window "$screen" >/dev/null
    echo "ok: $screen"
done
click_exit
status=0
wait "$started" || status=$?
if [ "$status" -ne 0 ]; then
    echo "FAIL: the English run ended with code $status"
    cat "$work/out"
    exit 1
fi
echo "ok: the exit button ends the English run with code 0"
