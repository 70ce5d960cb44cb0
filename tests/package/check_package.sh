#!/bin/bash
# check_package.sh BUILD-FOLDER VERSION: builds the Debian package from a
# built release folder, checks its dependencies and contents with dpkg-deb,
# unpacks it into a temporary root and runs the installed programs there.
set -euo pipefail

build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack did not build the package"
fi
debs=("$work"/package/quibblo_*.deb)
[ -f "${debs[0]}" ] || fail "no quibblo_*.deb in $(ls "$work/package")"
deb=${debs[0]}

dpkg-deb --field "$deb" Package Version Depends Recommends >"$work/fields"
cat "$work/fields"
grep -qx "Package: quibblo" "$work/fields" || fail "wrong package name"
grep -qx "Version: $version" "$work/fields" || fail "version is not $version"
# The shared libraries' packages, named by dpkg-shlibdeps.
for library in libc6 libstdc++6 libcurl4 libx11-6 libxext6 libxtst6 libwxgtk3.2-1; do
    grep -q "^Depends:.*\b$library\b" "$work/fields" || fail "Depends lacks $library"
done
grep -q "^Recommends:.*xdg-utils" "$work/fields" || fail "Recommends lacks xdg-utils"

dpkg-deb --contents "$deb" | awk '{print $NF}' >"$work/contents"
for path in ./usr/bin/quibblo ./usr/bin/quibblo-board ./usr/bin/quibblo-play ./usr/bin/quibblo-sim \
    ./usr/bin/quibblo-screenshot ./usr/bin/quibblo-art ./usr/share/applications/quibblo.desktop \
    ./usr/share/icons/hicolor/16x16/apps/quibblo.png ./usr/share/icons/hicolor/32x32/apps/quibblo.png \
    ./usr/share/icons/hicolor/64x64/apps/quibblo.png ./usr/share/icons/hicolor/128x128/apps/quibblo.png \
    ./usr/share/icons/hicolor/256x256/apps/quibblo.png ./usr/share/quibblo/sample.board \
    ./usr/share/doc/quibblo/README.md; do
    grep -qx "$path" "$work/contents" || fail "$path is not in the package"
done
if grep -E '^\./usr/(bin|share/quibblo)/.*Duzorovi\.ini$|^\./usr/local/' "$work/contents"; then
    fail "settings file or /usr/local path in the package"
fi

dpkg-deb --extract "$deb" "$work/root"
root=$work/root
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/usr/share/applications/quibblo.desktop" || fail "the desktop entry is not valid"
fi
# A PNG's width and height are the big-endian words at bytes 16 to 23; its
# colour type (byte 25) 6 is RGBA.
for size in 16 32 64 128 256; do
    header=$(od -An -tx1 -j16 -N10 "$root/usr/share/icons/hicolor/${size}x${size}/apps/quibblo.png" | tr -d ' \n')
    [ "$header" = "$(printf '%08x%08x0806' "$size" "$size")" ] || fail "the ${size} pixel icon is not ${size}x${size} RGBA"
done

"$root/usr/bin/quibblo" --version | tee "$work/version"
grep -qx "quibblo $version" "$work/version" || fail "quibblo --version does not say $version"

"$root/usr/bin/quibblo-board" simulate --move 1-2 "$root/usr/share/quibblo/sample.board" | tee "$work/simulate"
grep -q '^{"ok":true,"metrics":{"cleared":3,' "$work/simulate" || fail "quibblo-board simulate gave another answer"
echo "package $(basename "$deb") checked"
