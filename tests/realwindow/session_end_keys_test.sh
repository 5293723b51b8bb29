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
. "$here/xsession.sh"
start_xsession || exit 1

config=$(mktemp -d)
trap 'kill "${BUS_PID:-}" 2>/dev/null; rm -rf "$config"; stop_xsession' EXIT
failed=0
check() { # check WHAT EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then
        echo "ok: $1"
    else
        echo "FAIL: $1: expected '$2', got '$3'"
        failed=1
    fi
}
query() { /usr/bin/python3 "$here/atspi_query.py" "$1" 2>/dev/null; }
# Waits up to 5 s for a query to give the expected text, then shows it.
wait_query() {
    local got=""
    for _ in $(seq 50); do
        got=$(query "$1")
        [ "$got" = "$2" ] && break
        sleep 0.1
    done
    printf '%s' "$got"
}

/usr/libexec/at-spi-bus-launcher --launch-immediately > /dev/null 2>&1 &
BUS_PID=$!
umask 000
XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" 2>/dev/null &
APP_PID=$!
umask 022
window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Quillmarsh' 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    sleep 0.05
done
[ -n "$window" ] || { echo "FAIL: no Quillmarsh window appeared"; exit 1; }
for _ in $(seq 100); do
    [ -n "$(query windows)" ] && break
    sleep 0.1
done
[ -n "$(query windows)" ] || { echo "FAIL: the program is not on the accessibility bus"; exit 1; }
xdotool windowactivate --sync "$window"

# The menu by the keyboard gives the keyboard back to the pad.
xdotool type --delay 30 "hi"
xdotool key --delay 200 F10 Escape
xdotool type --delay 30 " there"
check "F10, Esc, typing: the text is in the pad" "hi there" "$(wait_query pad "hi there")"
xdotool key --delay 200 F10 F10
xdotool type --delay 30 "!"
check "F10, F10, typing: the text is in the pad" "hi there!" "$(wait_query pad "hi there!")"
xdotool key --delay 200 F10 Down Return
xdotool type --delay 30 "x"
check "F10 > File > Clear, typing: the pad holds only what was typed" "x" "$(wait_query pad x)"

# File > Colors, and the swatches' descriptions.
xdotool key --delay 200 F10 Down Down Return
design=$'Text ForeColor:: Click to choose the pad\'s text colour. Colour: red 255, green 255, blue 255\nText BackGround:: Click to choose the pad\'s background colour. Colour: red 0, green 0, blue 0'
check "the swatches' descriptions give their design colours" "$design" "$(wait_query swatches "$design")"
# Space on the focused text swatch opens the colour dialog; its HTML field
# (Alt+H) takes red, and Return confirms it.
xdotool key space
dialog=""
for _ in $(seq 50); do
    dialog=$(xdotool search --onlyvisible --name '^Text Color$' 2>/dev/null | head -n1)
    [ -n "$dialog" ] && break
    sleep 0.1
done
[ -n "$dialog" ] || { echo "FAIL: the colour dialog did not open"; exit 1; }
xdotool key --delay 150 alt+h ctrl+a
xdotool type --delay 30 "#ff0000"
xdotool key Return
picked=$'Text ForeColor:: Click to choose the pad\'s text colour. Colour: red 255, green 0, blue 0\nText BackGround:: Click to choose the pad\'s background colour. Colour: red 0, green 0, blue 0'
check "the text swatch's description gives the picked red" "$picked" "$(wait_query swatches "$picked")"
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
