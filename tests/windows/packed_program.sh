# Sourced by the tests that drive the packed program under Wine, in
# run_wine_tests.sh's X session and Wine prefix (or one of the test's own).
# The sourcing script sets build to the build folder and failure_shot to the
# screenshot a failure leaves there; program_pid and main are the running
# program's process and main window.
key='HKCU\Software\VB and VBA Program Settings\QuillApp'
# Only the zip's own DLLs.
unset WINEPATH QUILL_WINE_DLL_PATH

fail() {
    echo "FAIL: $*"
    import -window root "$build/$failure_shot" 2>/dev/null || true
    [ -n "${program_pid:-}" ] && kill "$program_pid" 2>/dev/null
    exit 1
}

# Unpacks the zip into a folder of the build's own, afresh, and sets exe to
# the program in it.
unpack_zip() { # unpack_zip FOLDER-NAME ZIP-FOLDER
    local unpacked=$build/$1 name
    name=$(basename "$2")
    rm -rf "$unpacked"
    mkdir -p "$unpacked"
    (cd "$unpacked" && unzip -q "$build/$name.zip")
    exe=$unpacked/$name/quillmarsh.exe
}

# Waits up to 30 s for a window of the title and shows its id.
wait_for_window() { # wait_for_window TITLE-PATTERN
    local window=""
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        [ -n "$window" ] && { echo "$window"; return 0; }
        sleep 0.1
    done
    return 1
}

# Starts the program from exe, its output to the log, and waits for its
# main window.
start_packed() { # start_packed LOG
    wine "$exe" > "$1" 2>&1 &
    program_pid=$!
    main=$(wait_for_window '^Quillmarsh') || fail "no Quillmarsh window appeared"
}

# Waits up to 10 s for the program to end; false if it is still running.
wait_for_end() {
    for _ in $(seq 100); do
        kill -0 "$program_pid" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# The value of the key's section and name as `reg query` prints it.
registry_value() { # registry_value SECTION NAME
    wine reg query "$key\\$1" /v "$2" 2>/dev/null | tr -d '\r' |
        awk -v name="$2" '$1 == name && $2 == "REG_SZ" { print $3 }'
}
