#!/bin/sh
# Regenerate all artwork: the photographs and frames (Blender), then the lettered pictures
# of the setup, test-run and result screens in assets/, the contact sheet art/contact-sheet.png and
# the README's docs/title-screen.png. A missing photograph or frame is an error: the lettering
# writes every picture it can, names what is missing and fails, and the script stops there.
#   art/render-all.sh              photographs and pictures
#   art/render-all.sh --no-photos  pictures only, over the photographs already in art/photos/
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)

photos=yes
for arg in "$@"; do
    case "$arg" in
        --no-photos) photos=no ;;
        *) echo "usage: $0 [--no-photos]" >&2; exit 2 ;;
    esac
done

if [ "$photos" = yes ]; then
    sh "$here/render-photos.sh"
fi

cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release --target brinell-art
QT_QPA_PLATFORM=offscreen "$root/build/release/art/letter/brinell-art" --root "$root"
# The README's picture of the title screen, as the program draws it.
cmake --build --preset release --target brinell-screenshot
"$root/build/release/brinell-screenshot" "$root/docs/title-screen.png"
echo "contact sheet: $root/art/contact-sheet.png"
