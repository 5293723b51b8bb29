#!/usr/bin/env bash
# The Debian package as a desktop sees it: its launcher and metainfo pass
# their validators, the software-centre catalogue takes it with its icon, the
# launcher finds the program, its icons and its windows, and the program
# answers --version and --help without a display. A `cmake --install` of the
# build puts the same files in place as the package.
# Usage: desktop_files_test.sh PACKAGE_BUILD_DIR BUILD_DIR
set -u
package_build=$(realpath "$1")
build=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

deb=$(ls "$package_build"/*.deb 2>/dev/null | head -n1)
[ -f "$deb" ] || { echo "FAIL: no .deb in $package_build"; exit 1; }
root="$scratch/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
version=$(dpkg-deb -f "$deb" Version)
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins; do
    [[ $depends == *"$lib"* ]] || fail "package does not depend on $lib: $depends"
done

launcher=$(ls "$root"/usr/share/applications/*.desktop 2>/dev/null | head -n1)
[ -f "$launcher" ] || { echo "FAIL: no launcher in the package"; exit 1; }
app_id=$(basename "$launcher" .desktop)
metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
program="$root/usr/bin/$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$launcher")"
icon_name=$(sed -n 's/^Icon=//p' "$launcher")

desktop-file-validate "$launcher" || fail "desktop-file-validate"
appstreamcli validate --pedantic --no-net "$metainfo" > "$scratch/validate.log" 2>&1 ||
    { cat "$scratch/validate.log"; fail "appstreamcli validate --pedantic"; }
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not name the launcher"
[ -x "$program" ] || fail "Exec does not name a program in /usr/bin"
[ -z "$(find "$root" -name '*test*' -o -name '*bench*')" ] || fail "test or bench files in the package"

# Every icon of the theme is its size, and the scalable one is an SVG.
icons="$root/usr/share/icons/hicolor"
for size in 16 32 48 64 128 256; do
    png="$icons/${size}x${size}/apps/$icon_name.png"
    dimensions=$(od -An -tu4 -j16 -N8 --endian=big "$png" 2>/dev/null | tr -s ' ')
    [[ $dimensions == " $size $size" ]] || fail "icon $png is not ${size}x${size}:$dimensions"
done
svg="$icons/scalable/apps/$icon_name.svg"
grep -q '<svg xmlns="http://www.w3.org/2000/svg"' "$svg" 2>/dev/null || fail "no scalable icon $svg"

# The software centres' catalogue lists the program with its icon: once from
# the package as it is, once with the scalable icon as the only large one,
# which the catalogue then draws itself.
compose() {
    appstreamcli compose --no-net --origin quillmarsh --result-root="$2" "$1" > "$2.log" 2>&1 ||
        { cat "$2.log"; fail "appstreamcli compose of $1"; }
    local catalogue
    catalogue=$(zcat "$2"/usr/share/swcatalog/xml/quillmarsh.xml.gz 2>/dev/null)
    [[ $catalogue == *"<id>$app_id</id>"* ]] || { cat "$2.log"; fail "catalogue of $1 lacks $app_id"; }
    [[ $catalogue == *'<icon type="cached" width="64" height="64">'* ]] ||
        fail "catalogue of $1 has no 64 px icon"
    [ -f "$2/usr/share/swcatalog/icons/quillmarsh/64x64/$icon_name.png" ] ||
        fail "compose of $1 made no 64 px icon"
}
compose "$root" "$scratch/catalogue"
cp -a "$root" "$scratch/svg-only"
rm -r "$scratch"/svg-only/usr/share/icons/hicolor/{48x48,64x64,128x128,256x256}
compose "$scratch/svg-only" "$scratch/svg-catalogue"

# The version is the package's everywhere: the program's answer, the
# changelog and the metainfo's latest release, dated as the changelog is.
zcat "$root/usr/share/doc/quillmarsh/changelog.gz" > "$scratch/changelog"
[ "$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)" = "$version" ] ||
    fail "changelog is not for version $version"
release_date=$(date -u -d "$(dpkg-parsechangelog -l "$scratch/changelog" -S Date)" +%F)
grep -q "<release version=\"$version\" date=\"$release_date\"" "$metainfo" ||
    fail "metainfo's latest release is not $version of $release_date"
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
answer=$("${no_display[@]}" "$program" --version 2>&1) || fail "--version failed: $answer"
[ "$answer" = "quillmarsh $version" ] || fail "--version printed '$answer'"
answer=$("${no_display[@]}" "$program" --help 2>&1) || fail "--help failed: $answer"
[[ $answer == *"Usage: "*"--version"* ]] || fail "--help printed '$answer'"

# The launcher claims the program's windows: its StartupWMClass is their
# WM_CLASS, and the program carries the launcher's ID for its desktop file
# name (Qt publishes that name on Wayland only, so it is looked for in the
# program itself).
strings -a -e l "$program" | grep -qx "$app_id" || fail "the program does not name $app_id"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$launcher")
. "$here/../realwindow/xsession.sh"
if start_xsession; then
    trap 'stop_xsession; rm -rf "$scratch"' EXIT
    XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=xcb "$program" &
    APP_PID=$!
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | head -n1)
        [ -n "$window" ] && break
        sleep 0.05
    done
    classes=$(xprop -id "${window:-0}" WM_CLASS 2>/dev/null)
    [[ -n $wm_class && $classes == *", \"$wm_class\"" ]] ||
        fail "StartupWMClass '$wm_class' is not the window's class: $classes"
else
    fail "no X session"
fi

# A `cmake --install` of the build, into a prefix of its own and with a
# manifest of its own, installs what the package holds.
cmake --install "$build" --component Unspecified --prefix "$scratch/prefix" > /dev/null ||
    fail "cmake --install"
diff <(cd "$scratch/prefix" && find . -type f | sort) <(cd "$root/usr" && find . -type f | sort) ||
    fail "cmake --install and the package hold different files"

if [ "$failures" -eq 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; exit 1; fi
