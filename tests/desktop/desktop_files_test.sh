#!/usr/bin/env bash
# The installed desktop files pass their validators, and the Debian package
# puts every file where the launcher expects it.
# Usage: desktop_files_test.sh BUILD_DIR
set -u
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

DESTDIR="$scratch/install" cmake --install "$build" --prefix /usr > /dev/null || fail "cmake --install"
desktop=$(ls "$scratch"/install/usr/share/applications/*.desktop 2>/dev/null)
metainfo=$(ls "$scratch"/install/usr/share/metainfo/*.metainfo.xml 2>/dev/null)
[ -f "$desktop" ] || fail "no launcher installed"
[ -f "$metainfo" ] || fail "no metainfo installed"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$metainfo" > "$scratch/appstream.log" 2>&1 || { cat "$scratch/appstream.log"; fail "appstreamcli validate"; }

(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" > cpack.log 2>&1) || { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(ls "$scratch"/*.deb 2>/dev/null | head -n1)
[ -f "$deb" ] || fail "no .deb made"
root="$scratch/root"
dpkg -x "$deb" "$root" || fail "dpkg -x"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins; do
    [[ $depends == *"$lib"* ]] || fail "package does not depend on $lib: $depends"
done

launcher="$root/usr/share/applications/$(basename "$desktop")"
[ -f "$launcher" ] || fail "launcher missing from the package"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$launcher")
icon_name=$(sed -n 's/^Icon=//p' "$launcher")
[ -x "$root/usr/bin/$exec_name" ] || fail "Exec=$exec_name is not in /usr/bin"
for size in 16 32; do
    png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon_name.png"
    [ -f "$png" ] || fail "no ${size}x${size} icon $icon_name"
    file_size=$(od -An -tu4 -j16 -N8 --endian=big "$png" 2>/dev/null | tr -s ' ')
    [[ $file_size == " $size $size" ]] || fail "icon $png is not ${size}x${size}:$file_size"
done
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" \
    "$root/usr/share/metainfo/$(basename "$metainfo")" || fail "metainfo does not name the launcher"
[ -z "$(find "$root" -name '*test*' -o -name '*bench*')" ] || fail "test or bench files in the package"

if [ "$failures" -eq 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; exit 1; fi
