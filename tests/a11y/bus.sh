# Sourced inside a D-Bus session of the caller's own: starts the accessibility
# bus of at-spi2-core and switches it on as a screen reader does when it
# starts (org.a11y.Status), so that the toolkit joins it. Sets $bus to the
# launcher's pid.
"$launcher" --launch-immediately >/dev/null 2>&1 &
bus=$!
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.05
done
for property in IsEnabled ScreenReaderEnabled; do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status \
        string:"$property" variant:boolean:true >/dev/null
done

# Walks the started program's whole run with the reader, then waits (at most
# 10 s) for it to end; fails, with the program's output, unless the walk
# passed and the program ended with code 0.
read_whole_run() {
    local code=0
    if ! "$python" "$(dirname "${BASH_SOURCE[0]}")/read_tree.py"; then
        echo "--- program output:"
        cat "$work/out"
        return 1
    fi
    timeout 10 tail --pid="$started" -f /dev/null || true
    wait "$started" || code=$?
    started=
    if [ "$code" -ne 0 ]; then
        echo "FAIL: the program ended with code $code"
        cat "$work/out"
        return 1
    fi
}
