#!/usr/bin/env bash
# What a screen reader reads of the built program's text boxes, through
# AT-SPI in a real X session, against what it reads of Qt's own editors on
# the same desktop: each single-line field has a QLineEdit's role and
# states, each multi-line field and the pad a QPlainTextEdit's.
# Usage: field_states_test.sh QUILLMARSH QT_EDITORS
# Needs Xvfb, openbox, dbus-run-session, at-spi2-core and python3-pyatspi;
# run it under dbus-run-session for a session bus of its own.
set -u
program=$1 editors=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/checks.sh"
texts() { /usr/bin/python3 "$here/atspi_states.py" "$1" texts 2>/dev/null; }
# Waits up to 10 s for the program's texts to hold a line starting with
# the prefix, then shows what comes after it.
wait_text() { # wait_text PROGRAM "WINDOW: NAME: "
    local got=""
    for _ in $(seq 100); do
        got=$(texts "$1" | awk -v prefix="$2" 'index($0, prefix) == 1 { print; exit }')
        [ -n "$got" ] && break
        sleep 0.1
    done
    printf '%s' "${got#"$2"}"
}

start_accessibility_bus

# Qt's editors first, alone on the bus.
run_program "$editors"
line=$(wait_text qt_editors "Qt editors: Line: ")
plain=$(wait_text qt_editors "Qt editors: Plain: ")
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null
APP_PID=""
echo "QLineEdit: $line"
echo "QPlainTextEdit: $plain"
[ -n "$line" ] && [ -n "$plain" ] || { echo "FAIL: Qt's editors are not on the accessibility bus"; exit 1; }

run_program "$program"
check "the pad is seen as a QPlainTextEdit" "$plain" "$(wait_text quillmarsh "Quillmarsh: Pad: ")"
/usr/bin/python3 "$here/atspi_states.py" quillmarsh press "String Middle"
for field in "Data:" "String Before:" "String After:" "Data To:"; do
    check "String Middle's field '$field' is seen as a QLineEdit" "$line" \
        "$(wait_text quillmarsh "String Middle: $field: ")"
done
/usr/bin/python3 "$here/atspi_states.py" quillmarsh press "Hex To vb Code"
check "Hex To vb Code's field is seen as a QPlainTextEdit" "$plain" \
    "$(wait_text quillmarsh "Hex To vb Code: Hex:: ")"
exit "$failed"
