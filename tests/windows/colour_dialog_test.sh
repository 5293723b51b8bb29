#!/usr/bin/env bash
# The Colours window's colour dialog in the packed program, as a user meets
# it under Wine: a click on a swatch opens Windows' own Color dialog with the
# swatch's title, modal to the Colours window; a colour picked in it goes to
# the swatch and the pad; a cancel leaves the dialog's current colour as it
# was, so the next showing starts on the colour picked before.
# Usage: colour_dialog_test.sh BUILD-FOLDER ZIP-FOLDER
# Runs inside run_wine_tests.sh's X session and Wine prefix (DISPLAY,
# WINEPREFIX and a running wineserver), with xdotool, ImageMagick's import
# and convert, and x86_64-w64-mingw32-objdump. Screenshots go to BUILD-FOLDER/wine-colour-*.png.
set -euo pipefail
build=$1 stage=$2
failure_shot=wine-colour-failure.png
. "$(dirname "$0")/packed_program.sh"
exe=$stage/quillmarsh.exe

# The colour of one pixel of a window, as #RRGGBB.
pixel() { # WINDOW X Y
    import -window "$1" "$build/wine-colour-pixel.png"
    convert "$build/wine-colour-pixel.png" -crop "1x1+$2+$3" -depth 8 txt:- |
        grep -o '#[0-9A-F]\{6\}' | head -n 1
}

# The swatches' centres in the Colours window's client area, from their
# places in twips (15 to a pixel at 96 DPI): Picture1 at 1560, 120 and
# Picture2 at 1560, 480, both 255 wide.
swatch_x=112 text_swatch_y=16 background_swatch_y=40

# Clicks a swatch, waits for the dialog of the title, and returns its window.
open_dialog() { # SWATCH-Y TITLE
    xdotool windowactivate --sync "$colours" mousemove --window "$colours" "$swatch_x" "$1" click 1
    wait_for_window "^$2\$" || fail "no '$2' dialog opened"
}

# The Colours window takes no input while its dialog is open: a click on
# its other swatch opens no second dialog.
check_modal() {
    xdotool mousemove --window "$colours" "$swatch_x" "$background_swatch_y" click 1
    sleep 0.5
    [ "$(xdotool search --onlyvisible --name '^Text Background Color$' 2>/dev/null | wc -l)" = 0 ] ||
        fail "the Colours window took a click while its dialog was open"
}

# How many pixels of the colour the pad shows, on its own image.
pad_pixels() { # #RRGGBB
    import -window "$main" "$build/wine-colour-pad.png"
    convert "$build/wine-colour-pad.png" -crop 600x200+0+0 +repage -fill black +opaque "$1" \
        -fill white -opaque "$1" -format '%[fx:round(mean*w*h)]' info:
}

# Types a colour into the dialog's red, green and blue fields (shown by
# "Define Custom Colors >>") and confirms it with Enter, or cancels with
# Escape.
type_colour() { # DIALOG RED GREEN BLUE
    xdotool windowactivate --sync "$1" key --delay 150 alt+d
    xdotool key --delay 150 alt+r ctrl+a type --delay 80 "$2"
    xdotool key --delay 150 alt+g ctrl+a type --delay 80 "$3"
    xdotool key --delay 150 alt+u ctrl+a type --delay 80 "$4"
}

# The system's dialog, not the toolkit's: the program calls ChooseColorW.
imports=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -qE '^[[:space:]]+[0-9a-f]+[[:space:]]+[0-9]+[[:space:]]+ChooseColorW$' <<< "$imports" ||
    fail "quillmarsh.exe does not import ChooseColorW"
echo "checked: quillmarsh.exe imports ChooseColorW"

wine reg delete "$key" /f > /dev/null 2>&1 || true
start_packed "$build/colour-dialog-run.log"
sleep 1
# Some text on the pad, so that its text colour shows.
xdotool windowactivate --sync "$main" mousemove --window "$main" 300 300 click 1
xdotool type --delay 50 'MMMM WWWW'
# "File" > "Colors".
xdotool windowactivate --sync "$main" mousemove --window "$main" 15 10 click 1
sleep 0.3
xdotool key --delay 200 Down Down Return
colours=$(wait_for_window '^Colors$') || fail "the Colors window did not open"
sleep 0.5

# A pick: red for the text. The dialog is the system's, titled for the
# swatch, and holds the Colours window while it is open.
dialog=$(open_dialog "$text_swatch_y" 'Text Color')
sleep 0.5
import -window root "$build/wine-colour-text-color.png"
check_modal
type_colour "$dialog" 255 0 0
xdotool windowactivate --sync "$dialog" key Return
sleep 0.5
[ "$(pixel "$colours" "$swatch_x" "$text_swatch_y")" = "#FF0000" ] ||
    fail "the text swatch is $(pixel "$colours" "$swatch_x" "$text_swatch_y") after picking red"
[ "$(pad_pixels '#FF0000')" -gt 20 ] || fail "the pad's text is not red after picking red"
echo "checked: the 'Text Color' dialog opened modal to the Colours window, and red picked in it went to the text swatch and the pad"

# A cancel changes neither the background swatch nor the pad's background.
dialog=$(open_dialog "$background_swatch_y" 'Text Background Color')
sleep 0.5
import -window root "$build/wine-colour-text-background-color.png"
xdotool windowactivate --sync "$dialog" key Escape
sleep 0.5
[ "$(pixel "$colours" "$swatch_x" "$background_swatch_y")" = "#000000" ] ||
    fail "the background swatch is $(pixel "$colours" "$swatch_x" "$background_swatch_y") after a cancel"
[ "$(pixel "$colours" "$swatch_x" "$text_swatch_y")" = "#FF0000" ] ||
    fail "the text swatch is $(pixel "$colours" "$swatch_x" "$text_swatch_y") after a cancel"
[ "$(pad_pixels '#FFFFFF')" -gt 100000 ] || fail "the pad's background changed at a cancel"
echo "checked: a cancel in the 'Text Background Color' dialog changed neither swatch nor the pad"
echo "screenshots: $build/wine-colour-text-color.png $build/wine-colour-text-background-color.png"

# Ending the program from the main window while the dialog is open takes
# the dialog with the Colours window.
open_dialog "$text_swatch_y" 'Text Color' > /dev/null
sleep 0.5
xdotool windowactivate --sync "$main" key --clearmodifiers alt+F4
wait_for_end || fail "the program did not end when its main window was closed with the dialog open"
grep -q 'Unhandled exception' "$build/colour-dialog-run.log" && fail "the program crashed at its end"
echo "checked: closing the main window with the dialog open ended the program"
rm -f "$build/wine-colour-pixel.png" "$build/wine-colour-pad.png"
