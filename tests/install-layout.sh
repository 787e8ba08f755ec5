#!/usr/bin/env bash
# Installs the build into a scratch folder as a package would (prefix /usr) and
# checks what lands where: the program, its desktop entry (validated by
# desktop-file-validate, with the name and categories a menu shows), the
# icon, and the bundled font's licence beside the copyright file. Exits 77
# (skipped) without desktop-file-validate.
#   tests/install-layout.sh BUILD_DIR
set -euo pipefail
build=$1
command -v desktop-file-validate >/dev/null || { echo "skipped: needs desktop-file-utils"; exit 77; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

fail=0
expect() {
    if [ -e "$root$1" ]; then echo "ok: $1"; else echo "FAIL: $1 missing"; fail=1; fi
}
expect /usr/bin/brinell-virtual-test
expect /usr/share/applications/brinell-virtual-test.desktop
expect /usr/share/icons/hicolor/256x256/apps/brinell-virtual-test.png
expect /usr/share/doc/brinell-virtual-test/copyright
expect /usr/share/doc/brinell-virtual-test/LICENSE-LiberationFonts.txt
[ -x "$root/usr/bin/brinell-virtual-test" ] || { echo "FAIL: not executable"; fail=1; }

entry=$root/usr/share/applications/brinell-virtual-test.desktop
said=$(desktop-file-validate "$entry") || { echo "FAIL: desktop-file-validate"; fail=1; }
if grep -v ': hint: ' <<<"$said" | grep -q .; then echo "$said"; fail=1; fi
grep -qx 'Name=Virtual Test' "$entry" || { echo "FAIL: Name"; fail=1; }
grep -q '^Categories=Education;Science;' "$entry" || { echo "FAIL: Categories"; fail=1; }
grep -qx 'Exec=brinell-virtual-test' "$entry" || { echo "FAIL: Exec"; fail=1; }
# The English edition as the entry's second action.
grep -qx 'Actions=english;' "$entry" || { echo "FAIL: Actions"; fail=1; }
sed -n '/^\[Desktop Action english\]/,$p' "$entry" | grep -qx 'Exec=brinell-virtual-test --language en' \
    || { echo "FAIL: the English action's Exec"; fail=1; }
sed -n '/^\[Desktop Action english\]/,$p' "$entry" | grep -qx 'Name=Virtual Test (English)' \
    || { echo "FAIL: the English action's Name"; fail=1; }
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -e "$root/usr/share/icons/hicolor/256x256/apps/$icon.png" ] || { echo "FAIL: Icon $icon"; fail=1; }
file -b "$root/usr/share/icons/hicolor/256x256/apps/$icon.png" | grep -q '256 x 256' \
    || { echo "FAIL: the icon is not 256 x 256"; fail=1; }
exit $fail
