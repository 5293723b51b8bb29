# Starts Xvfb with openbox on a free display; sourced by the scripts that
# drive the real program. Sets DISPLAY and stops both on exit.
start_xsession() {
    local fdfile
    fdfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
    XVFB_PID=$!
    # A loaded machine (a CI runner's two cores running the suite in
    # parallel) can take many seconds for each; 30 s is a fault, not a load.
    for _ in $(seq 300); do
        [ -s "$fdfile" ] && break
        sleep 0.1
    done
    export DISPLAY=":$(head -n1 "$fdfile")"
    rm -f "$fdfile"
    openbox >/dev/null 2>&1 &
    WM_PID=$!
    trap stop_xsession EXIT
    # Wait until the window manager has taken the screen.
    for _ in $(seq 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "window manager did not start" >&2
    return 1
}

stop_xsession() {
    [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null
    [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    return 0
}
