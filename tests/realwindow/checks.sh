# Sourced by the scripts that check the built program in a real X session:
# starts Xvfb with openbox (xsession.sh), makes the configuration folder
# $config, removed on exit with the session and the accessibility bus, and
# gives the helpers below. The sourcing script sets here to its own folder
# first, and query_script to the AT-SPI query of its own, if it has one.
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

# What the query script says of the running program; nothing while the
# program is not on the accessibility bus yet.
query() { # query ARGUMENTS...
    /usr/bin/python3 "$here/$query_script" "$@" 2>/dev/null
}
# Waits up to 10 s for a query to give the expected text, then shows it.
wait_query() { # wait_query EXPECTED ARGUMENTS...
    local expected=$1 got=""
    shift
    for _ in $(seq 100); do
        got=$(query "$@")
        [ "$got" = "$expected" ] && break
        sleep 0.1
    done
    printf '%s' "$got"
}
# Waits up to 10 s for a query to give anything at all: the program is on
# the accessibility bus; false if it never does.
wait_on_bus() { # wait_on_bus ARGUMENTS...
    for _ in $(seq 100); do
        [ -n "$(query "$@")" ] && return 0
        sleep 0.1
    done
    return 1
}

# The bus the programs' accessibility goes over, within the session bus the
# script runs under (dbus-run-session).
start_accessibility_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately > /dev/null 2>&1 &
    BUS_PID=$!
}

# Starts a program in the session, on the accessibility bus, with $config
# for its settings; APP_PID is its process.
run_program() { # run_program PROGRAM [ARGUMENTS...]
    XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@" 2>/dev/null &
    APP_PID=$!
}

# Waits up to 10 s for a window of the title to show, and shows its id.
wait_for_window() { # wait_for_window TITLE-PATTERN
    local found=""
    for _ in $(seq 200); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.05
    done
    return 1
}
# Waits for the program's main window, and sets window to it; the test ends
# there if none shows.
wait_main_window() {
    window=$(wait_for_window '^Quillmarsh') || { echo "FAIL: no Quillmarsh window appeared"; exit 1; }
}
