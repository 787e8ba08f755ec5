#!/usr/bin/env bash
# The program on a small display: Xvfb at SIZE under openbox, with a panel's
# strut reserved along the bottom (openbox's margins, 40 px), so that the
# desktop's work area is smaller than the screen. With FULL_RUN=1 (the
# laptop sizes) every screen from the title to Form10 must open with its
# frame inside the work area, drawn uniformly (the same scale across and
# down) at the place of the screen before it, the setup clicked at the scaled
# places of the setup path, and the exit button must end the run with code 0. Without it (a large display)
# the title screen must open at its full 992 x 716. Exits 77 (skipped) when
# a tool is missing.
#   tests/x11/small-display.sh PROGRAM SIZE [FULL_RUN=1]
set -euo pipefail
program=$1
size=$2
config=$(mktemp)
cat >"$config" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><bottom>40</bottom><left>0</left><right>0</right></margins>
</openbox_config>
XML
export SCREEN_SIZE=$size WM_ARGS="--config-file $config"
. "$(dirname "$0")/drive.sh"
trap 'kill $started $xserver $wm 2>/dev/null; rm -rf "$work" "$config"' EXIT

for _ in $(seq 100); do
    xprop -root _NET_WORKAREA | grep -q = && break
    sleep 0.05
done
IFS=', ' read -r wx wy ww wh _ < <(xprop -root _NET_WORKAREA | sed 's/.*= //')
screen_h=${size#*x}
if [ "$wh" -gt "$((screen_h - 40))" ]; then
    echo "FAIL: the panel's margin is not reserved (work area ${ww}x${wh} at $wx,$wy)"
    exit 1
fi
echo "ok: screen $size, work area ${ww}x${wh} at $wx,$wy"

scale=1
placed=
# A point of the 992 x 716 layout where the scaled window draws it.
click() {
    xdotool mousemove --window "$1" \
        "$(awk -v v="$2" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }')" \
        "$(awk -v v="$3" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }')" click 1
}

# The screen's window, frame included, inside the work area, and its client
# area 992 x 716 at the run's one scale.
fits() {
    local name=$1 w l r t b
    w=$(window "$name")
    for _ in $(seq 100); do
        xprop -id "$w" _NET_FRAME_EXTENTS | grep -q = && break
        sleep 0.05
    done
    IFS=', ' read -r l r t b < <(xprop -id "$w" _NET_FRAME_EXTENTS | sed 's/.*= //')
    eval "$(xdotool getwindowgeometry --shell "$w")"
    local now
    now=$(awk -v w="$WIDTH" 'BEGIN { printf "%.4f", w / 992 }')
    if [ "$name" = "Virtual Test" ]; then
        scale=$now
    elif [ "$now" != "$scale" ]; then
        echo "FAIL: $name drawn at $now, the run's scale is $scale"
        exit 1
    fi
    if ! awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN { d = h - 716 * w / 992; exit !(d > -1.5 && d < 1.5) }'; then
        echo "FAIL: $name is ${WIDTH}x${HEIGHT}, not 992 x 716 scaled alike across and down"
        exit 1
    fi
    if [ "$((X - l))" -lt "$wx" ] || [ "$((Y - t))" -lt "$wy" ] ||
        [ "$((X + WIDTH + r))" -gt "$((wx + ww))" ] || [ "$((Y + HEIGHT + b))" -gt "$((wy + wh))" ]; then
        echo "FAIL: $name at $X,$Y ${WIDTH}x${HEIGHT} (frame $l $r $t $b) leaves the work area"
        exit 1
    fi
    if [ -n "$placed" ] && [ "$placed" != "$X,$Y" ]; then
        echo "FAIL: $name opened at $X,$Y, not where the screen before it stood ($placed)"
        exit 1
    fi
    placed="$X,$Y"
    echo "ok: $name ${WIDTH}x${HEIGHT} at $X,$Y, frame inside the work area (scale $scale)"
}

start
if [ "${3:-}" != "FULL_RUN=1" ]; then
    fits "Virtual Test"
    if [ "$scale" != "1.0000" ]; then
        echo "FAIL: on a $size display the scale is $scale, not 1"
        exit 1
    fi
    exit 0
fi
fits "Virtual Test"
if [ "$scale" = "1.0000" ]; then
    echo "FAIL: the title screen was not made smaller on a $size display"
    exit 1
fi
through_setup fits
for screen in Form6 Form5 Form7 Form8 Form9 Form10; do
    fits "$screen"
done
click_exit
status=0
if kill -0 "$started" 2>/dev/null; then
    echo "FAIL: the exit button did not end the program"
    exit 1
fi
wait "$started" || status=$?
if [ "$status" -ne 0 ]; then
    echo "FAIL: the run ended with code $status"
    cat "$work/out"
    exit 1
fi
echo "ok: a whole run at scale $scale ends with code 0"
