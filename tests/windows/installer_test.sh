#!/usr/bin/env bash
# The installer as a user runs it, silently (/S): the program's files land in
# %LOCALAPPDATA%\Programs\Quillmarsh, the Start-menu shortcut starts the
# installed program, and Apps & features has its entry; the silent uninstall
# then leaves nothing of it behind but the settings key, which the program
# wrote and which stays, as a VB program's settings do.
# Runs inside run_wine_tests.sh's X session and Wine prefix.
# Usage: installer_test.sh BUILD-FOLDER ZIP-FOLDER
set -euo pipefail
build=$1 stage=$2
name=$(basename "$stage")
installer=$build/$name-setup.exe
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillmarsh'
settings_key='HKCU\Software\VB and VBA Program Settings\QuillApp'
# Only the installed DLLs.
unset WINEPATH QUILL_WINE_DLL_PATH

fail() {
    echo "FAIL: $*"
    import -window root "$build/wine-installer-failure.png" 2>/dev/null || true
    exit 1
}

# A folder of Windows' own, as a Unix path.
unix_folder() {
    winepath -u "$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')" 2>/dev/null
}
local_appdata=$(unix_folder LOCALAPPDATA)
start_menu=$(unix_folder APPDATA)/Microsoft/Windows/Start\ Menu/Programs
installed=$local_appdata/Programs/Quillmarsh
shortcut=$start_menu/Quillmarsh.lnk
[ -d "$local_appdata" ] || fail "no %LOCALAPPDATA% folder: '$local_appdata'"

# What the prefix holds before, Wine's own bookkeeping left out.
snapshot() {
    (cd "$WINEPREFIX/drive_c" && find . -path './users/*/Temp' -prune -o -path './windows' -prune -o -print |
        sort)
}
wine reg delete "$uninstall_key" /f > /dev/null 2>&1 || true
[ ! -e "$installed" ] || fail "$installed is there before the install"
before=$(snapshot)

# 1. The silent install.
wine "$installer" /S > "$build/installer-run.log" 2>&1 || fail "the installer failed: see $build/installer-run.log"
want=$(cd "$stage" && find . -type f | sort)
got=$(cd "$installed" && find . -type f ! -name uninstall.exe | sort)
[ "$want" = "$got" ] || fail "the installed files are not the zip's: $(diff <(echo "$want") <(echo "$got"))"
[ -f "$installed/uninstall.exe" ] || fail "no uninstaller in $installed"
cmp -s "$stage/quillmarsh.exe" "$installed/quillmarsh.exe" || fail "the installed quillmarsh.exe is not the zip's"
echo "checked: the installer put the zip's files in %LOCALAPPDATA%\\Programs\\Quillmarsh"

# 2. The Apps & features entry, each value as Windows reads it.
entry=$(wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r')
value() { awk -v name="$1" '$1 == name { sub(/^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+/, ""); print }' <<< "$entry"; }
windows_installed='C:\users\'"$(basename "$(dirname "$(dirname "$local_appdata")")")"'\AppData\Local\Programs\Quillmarsh'
version=${name#quillmarsh-}
version=${version%-win64}
for row in "DisplayName|Quillmarsh" "DisplayVersion|$version" "Publisher|Quillmarsh developers" \
    "DisplayIcon|$windows_installed\\quillmarsh.exe,0" "UninstallString|\"$windows_installed\\uninstall.exe\"" \
    "QuietUninstallString|\"$windows_installed\\uninstall.exe\" /S"; do
    got=$(value "${row%%|*}")
    [ "$got" = "${row#*|}" ] || fail "the entry's ${row%%|*} is '$got', not '${row#*|}'"
done
echo "checked: Apps & features lists Quillmarsh $version with its icon and its silent uninstall"

# 3. The shortcut starts the installed program.
[ -f "$shortcut" ] || fail "no Start-menu shortcut at $shortcut"
wine start /unix "$shortcut" > "$build/installer-program.log" 2>&1
main=""
for _ in $(seq 300); do
    main=$(xdotool search --onlyvisible --name '^Quillmarsh' 2>/dev/null | head -n 1 || true)
    [ -n "$main" ] && break
    sleep 0.1
done
[ -n "$main" ] || fail "the shortcut started no Quillmarsh window"
sleep 0.5
import -window root "$build/wine-installed-program.png"
xdotool windowactivate --sync "$main" key --clearmodifiers alt+F4
for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Quillmarsh' > /dev/null 2>&1 || break
    sleep 0.1
done
xdotool search --onlyvisible --name '^Quillmarsh' > /dev/null 2>&1 && fail "the installed program did not end"
echo "checked: the Start-menu shortcut starts the installed program"
wine reg query "$settings_key" > /dev/null 2>&1 || fail "the installed program saved no settings"

# 4. The silent uninstall. The uninstaller copies itself to a temporary
# folder, starts that copy and ends; the copy does the work.
wine "$installed/uninstall.exe" /S > "$build/uninstaller-run.log" 2>&1 || fail "the uninstaller failed"
for _ in $(seq 300); do
    [ ! -e "$installed" ] && ! wine reg query "$uninstall_key" > /dev/null 2>&1 && break
    sleep 0.1
done
[ ! -e "$installed" ] || fail "the uninstall left $(cd "$installed" && find . | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the uninstall left the shortcut"
wine reg query "$uninstall_key" > /dev/null 2>&1 && fail "the uninstall left the Apps & features entry"
after=$(snapshot)
[ "$before" = "$after" ] || fail "the uninstall left: $(diff <(echo "$before") <(echo "$after") | grep '^>')"
wine reg query "$settings_key" > /dev/null 2>&1 || fail "the uninstall removed the settings key"
echo "checked: the silent uninstall removed the files, the shortcut and the entry, and kept the settings"
echo "screenshot: $build/wine-installed-program.png"
