#!/usr/bin/env bash
# The pad's additions in a real X session, driven by xdotool and read through
# the clipboard (xclip) and AT-SPI:
# - a Hex To vb Code block of 3,000 random bytes, made by its window: "Copy
#   Last Block For VB" copies 2 or 3 statements, every line at most 1,023
#   bytes, no statement over 25 lines, that rebuild its links in order;
#   "Copy Last Block" copies the block byte for byte;
# - find: Ctrl+F puts the keyboard in Find; typing, Enter, F3 and Shift+F3
#   select the matches and go round at either end; Esc gives the keyboard
#   back to the pad with the match selected; a screenshot shows the field;
# - zoom: Ctrl+Plus makes the pad's characters taller, Ctrl+Minus smaller
#   again, Ctrl+0 restores them, and Ctrl with the wheel or the keypad's plus
#   and minus zooms too.
# Usage: pad_additions_test.sh QUILLMARSH GRAB_SCREEN SCREENSHOT.png
# Needs Xvfb, openbox, xdotool, xclip, dbus-run-session, at-spi2-core and
# python3-pyatspi; run it under dbus-run-session for a session bus of its own.
set -u
program=$1 grab=$2 shot=$3
here=$(cd "$(dirname "$0")" && pwd)
query_script=pad_query.py
. "$here/checks.sh"
# The test's own files go in the program's configuration folder.
work=$config
# Waits up to 10 s for the pad's first character to grow taller than the
# height given, then shows its height.
wait_taller() { # wait_taller HEIGHT
    local got=""
    for _ in $(seq 100); do
        got=$(query height)
        [ -n "$got" ] && [ "$got" -gt "$1" ] && break
        sleep 0.1
    done
    printf '%s' "$got"
}
# Opens the pad's context menu and chooses the entry that many up from its end.
context_entry() {
    xdotool mousemove --window "$window" 200 300 click 3
    sleep 0.5
    for _ in $(seq "$1"); do xdotool key Up; done
    xdotool key Return
    sleep 0.5
}

start_accessibility_bus
run_program "$program"
wait_main_window
wait_on_bus focus
xdotool windowactivate --sync "$window"

# 1. A Hex To vb Code block of 3,000 random bytes, through its window: the
# field pasted from the clipboard, then OK.
python3 -c '
import random
random.seed(31)
print(" ".join("%02X" % random.randrange(256) for _ in range(3000)), end="")' > "$work/field"
xclip -selection clipboard < "$work/field"
xdotool key --delay 200 F10 Right Down Down Right Return
# The keys go to the tool's window only once it is shown and active.
hex=$(wait_for_window '^Hex To vb Code$') || { echo "FAIL: Hex To vb Code did not open"; exit 1; }
xdotool windowactivate --sync "$hex"
xdotool key --delay 100 ctrl+a ctrl+v Tab space
sleep 1
python3 -c '
import sys
links = ["Chr(&H%s)" % byte for byte in open(sys.argv[1]).read().split()]
sys.stdout.buffer.write(("Hex To vb Code:\r\n" + " + ".join(links)).encode())' "$work/field" > "$work/block"
check "the pad ends in the block" "$(tail -c 40 "$work/block" | sed 's/\r/\\r/g')" \
    "$(wait_query "$(tail -c 40 "$work/block" | sed 's/\r/\\r/g')" tail 40)"
xdotool windowactivate --sync "$window"

context_entry 1 # Copy Last Block For VB
xclip -selection clipboard -o > "$work/statements"
check "Copy Last Block For VB: statements within VB's limits, rebuilding the links" "ok" \
    "$(python3 - "$work/statements" "$work/block" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
