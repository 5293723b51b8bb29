#!/usr/bin/env bash
# The built program in a real X session, driven by xdotool and read through
# AT-SPI as a screen reader reads it:
# - F10 then Esc, F10 then F10, and F10 > File > Clear each leave the
#   keyboard on the pad: the text typed next is in the pad;
# - each swatch of the Colours window says its colour in its description,
#   before and after a colour is picked in the colour dialog;
# - SIGTERM, with the Colours window still open, saves the picked colour and
#   ends the program with 0;
# - under umask 000, the settings folder the program made is rwx------ and
#   its files rw-------.
# Usage: session_end_keys_test.sh QUILLMARSH GRAB_SCREEN SCREENSHOT.png
# Needs Xvfb, openbox, xdotool, dbus-run-session, at-spi2-core and
# python3-pyatspi; run it under dbus-run-session for a session bus of its own.
set -u
program=$1 grab=$2 shot=$3
here=$(cd "$(dirname "$0")" && pwd)
query_script=atspi_query.py
. "$here/checks.sh"

start_accessibility_bus
umask 000
run_program "$program"
umask 022
wait_main_window
wait_on_bus windows || { echo "FAIL: the program is not on the accessibility bus"; exit 1; }
xdotool windowactivate --sync "$window"

# The menu by the keyboard gives the keyboard back to the pad.
xdotool type --delay 30 "hi"
xdotool key --delay 200 F10 Escape
xdotool type --delay 30 " there"
check "F10, Esc, typing: the text is in the pad" "hi there" "$(wait_query "hi there" pad)"
xdotool key --delay 200 F10 F10
xdotool type --delay 30 "!"
check "F10, F10, typing: the text is in the pad" "hi there!" "$(wait_query "hi there!" pad)"
xdotool key --delay 200 F10 Down Return
xdotool type --delay 30 "x"
check "F10 > File > Clear, typing: the pad holds only what was typed" "x" "$(wait_query x pad)"

# File > Colors, and the swatches' descriptions.
xdotool key --delay 200 F10 Down Down Return
design=$'Text ForeColor:: Click to choose the pad\'s text colour. Colour: red 255, green 255, blue 255\nText BackGround:: Click to choose the pad\'s background colour. Colour: red 0, green 0, blue 0'
check "the swatches' descriptions give their design colours" "$design" "$(wait_query "$design" swatches)"
# Space on the focused text swatch opens the colour dialog; its HTML field
# (Alt+H) takes red, and Return confirms it.
xdotool key space
dialog=$(wait_for_window '^Text Color$') || { echo "FAIL: the colour dialog did not open"; exit 1; }
xdotool key --delay 150 alt+h ctrl+a
xdotool type --delay 30 "#ff0000"
xdotool key Return
picked=$'Text ForeColor:: Click to choose the pad\'s text colour. Colour: red 255, green 0, blue 0\nText BackGround:: Click to choose the pad\'s background colour. Colour: red 0, green 0, blue 0'
check "the text swatch's description gives the picked red" "$picked" "$(wait_query "$picked" swatches)"
QT_QPA_PLATFORM=xcb "$grab" "$shot" || echo "no screenshot"

# SIGTERM: the close's save, then the end.
kill -TERM "$APP_PID"
wait "$APP_PID"
check "the program ends with 0 after SIGTERM" 0 "$?"
APP_PID=""
file=$config/quillmarsh/quillapp.ini
check "the picked red is saved as the pad's text colour" \
    $'[S1]\nTxtC=255\nTxtBC=-2147483643' "$(cat "$file" 2>/dev/null)"
check "modes under umask 000" \
    $'drwx------ quillmarsh\n-rw------- quillapp.ini\n-rw------- quillapp.ini.lock' \
    "$(cd "$config" && stat -c '%A %n' quillmarsh && cd quillmarsh && stat -c '%A %n' quillapp.ini quillapp.ini.lock)"
exit "$failed"
