#!/usr/bin/env bash
# Runs one Windows program of the build under Wine: ctest's emulator
# (CMAKE_CROSSCOMPILING_EMULATOR), so every test of the Windows build goes
# through here. Usage: wine_run.sh PROGRAM.exe [ARGUMENT...]
#
# Wine hands no QT_* variable on to a Windows program, so this sets each
# QT_* variable of its own environment inside Wine, through cmd, before cmd
# starts the program. QUILL_WINE_QPA, where set, takes the place of
# QT_QPA_PLATFORM: the suite's second run, on the windows platform, sets it.
# QUILL_WINE_DLL_PATH gives the folders of the DLLs (Wine's WINEPATH).
#
# A QtTest program's log to standard output ("-o -,txt") arrives empty under
# Wine, so it goes to a file instead, printed once the program has ended.
set -euo pipefail
exe=$1
shift
[ -n "${QUILL_WINE_QPA:-}" ] && export QT_QPA_PLATFORM=$QUILL_WINE_QPA
[ -n "${QUILL_WINE_DLL_PATH:-}" ] && export WINEPATH=$QUILL_WINE_DLL_PATH

# cmd would read these characters as its own syntax; no test needs them.
unsafe='[]&|<>^%"()!'\''[:space:]]'
checked() {
    if [[ $1 =~ $unsafe ]]; then
        echo "wine_run.sh: cannot pass '$1' through cmd" >&2
        exit 2
    fi
    printf '%s' "$1"
}

log=""
args=()
for arg in "$@"; do
    if [ "$arg" = "-,txt" ]; then
        log=$(mktemp "${TMPDIR:-/tmp}/qtest-XXXXXX.txt")
        arg="$(checked "Z:${log//\//\\}"),txt"
    fi
    args+=("$arg")
done
if [ -n "$log" ]; then
    trap 'rm -f "$log"' EXIT
fi

line=""
for var in $(compgen -e | grep '^QT_' || true); do
    line+="set $var=$(checked "${!var}")&&"
done
line+="Z:$(checked "${exe//\//\\}")"
for arg in ${args[@]+"${args[@]}"}; do
    line+=" $(checked "$arg")"
done
status=0
wine cmd /c "$line" || status=$?
[ -n "$log" ] && cat "$log"
exit "$status"
