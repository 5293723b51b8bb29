#!/usr/bin/env bash
# The packed program as a user runs it: unpacked from the zip, started under
# Wine on the windows platform with nothing but what the zip holds. OK in Hex
# To vb Code must append its block to the pad; the pad's colours must be
# saved in the registry at exit and read back by the next start.
# Runs inside run_wine_tests.sh's X session and Wine prefix.
# Usage: zip_run_test.sh BUILD-FOLDER ZIP-FOLDER
set -euo pipefail
build=$1 stage=$2
failure_shot=wine-failure.png
. "$(dirname "$0")/packed_program.sh"
unpack_zip zip-run "$stage"

start_program() {
    start_packed "$build/zip-run.log"
    local title=""
    for _ in $(seq 50); do
        title=$(xdotool getwindowname "$main")
        [[ $title =~ ^Quillmarsh\ By:.*Time:\ [0-9] ]] && return 0
        sleep 0.1
    done
    fail "the title did not become the clock: '$title'"
}

stop_program() {
    xdotool windowactivate --sync "$main" key --clearmodifiers alt+F4
    wait_for_end || fail "the program did not end when its main window was closed"
}

wine reg delete "$key" /f > /dev/null 2>&1 || true

# First start: OK in Hex To vb Code.
start_program
xdotool windowactivate --sync "$main"
# A click opens "Packet Help" (the second menu, right of the short "File");
# the keys go on to "Packet Coding" > "Hex To vb Code".
xdotool mousemove --window "$main" 75 10 click 1
sleep 0.3
xdotool key --delay 200 Down Down Right Return
hex=$(wait_for_window '^Hex To vb Code$') || fail "Hex To vb Code did not open"
# The window manager is told of a window that can be moved and closed, but
# neither resized, minimised nor maximised (functions 0x24: move, close).
hints=$(xprop -id "$hex" _MOTIF_WM_HINTS | sed 's/.*= //')
[[ $hints == 0x3,\ 0x24,* ]] || fail "the tool window's hints to the window manager are $hints"
# The focus starts in the field; Tab moves on to OK, Space presses it.
xdotool windowactivate --sync "$hex" key --delay 150 Tab space
sleep 0.5
import -window root "$build/wine-hex-to-vb-code.png"
# What the pad holds, through the clipboard as a user would copy it.
xdotool windowactivate --sync "$main"
xdotool mousemove --window "$main" 300 300 click 1
xdotool key --delay 100 ctrl+a ctrl+c
sleep 0.5
pad=$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r' || true)
expected=$'\n\nHex To vb Code:\nChr(&H00) + Chr(&H0C) + Chr(&H0A) + Chr(&H0D) + Chr(&H00) + Chr(&H80) + Chr(&H00)'
[ "$pad" = "$expected" ] || fail "the pad holds '$pad', not the Hex To vb Code block"
echo "checked: OK in Hex To vb Code appended its block to the pad"
stop_program

[ "$(registry_value S1 TxtC)" = -2147483640 ] || fail "TxtC is '$(registry_value S1 TxtC)' in the registry"
[ "$(registry_value S1 TxtBC)" = -2147483643 ] || fail "TxtBC is '$(registry_value S1 TxtBC)' in the registry"
echo "checked: the pad's system colours are saved in $key\\S1"

# A green background stored as text, as another run would leave it.
wine reg add "$key\\S1" /v TxtBC /t REG_SZ /d 65280 /f > /dev/null
start_program
sleep 0.5
import -window root "$build/wine-restarted-green.png"
pixel=$(convert "$build/wine-restarted-green.png" -crop 1x1+600+500 -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n 1)
[ "$pixel" = "#00FF00" ] || fail "the restarted pad is $pixel, not the saved green"
stop_program
[ "$(registry_value S1 TxtBC)" = 65280 ] || fail "TxtBC is '$(registry_value S1 TxtBC)' after the restart"
echo "checked: the saved background colour was read back after a restart and saved again"
echo "screenshots: $build/wine-hex-to-vb-code.png $build/wine-restarted-green.png"
