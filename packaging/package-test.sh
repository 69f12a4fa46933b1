#!/usr/bin/env bash
# Builds the Debian package from a configured build folder, unpacks it into a temporary root and runs
# the packaged hotelctl from there, without LD_LIBRARY_PATH: the package must be whole on its own.
set -euo pipefail
build=$(cd "${1:?usage: package-test.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "package test: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/out/*.deb)
[ -f "${debs[0]}" ] || fail "no .deb was made"
deb=${debs[0]}
echo "built $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6sql6-sqlite libqt6sql6-psql libsodium libxlsxwriter libfreexl libzip fonts-noto-cjk qt6-translations-l10n qt6-qpa-plugins; do
  grep -q "$need" <<<"$depends" || fail "Depends lacks $need: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/hotel usr/bin/hotelctl usr/share/applications/hotel.desktop \
         usr/share/icons/hicolor/scalable/apps/hotel.svg usr/share/hotel/README.md; do
  [ -e "$root/$f" ] || fail "missing /$f"
done
[ -n "$(ls "$root"/usr/share/hotel/Qr/*.html 2>/dev/null)" ] || fail "no report templates in /usr/share/hotel/Qr"
grep -q '^Exec=hotel$' "$root/usr/share/applications/hotel.desktop" || fail "the menu entry does not start hotel"
grep -q '^Icon=hotel$' "$root/usr/share/applications/hotel.desktop" || fail "the menu entry has no icon"

# Nothing of the build tree may be needed at run time.
if readelf -d "$root/usr/bin/hotelctl" | grep -q "$build"; then fail "hotelctl carries a run path into the build folder"; fi
db="$work/hotel.db"
env -u LD_LIBRARY_PATH "$root/usr/bin/hotelctl" init "$db"
env -u LD_LIBRARY_PATH "$root/usr/bin/hotelctl" check "$db"
echo "package test passed"
