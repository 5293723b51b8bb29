#!/usr/bin/env bash
# The Windows build's whole suite under Wine, first on the offscreen platform,
# then on the windows platform, then the packed program as a user starts it.
# scripts/windows --test calls this after building.
# Usage: run_wine_tests.sh BUILD-FOLDER ZIP-FOLDER QT-PREFIX
set -euo pipefail
build=$1 stage=$2 qt_prefix=$3
here=$(cd "$(dirname "$0")" && pwd)
jobs=${QUILL_WINDOWS_JOBS:-$(nproc)}

windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# A private Wine prefix, one wineserver for all the runs, and an X display:
# Wine needs one even for the offscreen platform.
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all
# No prompts to install Wine's .NET and HTML engines into the new prefix.
export WINEDLLOVERRIDES="mscoree=;mshtml="
gcc_dlls=$(ls -d /usr/lib/gcc/x86_64-w64-mingw32/*-posix | head -n 1)
export QUILL_WINE_DLL_PATH="$(windows_path "$qt_prefix/bin");$(windows_path "$gcc_dlls");$(windows_path /usr/x86_64-w64-mingw32/lib)"
# The fonts of tests/fonts/test_fonts.txt alone, which the build copied into
# test-fonts/: Wine takes the host's fonts through fontconfig, and its
# fontconfig sees that folder only, so that the other fonts installed on the
# machine change no result. The offscreen platform has no fontconfig on
# Windows: it reads the same folder.
fonts=$build/test-fonts
[ -f "$fonts/fonts.conf" ] || { echo "no $fonts/fonts.conf: the build sets it up" >&2; exit 1; }
export FONTCONFIG_FILE=$fonts/fonts.conf
export QT_QPA_FONTDIR=$(windows_path "$fonts/files")
# Wine lists the fonts it has found in the prefix's registry (External Fonts):
# a prefix made with another set of fonts starts afresh.
font_set=$(cd "$fonts/files" && ls | sha256sum | cut -c1-16)
if [ -d "$WINEPREFIX" ] && [ "$(cat "$WINEPREFIX/.quillmarsh-fonts" 2>/dev/null)" != "$font_set" ]; then
    echo "Making the Wine prefix afresh for the test fonts"
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
fi
. "$here/../realwindow/xsession.sh"
start_xsession
stop_all() {
    stop_xsession
    wineserver -k 2>/dev/null || true
}
trap stop_all EXIT
mkdir -p "$WINEPREFIX"
# A server an interrupted run left behind in this private prefix would make
# the new one fail to start.
wineserver -k 2>/dev/null || true
wineserver -p
wine wineboot -i > /dev/null 2>&1 || true
printf '%s' "$font_set" > "$WINEPREFIX/.quillmarsh-fonts"
# "MS Sans Serif", as Windows has it, from Debian's fonts-wine. Only that
# face: with all of Wine's faces installed, one of the text box's scrolling
# checks fails on the windows platform.
cp -u /usr/share/wine/fonts/sserife.fon "$WINEPREFIX/drive_c/windows/Fonts/"

failed=0
started=$SECONDS

# Wine hands no QT_* variable to a program: wine_run.sh sets them inside
# Wine. The check of the window styles runs only on the windows platform
# and is skipped elsewhere, which shows that each run gets the platform it
# names.
platform_check() {
    QUILL_WINE_QPA=$1 "$here/wine_run.sh" "$build/tests/windows/windows_platform_test.exe" \
        -o -,txt toolWindowsHaveAFixedBorderAndNoMinMaxButtons 2>&1 |
        grep -E '^(PASS|SKIP|FAIL!) +: WindowsPlatformTest::toolWindows' | cut -d' ' -f1
}
if [ "$(platform_check offscreen)" != SKIP ] || [ "$(platform_check windows)" != PASS ]; then
    echo "FAIL: the platform setting does not reach the programs under Wine" >&2
    exit 1
fi
echo "checked: the offscreen and windows platform settings reach the programs under Wine"

# Now and then Wine fails to start a program at all (a run in a few dozen),
# which no test of ours causes: each test that fails gets one more run, and
# ctest's log still shows the first.
again=(--repeat until-pass:2)

echo "== The suite under Wine, offscreen platform"
(cd "$build" && QUILL_WINE_QPA=offscreen ctest --output-on-failure "${again[@]}" -j "$jobs") || failed=1

echo "== The widget tests under Wine, windows platform"
# One at a time: each test activates its windows, and on one display two
# tests would take the focus from each other. GoogleTest's cases (Suite.Case)
# have no windows and ran above.
(cd "$build" && QUILL_WINE_QPA=windows ctest --output-on-failure "${again[@]}" -j 1 \
    -E '^[A-Z][A-Za-z0-9]*\..*$') || failed=1

echo "== The ANSI code page under other system code pages"
for locale in ru_RU.UTF-8:1251 ja_JP.UTF-8:932 zh_CN.UTF-8:936 el_GR.UTF-8:1253 ko_KR.UTF-8:949; do
    # Wine takes its code page from the locale variables.
    acp_log=$build/acp-${locale##*:}.log
    for _ in 1 2; do
        acp_status=0
        LC_ALL=${locale%%:*} QUILL_EXPECTED_ACP=${locale##*:} \
            "$here/wine_run.sh" "$build/tests/windows/ansi_code_page_test.exe" > "$acp_log" 2>&1 ||
            acp_status=$?
        # Once more only when Wine did not start the test at all.
        grep -q '^Running main()' "$acp_log" && break
    done
    if [ "$acp_status" != 0 ]; then
        echo "FAIL: code page ${locale##*:}: see $acp_log"
        failed=1
    else
        echo "code page ${locale##*:}: every unit and byte as the system converts it"
    fi
done
echo "Wine test runs took $((SECONDS - started)) s"

echo "== The packed program under Wine"
"$here/zip_run_test.sh" "$build" "$stage" || failed=1

echo "== The installer under Wine"
"$here/installer_test.sh" "$build" "$stage" || failed=1

echo "== The exe's resources"
"$here/resources_test.sh" "$stage/quillmarsh.exe" || failed=1

# The scripts below take the build folder and the zip's folder, and run in
# this X session (DISPLAY) and Wine prefix (WINEPREFIX, its wineserver
# running), with the test fonts (FONTCONFIG_FILE, QT_QPA_FONTDIR) and the
# folders of the build's DLLs (QUILL_WINE_DLL_PATH, for wine_run.sh).
echo "== The colour dialog of the packed program under Wine"
"$here/colour_dialog_test.sh" "$build" "$stage" || failed=1

echo "== --version and --help to a file and a pipe under Wine"
"$here/console_output_test.sh" "$build" "$stage" || failed=1

echo "== The end of the session under Wine"
"$here/end_session_test.sh" "$build" "$stage" || failed=1

[ "$failed" = 0 ] && echo "scripts/windows --test: all passed" || echo "scripts/windows --test: FAILED"
exit "$failed"
