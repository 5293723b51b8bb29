#!/usr/bin/env bash
# --version and --help of the packed program under Wine, with standard
# output redirected to a file and to a pipe, from a folder whose name no
# single ANSI code page holds: the text must arrive as UTF-8 with CR LF line
# ends, the path in the usage line unchanged. (Under Wine a console's text
# reaches the Unix terminal by another way; which calls the program makes
# for a console is checked by tests/ui/console_text_test.cpp.)
# Usage: console_output_test.sh BUILD-FOLDER ZIP-FOLDER
# Runs inside run_wine_tests.sh's Wine prefix (WINEPREFIX and a running
# wineserver); needs no display.
set -euo pipefail
build=$1 stage=$2
# Only the zip's own DLLs.
unset WINEPATH QUILL_WINE_DLL_PATH
version=$(sed -n 's/^project(Quillmarsh VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")

fail() {
    echo "FAIL: $*"
    exit 1
}

folder="$build/console Quillmärsh Ф"
rm -rf "$folder"
cp -r "$stage" "$folder"
exe=$folder/quillmarsh.exe

wine "$exe" --version > "$build/console-version.txt" || fail "--version to a file failed"
[ "$(cat "$build/console-version.txt")" = $'quillmarsh '"$version"$'\r' ] ||
    fail "--version wrote '$(cat -A "$build/console-version.txt")' to a file"
bytes() { od -An -tx1 | tr -d ' \n'; }
answer=$(wine "$exe" --version | bytes)
[ "$answer" = "$(printf 'quillmarsh %s\r\n' "$version" | bytes)" ] ||
    fail "--version wrote the bytes $answer to a pipe"
echo "checked: --version to a file and to a pipe"

wine "$exe" --help > "$build/console-help.txt" || fail "--help to a file failed"
usage=$(head -n 1 "$build/console-help.txt")
windows_folder=$(printf 'Z:%s' "${folder//\//\\}")
[ "$usage" = "Usage: $windows_folder\\quillmarsh.exe [options]"$'\r' ] ||
    fail "--help's usage line is '$(printf '%s' "$usage" | cat -A)'"
iconv -f UTF-8 -t UTF-8 "$build/console-help.txt" > /dev/null || fail "--help's text is not UTF-8"
[ "$(grep -c $'\r$' "$build/console-help.txt")" = "$(wc -l < "$build/console-help.txt")" ] ||
    fail "--help's lines do not all end in CR LF"
grep -q -- '--version' "$build/console-help.txt" || fail "--help does not name --version"
echo "checked: --help to a file names the program's path in UTF-8, every line ending in CR LF"
rm -rf "$folder"
