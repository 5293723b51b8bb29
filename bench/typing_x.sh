#!/usr/bin/env bash
# Typing through X, key to screen: a key is sent to the X server as a user's
# key would come (XTest), and the time runs until the server's framebuffer
# shows the change, at the start, the middle and the end of a large file of
# short lines. Run by hand, beside other editors of the desktop:
#
#   bench/typing_x.sh quillmarsh [BUILD_DIR]   # the pad, filled by a paste
#   bench/typing_x.sh featherpad               # editors that open the file
#   bench/typing_x.sh geany
#
# Environment: MB (default 50), LINE (characters a line, default 80), KEYS (keys
# measured at each place, default 60), EMPTY=1 for an empty file instead, SHOT=DIR
# for a screenshot of each place.
#
# The server is Xvfb with its framebuffer in a memory-mapped file (-fbdir), so
# the screen can be watched without asking the server for it. Only the rows the
# first key changed are watched afterwards, and each measured key is undone by
# a BackSpace that is not measured, so the line stays as long as it was. The
# middle is reached by a middle click halfway down the vertical scroll bar
# (a left click for GTK editors), which jumps there, and a click into the text.
set -euo pipefail
editor=${1:?usage: typing_x.sh quillmarsh|featherpad|geany [BUILD_DIR]}
build=${2:-build}
mb=${MB:-50} line=${LINE:-80} keys=${KEYS:-60}
work=$(mktemp -d)
trap 'kill ${APP_PID:-} ${WM_PID:-} ${XVFB_PID:-} 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

file=$work/typing.txt
if [ "${EMPTY:-0}" = 1 ]; then
    : >"$file"
else
    python3 - "$file" "$mb" "$line" <<'EOF'
import sys
path, mb, width = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
row = ("StrA = Mid(StrB, InStr(StrB, \"<\") + 1) ' " * 4)[: width - 2] + "\r\n"
with open(path, "w", newline="") as f:
    f.write(row * (mb * 1_000_000 // len(row)))
EOF
fi

mkdir "$work/fb"
Xvfb -displayfd 3 -screen 0 1280x800x24 -fbdir "$work/fb" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
XVFB_PID=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
openbox >/dev/null 2>&1 &
WM_PID=$!
sleep 1

export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/gtk-3.0"
# The caret stays lit, so a blink is never taken for the key's change.
printf '[Settings]\ngtk-cursor-blink=false\n' >"$XDG_CONFIG_HOME/gtk-3.0/settings.ini"
case $editor in
quillmarsh)
    "$build/app/quillmarsh" >/dev/null 2>&1 &
    APP_PID=$!
    # The pad stops 8 pixels short of the window's right edge.
    class=quillmarsh button=2 bar=16
    ;;
featherpad)
    featherpad "$file" >/dev/null 2>&1 &
    APP_PID=$!
    class=featherpad button=2 bar=7
    ;;
geany)
    geany --no-session --no-plugins --no-msgwin -c "$work/geany" "$file" >/dev/null 2>&1 &
    APP_PID=$!
    class=geany button=1 bar=7
    ;;
*)
    echo "unknown editor $editor" >&2
    exit 2
    ;;
esac
window=$(xdotool search --sync --onlyvisible --class "$class" | head -n1)
xdotool windowactivate --sync "$window" 2>/dev/null || true
# Every editor fills the screen, as the pad's maximised window does.
[ "$editor" = quillmarsh ] || xdotool windowmove "$window" 0 0 windowsize "$window" 1280 775
sleep 2
if [ "$editor" = quillmarsh ] && [ "${EMPTY:-0}" != 1 ]; then
    # The pad opens no files: the text comes in as a user's paste.
    xclip -selection clipboard -i "$file" &
    sleep 1
    xdotool key ctrl+v
    # Until the pad has taken it all and drawn it.
    sleep $((5 + mb / 5))
fi
eval "$(xdotool getwindowgeometry --shell "$window")"

python3 - "$work/fb/Xvfb_screen0" "$keys" "$X" "$Y" "$WIDTH" "$HEIGHT" "$button" "$editor" "$([ "${EMPTY:-0}" = 1 ] && echo 0 || echo "$mb")" "$bar" <<'EOF'
import ctypes, mmap, os, statistics, struct, sys, time, zlib

fb_path, keys = sys.argv[1], int(sys.argv[2])
wx, wy, ww, wh, button = map(int, sys.argv[3:8])
editor, mb, bar = sys.argv[8], sys.argv[9], int(sys.argv[10])

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
display = x11.XOpenDisplay(None)