block = open(sys.argv[2], 'rb').read()
links = block.split(b'\r\n', 1)[1].split(b' + ')
assert data.endswith(b'\r\n'), 'no CR LF at the end'
lines = data[:-2].split(b'\r\n')
got, statements, continued = [], [], False
for line in lines:
    assert len(line) <= 1023, 'line of %d bytes' % len(line)
    start = b'    ' if continued else (b'HData = ' if not statements else b'HData = HData + ')
    assert line.startswith(start), line[:30]
    if not continued:
        statements.append(0)
    statements[-1] += 1
    line = line[len(start):]
    continued = line.endswith(b' + _')
    if continued:
        line = line[:-4]
    got += line.split(b' + ')
assert not continued, 'ends in a continuation'
assert 2 <= len(statements) <= 3, '%d statements' % len(statements)
assert max(statements) <= 25, 'a statement of %d lines' % max(statements)
assert got == links, 'links differ'
print('ok')
PY
)"
context_entry 2 # Copy Last Block
xclip -selection clipboard -o > "$work/copied"
check "Copy Last Block: the block byte for byte" "$(sha256sum < "$work/block")" "$(sha256sum < "$work/copied")"

# 2. Find, in a pad of three needles: "Needle" at 0 and 22, "needle" at 11.
xdotool key --delay 200 F10 Down Return
xdotool type --delay 20 "Needle one needle two Needle three"
xdotool key --delay 50 ctrl+Home Right Right Right Right Right
check "the caret at 5" "5 5" "$(wait_query "5 5" selection)"
xdotool key ctrl+f
check "Ctrl+F puts the keyboard in Find" "text: Find" "$(wait_query "text: Find" focus)"
xdotool type --delay 50 "needle"
check "typing finds the first match from the caret" "11 17" "$(wait_query "11 17" selection)"
xdotool key Return
check "Enter: the next match" "22 28" "$(wait_query "22 28" selection)"
xdotool key F3
check "F3 past the last match goes round to the first" "0 6" "$(wait_query "0 6" selection)"
check "the field says it went round" "Wrapped" "$(wait_query Wrapped status)"
sleep 0.3
QT_QPA_PLATFORM=xcb "$grab" "$shot" || { echo "FAIL: no screenshot"; failed=1; }
xdotool key shift+F3
check "Shift+F3 before the first match goes round to the last" "22 28" "$(wait_query "22 28" selection)"
xdotool key shift+F3
check "Shift+F3: the match before" "11 17" "$(wait_query "11 17" selection)"
xdotool key Escape
check "Esc gives the keyboard back to the pad" "text: Pad" "$(wait_query "text: Pad" focus)"
check "with the match selected" "11 17" "$(wait_query "11 17" selection)"
xdotool key F3
check "F3 with the field closed repeats the search" "22 28" "$(wait_query "22 28" selection)"

# 3. Zoom.
own=$(query height)
xdotool key ctrl+plus
taller=$(wait_taller "$own")
check "Ctrl+Plus makes the characters taller" "yes" "$([ "$taller" -gt "$own" ] && echo yes || echo "no: $own then $taller")"
xdotool key ctrl+minus
check "Ctrl+Minus makes them smaller again" "$own" "$(wait_query "$own" height)"
xdotool key ctrl+equal ctrl+equal
check "Ctrl+= zooms in as Ctrl+Plus does" "yes" "$(h=$(wait_taller "$taller"); [ "$h" -gt "$taller" ] && echo yes || echo "no: $h")"
xdotool key ctrl+0
check "Ctrl+0 restores their size" "$own" "$(wait_query "$own" height)"
xdotool mousemove --window "$window" 200 300 keydown ctrl click 4 keyup ctrl
check "Ctrl with the wheel zooms" "$taller" "$(wait_query "$taller" height)"
xdotool key ctrl+0
check "Ctrl+0 again" "$own" "$(wait_query "$own" height)"
xdotool key ctrl+KP_Add
check "Ctrl with the keypad's plus zooms in" "$taller" "$(wait_query "$taller" height)"
xdotool key ctrl+KP_Subtract
check "Ctrl with the keypad's minus zooms out" "$own" "$(wait_query "$own" height)"

[ "$failed" = 0 ] && echo "all passed" || echo "some failed"
exit "$failed"
