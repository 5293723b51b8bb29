#!/usr/bin/env bash
# Start-up of Quillmarsh against the minimal baseline, as whole processes under
# Xvfb and openbox: the median wall time from exec to the first painted,
# maximised main window, and the median peak memory, over RUNS runs each.
# The baseline is measured twice: as it is, and with the two scroll bars that
# the pad always shows.
# Usage: startup.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$1 runs=${2:-11}
. "$(dirname "$0")/../tests/realwindow/xsession.sh"
start_xsession
config=$(mktemp -d)
trap 'rm -rf "$config"; stop_xsession' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

measure() { # program [argument] → "microseconds kilobytes" medians
    local times=() memory=()
    for _ in $(seq "$runs"); do
        local start end m
        start=$(date +%s%N)
        m=$(XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=xcb /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n1)
        end=$(date +%s%N)
        times+=("$(( (end - start) / 1000 ))") memory+=("$m")
    done
    echo "$(printf '%s\n' "${times[@]}" | median) $(printf '%s\n' "${memory[@]}" | median)"
}

# One warm-up run of each so both start from a warm file cache.
measure "$build/bench/startup_baseline" >/dev/null
read -r base_t base_m < <(measure "$build/bench/startup_baseline")
read -r bars_t bars_m < <(measure "$build/bench/startup_baseline" --scroll-bars)
read -r app_t app_m < <(measure "$build/bench/quillmarsh_startup_probe")
awk -v bt="$base_t" -v bm="$base_m" -v st="$bars_t" -v sm="$bars_m" -v at="$app_t" -v am="$app_m" -v n="$runs" 'BEGIN {
    printf "start-up (median of %d): baseline %.1f ms, %d KB; with both scroll bars %.1f ms, %d KB; quillmarsh %.1f ms, %d KB\n", n, bt / 1000, bm, st / 1000, sm, at / 1000, am
    printf "start-up ratio against the baseline with both scroll bars: time %.2f x, peak memory %.2f x\n", at / st, am / sm
    printf "start-up ratio: time %.2f x, peak memory %.2f x (target 1.1 x)\n", at / bt, am / bm
}'