def code(name):
    return x11.XKeysymToKeycode(display, x11.XStringToKeysym(name.encode()))

def tap(*names):
    codes = [code(n) for n in names]
    for c in codes:
        xtst.XTestFakeKeyEvent(display, c, 1, 0)
    for c in reversed(codes):
        xtst.XTestFakeKeyEvent(display, c, 0, 0)
    x11.XFlush(display)

def click(x, y, b):
    xtst.XTestFakeMotionEvent(display, -1, x, y, 0)
    xtst.XTestFakeButtonEvent(display, b, 1, 0)
    xtst.XTestFakeButtonEvent(display, b, 0, 0)
    x11.XSync(display, 0)

f = open(fb_path, "rb")
fb = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
header = struct.unpack(">25I", fb[:100])
header_size, height, bytes_per_line, ncolours = header[0], header[5], header[12], header[19]
pixels = header_size + ncolours * 12

def rows(top, bottom):
    return fb[pixels + top * bytes_per_line : pixels + bottom * bytes_per_line]

def changed_rows(before, after):
    # Inside the window: the frame's title, where the program's clock ticks,
    # is no part of a key's change.
    diff = [r for r in range(max(wy, 0), min(wy + wh, height))
            if before[r * bytes_per_line:(r + 1) * bytes_per_line]
            != after[r * bytes_per_line:(r + 1) * bytes_per_line]]
    return (diff[0], diff[-1] + 1) if diff else None

def changed_columns(before, after, band):
    width = header[4]
    columns = [x for x in range(width)
               if any(before[r * bytes_per_line + 4 * x : r * bytes_per_line + 4 * x + 4]
                      != after[r * bytes_per_line + 4 * x : r * bytes_per_line + 4 * x + 4]
                      for r in range(band[0], band[1]))]
    return (columns[0], columns[-1] + 1) if columns else (0, 0)

def band_of_key():
    # The rows one key changes: the line the caret is on, and whatever else
    # the editor shows of the edit (a status bar, a modified mark).
    before = rows(0, height)
    tap("x")
    time.sleep(0.4)
    after = rows(0, height)
    band = changed_rows(before, after)
    columns = changed_columns(before, after, band) if band else None
    tap("BackSpace")
    time.sleep(0.4)
    return band, columns

def screenshot(where):
    # With SHOT=DIR, the screen at each place as DIR/EDITOR-PLACE.png.
    folder = os.environ.get("SHOT")
    if not folder:
        return
    width = header[4]
    lines = []
    for r in range(height):
        row = rows(r, r + 1)[: width * 4]
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = row[2::4], row[1::4], row[0::4]
        lines.append(b"\0" + bytes(rgb))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(b"".join(lines))) + chunk(b"IEND", b""))
    with open(os.path.join(folder, f"{editor}-{where}.png"), "wb") as out:
        out.write(png)

def measure(where):
    screenshot(where)
    band, columns = band_of_key()
    if band is None:
        print(f"{editor}, {mb} MB, {where}: the screen did not change for a key")
        return
    top, bottom = max(0, band[0] - 2), min(height, band[1] + 2)
    times = []
    for _ in range(keys):
        before = rows(top, bottom)
        start = time.perf_counter()
        tap("x")
        while rows(top, bottom) == before:
            if time.perf_counter() - start > 2:
                break
        times.append((time.perf_counter() - start) * 1000)
        time.sleep(0.05)
        tap("BackSpace")
        time.sleep(0.08)
    times.sort()
    print(f"{editor}, {mb} MB, {where}: median {statistics.median(times):.2f} ms, "
          f"p90 {times[int(len(times) * 0.9)]:.2f} ms, min {times[0]:.2f} ms a key "
          f"(changed: rows {band[0]}-{band[1]}, columns {columns[0]}-{columns[1]})", flush=True)

text_x, text_y = wx + ww // 2, wy + wh // 2
click(text_x, text_y, 1)
time.sleep(0.3)
tap("Control_L", "Home")
time.sleep(1.0)
measure("start")
# Halfway down the vertical scroll bar, then into the text.
click(wx + ww - bar, wy + wh // 2, button)
time.sleep(1.0)
click(text_x, text_y, 1)
time.sleep(0.5)
tap("End")
time.sleep(0.5)
measure("middle")
tap("Control_L", "End")
time.sleep(1.5)
measure("end")
EOF
