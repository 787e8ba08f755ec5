#!/bin/sh
# Builds the .deb from the release preset, installs it with apt on a clean
# Debian 12 (a debootstrap folder, made once), and starts the program there
# from its desktop entry on an X server of its own (Xvfb). It passes when the
# window "Virtual Test" appears for the entry's launch, and when the entry's
# command, ended by SIGTERM, exits with code 0.
#   sudo bash packaging/check-deb.sh [FOLDER]    (default /tmp/virtual-test-bookworm)
# Needs root and the Debian packages debootstrap, xvfb and xdotool.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
target=${1:-/tmp/virtual-test-bookworm}
display=:77

cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release --target brinell-virtual-test
(cd build/release && cpack >/dev/null)
deb=$(ls -t build/release/brinell-virtual-test_*_amd64.deb | head -n 1)
echo "package: $deb"
dpkg-deb -f "$deb" Depends

if [ ! -x "$target/usr/bin/apt-get" ]; then
    debootstrap --variant=minbase bookworm "$target"
fi
cp /etc/resolv.conf "$target/etc/resolv.conf"
mkdir -p "$target/tmp/.X11-unix"
mount -t proc proc "$target/proc"
mount --bind /tmp/.X11-unix "$target/tmp/.X11-unix"
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    umount "$target/tmp/.X11-unix" 2>/dev/null || true
    umount "$target/proc" 2>/dev/null || true
}
trap cleanup EXIT

cp "$deb" "$target/tmp/virtual-test.deb"
chroot "$target" apt-get update -q
# gio (libglib2.0-bin) launches desktop entries as a menu does.
chroot "$target" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q /tmp/virtual-test.deb libglib2.0-bin
entry=/usr/share/applications/brinell-virtual-test.desktop
chroot "$target" test -f "$entry"
chroot "$target" test -f /usr/share/icons/hicolor/256x256/apps/brinell-virtual-test.png

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
DISPLAY=$display xdotool search --sync --limit 1 --name . >/dev/null 2>&1 || true

# 1. The menu's way: the desktop entry launched by gio.
chroot "$target" env DISPLAY=$display gio launch "$entry"
DISPLAY=$display timeout 60 xdotool search --sync --name '^Virtual Test$' >/dev/null
echo "desktop entry: the window \"Virtual Test\" is up"
pkill -TERM -x brinell-virtual || true
sleep 1

# 2. The entry's command as a child of ours, so its exit code can be read.
command=$(sed -n 's/^Exec=//p' "$target$entry")
chroot "$target" env DISPLAY=$display $command &
program=$!
DISPLAY=$display timeout 60 xdotool search --sync --name '^Virtual Test$' >/dev/null
kill -TERM "$(pgrep -n -x brinell-virtual)"
status=0
wait "$program" || status=$?
echo "the entry's command ended by SIGTERM with code $status"
[ "$status" -eq 0 ]
echo "the .deb installs on a clean Debian 12 and starts from its desktop entry"
