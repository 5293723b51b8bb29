#!/usr/bin/env bash
# The packed program under Wine, ended by the end of the session rather than
# by its own close, as at a logoff: a colour is picked in the Colours window,
# then `wineboot --end-session` sends WM_QUERYENDSESSION and WM_ENDSESSION to
# the program's windows. The program must save the pad's colours then and
# end: the registry holds the picked colour, and, the Colours window having
# been open, nothing of its swatches.
#
# Usage: end_session_test.sh BUILD-FOLDER ZIP-FOLDER
#   BUILD-FOLDER  the Windows build (build-windows), which holds ZIP-FOLDER's zip
#   ZIP-FOLDER    the folder the zip unpacks to (build-windows/quillmarsh-<version>-win64)
# Environment: inside run_wine_tests.sh it uses that script's X session
# (DISPLAY, with a window manager) and Wine prefix (WINEPREFIX, with its
# wineserver running). Run on its own, with no DISPLAY, it starts Xvfb with
# openbox and a private prefix under BUILD-FOLDER itself.
# Leaves a screenshot, BUILD-FOLDER/wine-end-session.png, of the picked colour.
set -euo pipefail
build=$(cd "$1" && pwd) stage=$2
here=$(cd "$(dirname "$0")" && pwd)
failure_shot=wine-end-session-failure.png
. "$here/packed_program.sh"
red=255 # &H000000FF

if [ -z "${DISPLAY:-}" ]; then
    export WINEPREFIX=$build/wineprefix-end-session WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree=;mshtml="
    . "$here/../realwindow/xsession.sh"
    start_xsession
    trap 'stop_xsession; wineserver -k 2>/dev/null || true' EXIT
    mkdir -p "$WINEPREFIX"
    wineserver -k 2>/dev/null || true
    wineserver -p
    wine wineboot -i > /dev/null 2>&1 || true
fi

unpack_zip end-session-run "$stage"
wine reg delete "$key" /f > /dev/null 2>&1 || true

start_packed "$build/end-session-run.log"
sleep 1
xdotool windowactivate --sync "$main"
# A click opens "File"; Down, Down and Return choose "Colors".
xdotool mousemove --window "$main" 15 10 click 1
sleep 0.3
xdotool key --delay 200 Down Down Return
colours=$(wait_for_window '^Colors$') || fail "the Colours window did not open"
# The focus starts on the text colour's swatch: Space opens Windows' own
# Color dialog; "Define Custom Colors >>" (Alt+D) shows its red, green and
# blue fields, which take the colour, and Return confirms it.
xdotool windowactivate --sync "$colours" key space
dialog=$(wait_for_window '^Text Color$') || fail "the colour dialog did not open"
sleep 0.5
xdotool windowactivate --sync "$dialog" key --delay 150 alt+d
xdotool key --delay 150 alt+r ctrl+a type --delay 80 255
xdotool key --delay 150 alt+g ctrl+a type --delay 80 0
xdotool key --delay 150 alt+u ctrl+a type --delay 80 0
xdotool windowactivate --sync "$dialog" key Return
for _ in $(seq 50); do
    [ -z "$(xdotool search --onlyvisible --name '^Text Color$' 2>/dev/null)" ] && break
    sleep 0.1
done
[ -z "$(xdotool search --onlyvisible --name '^Text Color$' 2>/dev/null)" ] ||
    fail "the colour dialog did not close on Return"
sleep 0.5
import -window root "$build/wine-end-session.png"
[ -z "$(registry_value S1 TxtC)" ] || fail "TxtC is saved before the session ends"

# The end of the session, as a logoff ends it.
wine wineboot --end-session > /dev/null 2>&1 || true
wait_for_end || fail "the program did not end with the session"
program_pid=

[ "$(registry_value S1 TxtC)" = "$red" ] || fail "TxtC is '$(registry_value S1 TxtC)' in the registry, not the picked red"
[ "$(registry_value S1 TxtBC)" = -2147483643 ] || fail "TxtBC is '$(registry_value S1 TxtBC)' in the registry"
[ -z "$(registry_value S2 Pic1)" ] || fail "the open Colours window saved its swatches at the end of the session"
echo "checked: the end of the session saved the picked colour in $key\\S1 and ended the program"
echo "screenshot: $build/wine-end-session.png"
