# Sourced by the X11 checks: starts an X server (Xvfb) of its own and a window
# manager on it (openbox unless WM names another: xfwm4, mutter), then offers
# start (the program in the background, its pid in $started), window (waits
# for a caption, prints the window id) and click (a real click at a point of a
# window's client area), and through_setup (the title screen, 750 kgf, 5 mm,
# 10 s and the dwell screen's Next, as a student clicks them). Exits 77
# (skipped) when a tool is missing. Expects $program to be set; SCREEN_SIZE
# (1280x1024 unless set) is the X server's screen and WM_ARGS are passed to
# the window manager (openbox --config-file FILE, for panel margins).
wm_command=${WM:-openbox}
for tool in Xvfb "$wm_command" xdotool wmctrl xprop; do
    command -v "$tool" >/dev/null || { echo "skipped: needs $tool"; exit 77; }
done

work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${SCREEN_SIZE:-1280x1024}x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xserver=$!
trap 'kill $xserver $wm 2>/dev/null; rm -rf "$work"' EXIT
wm=
until [ -s "$work/display" ]; do sleep 0.05; done
export DISPLAY=:$(cat "$work/display")
case $wm_command in
    mutter) dbus-run-session -- mutter --x11 --replace --sm-disable >/dev/null 2>&1 & ;;
    *) "$wm_command" ${WM_ARGS:-} >/dev/null 2>&1 & ;;
esac
wm=$!
# The window manager must own the screen before the first window asks to be mapped.
until wmctrl -m >/dev/null 2>&1; do sleep 0.05; done
export QT_QPA_PLATFORM=xcb

started=
start() {
    "$program" >"$work/out" 2>&1 &
    started=$!
}

# Waits (at most 120 s) for the window of that caption, then prints its id.
window() {
    # A window destroyed while xdotool looks at it ends xdotool (BadWindow); look again.
    local id
    for _ in 1 2 3; do
        id=$(timeout 120 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        [ -n "$id" ] && break
    done
    echo "$id"
}

# A real click at a point of a window's client area.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}


# The setup path, one click a line (setup-path.tsv): caption, x, y, what.
setup_path="$(dirname "${BASH_SOURCE[0]}")/setup-path.tsv"
setup_steps() {
    grep -v '^#' "$setup_path"
}

# The first click of the setup path only: Next on the title screen.
title_next() {
    local screen x y
    IFS=$'\t' read -r screen x y _ < <(setup_steps | head -n 1)
    click "$(window "$screen")" "$x" "$y"
}

# From the title screen to the dwell screen's Next click, which starts the run;
# calls the function named in $1, if any, with each setup screen's name once
# that screen is up.
through_setup() {
    local check=${1:-true} screen x y shown= w
    while IFS=$'\t' read -r -u 4 screen x y _; do
        if [ "$screen" != "$shown" ]; then
            w=$(window "$screen")
            shown=$screen
            [ "$screen" = "Virtual Test" ] || "$check" "$screen"
        fi
        click "$w" "$x" "$y"
    done 4< <(setup_steps)
}

# Clicks the middle of the result screen's exit button until the program ends
# (at most 10 s): the button shows 4 s after the result screen, and until then
# a click there does nothing.
click_exit() {
    local w
    w=$(window Form10)
    for _ in $(seq 40); do
        kill -0 "$started" 2>/dev/null || return 0
        click "$w" 406 77 2>/dev/null || true
        sleep 0.25
    done
}
