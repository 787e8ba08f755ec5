#!/usr/bin/env bash
# Installs what building the program needs on Debian 12, and with --tests what
# its tests need too (an X server, a window manager and the tools that drive
# them, the desktop entry validator, the accessibility bus and a reader for
# it, a Wayland compositor with XWayland); only what is missing, through sudo
# when not run as root.
#   bash tools/setup-debian.sh [--tests]
set -euo pipefail

packages=(g++ cmake ninja-build qt6-base-dev qt6-qpa-plugins libgl-dev libjpeg-dev libxcb1-dev)
if [ "${1:-}" = "--tests" ]; then
    packages+=(xvfb openbox xdotool wmctrl x11-utils desktop-file-utils file
               at-spi2-core python3-pyatspi dbus weston xwayland)
fi
missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    echo "Installing: ${missing[*]}"
    $sudo apt-get update
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
