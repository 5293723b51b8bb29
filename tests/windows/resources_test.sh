#!/usr/bin/env bash
# Checks the resources built into quillmarsh.exe, as Explorer and Windows
# read them: the icon group and its sizes, the version block, and the
# application manifest.
# Usage: resources_test.sh QUILLMARSH.EXE
# Needs: icoutils (wrestool, icotool), imagemagick (convert, compare), iconv
# and od.
# Runs on the build machine, without Wine. Exits 0 when every check passes.
set -euo pipefail
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/resources-test-XXXXXX")
trap 'rm -rf "$work"' EXIT

failed=0
check() { # DESCRIPTION COMMAND...
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAIL: $what"
        failed=1
    fi
}

version=$(sed -n 's/^project(Quillmarsh VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")
holder=$(sed -n 's/^Copyright: [0-9, -]* \([^<]*[^< ]\).*/\1/p' "$repo/data/copyright" | head -n 1)

# The resource table: one icon group, a version block and the manifest
# (type 24, RT_MANIFEST, as resource 1, the one a process is started with).
wrestool -l "$exe" > "$work/list"
check "one icon group" test "$(grep -c 'type=group_icon' "$work/list")" = 1
check "one version block" test "$(grep -c 'type=version' "$work/list")" = 1
check "a manifest as resource 1 of type 24" grep -q -- '--type=24 --name=1 ' "$work/list"

# The icon group's sizes, each a 32-bit image.
wrestool -x -t 14 "$exe" > "$work/icon.ico"
sizes=$(icotool -l "$work/icon.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\) --bit-depth=32 .*/\1x\2/p' |
    sort -n | tr '\n' ' ')
check "icon sizes 16 24 32 48 64 256 at 32 bits (got: $sizes)" \
    test "$sizes" = "16x16 24x24 32x32 48x48 64x64 256x256 "
# The 16 and 32 px entries are the program's own icon images, pixel for
# pixel, and the 256 px one is the 32 px image eight times over.
icotool -x -o "$work" "$work/icon.ico"
same_pixels() { # PNG SOURCE.xpm [SCALE]
    local differ
    convert "$2" -scale "${3:-100}%" "$work/expected.png"
    differ=$(compare -metric AE "$1" "$work/expected.png" null: 2>&1) || true
    [ "$differ" = 0 ]
}
check "16 px entry is icon-16.xpm" same_pixels "$work"/icon_*_16x16x32.png "$repo/ui/resources/icon-16.xpm"
check "32 px entry is icon-32.xpm" same_pixels "$work"/icon_*_32x32x32.png "$repo/ui/resources/icon-32.xpm"
check "256 px entry is icon-32.xpm scaled by 8" \
    same_pixels "$work"/icon_*_256x256x32.png "$repo/ui/resources/icon-32.xpm" 800

# The version block: its fixed part holds the version as four numbers after
# the signature FEEF04BD, and its strings name the program.
wrestool -x --raw -t 16 "$exe" > "$work/version.bin"
hex=$(od -An -v -tx1 "$work/version.bin" | tr -d ' \n')
fixed=${hex#*bd04effe}
word() { # the 32-bit little-endian number at byte OFFSET of the fixed part
    local w=${fixed:$(($1 * 2)):8}
    echo $((16#${w:6:2}${w:4:2}${w:2:2}${w:0:2}))
}
ms=$(word 4) ls=$(word 8)
file_version="$((ms >> 16)).$((ms & 0xFFFF)).$((ls >> 16)).$((ls & 0xFFFF))"
check "fixed file version $file_version is $version.0" test "$file_version" = "$version.0"
# Each name and value ends in a zero; the lengths before a name read as
# stray characters at the start of its line.
iconv -f UTF-16LE -t UTF-8 -c < "$work/version.bin" | tr '\0' '\n' | grep -v '^$' > "$work/version.txt"
has_string() { # NAME VALUE: the value follows its name in the block
    grep -A1 -E -- "(^|[^[:alpha:]])$1\$" "$work/version.txt" | sed -n 2p | grep -q -F -- "$2"
}
check "ProductName Quillmarsh" has_string ProductName Quillmarsh
check "FileDescription" has_string FileDescription Quillmarsh
check "FileVersion $version" has_string FileVersion "$version"
check "ProductVersion $version" has_string ProductVersion "$version"
check "OriginalFilename quillmarsh.exe" has_string OriginalFilename quillmarsh.exe
check "LegalCopyright names $holder and the licence" \
    has_string LegalCopyright "© 2026 $holder. Free software under the GNU General Public License, version 3 or later."

# The manifest, with its lines joined so an element split over lines is
# read as one.
wrestool -x --raw -t 24 -n 1 "$exe" | tr '\n' ' ' | tr -s ' ' > "$work/manifest.xml"
manifest_has() { grep -q -E -- "$1" "$work/manifest.xml"; }
check "dpiAwareness PerMonitorV2" manifest_has '<dpiAwareness [^>]*>PerMonitorV2(, PerMonitor)?</dpiAwareness>'
check "dpiAware fallback" manifest_has '<dpiAware [^>]*>true(/pm)?</dpiAware>'
check "supportedOS Windows 10 and 11" manifest_has '<supportedOS Id="\{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a\}"/>'
check "Common Controls v6" \
    manifest_has '<assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6\.0\.0\.0"'
check "asInvoker" manifest_has '<requestedExecutionLevel level="asInvoker"'
check "no activeCodePage" bash -c '! grep -q -i activeCodePage "$0"' "$work/manifest.xml"

[ "$failed" = 0 ] && echo "resources_test.sh: all passed" || echo "resources_test.sh: FAILED"
exit "$failed"
