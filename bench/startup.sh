#!/usr/bin/env bash
# Start-up of Quillmarsh against the minimal baseline, as whole processes under
# Xvfb and openbox: the median wall time from exec to the first painted,
# maximised main window, and the median peak memory, over RUNS runs each.
# The baseline is measured twice: as it is, and with the two scroll bars that
# the pad always shows. The three programs take turns, run after run, so that
# a change in the machine's load falls on all of them alike.
# Usage: startup.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$1 runs=${2:-11}
. "$(dirname "$0")/../tests/realwindow/xsession.sh"
start_xsession
config=$(mktemp -d)
trap 'rm -rf "$config"; stop_xsession' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

run_once() { # program [argument] → "microseconds kilobytes"
    local start end m
    start=$(date +%s%N)
    m=$(XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=xcb /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n1)
    end=$(date +%s%N)
    echo "$(((end - start) / 1000)) $m"
}

programs=("$build/bench/startup_baseline" "$build/bench/startup_baseline --scroll-bars"
    "$build/bench/quillmarsh_startup_probe")
times=("" "" "") memory=("" "" "")
load_before=$(cut -d' ' -f1 /proc/loadavg)
# One warm-up run of each so all start from a warm file cache.
for program in "${programs[@]}"; do
    # shellcheck disable=SC2086
    run_once $program >/dev/null
done
for _ in $(seq "$runs"); do
    for i in "${!programs[@]}"; do
        # shellcheck disable=SC2086
        read -r t m < <(run_once ${programs[$i]})
        times[i]+="$t"$'\n' memory[i]+="$m"$'\n'
    done
done
read -r base_t bars_t app_t < <(for i in 0 1 2; do printf '%s' "${times[$i]}" | median; done | xargs)
read -r base_m bars_m app_m < <(for i in 0 1 2; do printf '%s' "${memory[$i]}" | median; done | xargs)
# The ratio of each turn's own runs, whose median a busy machine moves less
# than it moves the medians of the times.
paired() { paste -d' ' <(printf '%s' "${times[$1]}") <(printf '%s' "${times[$2]}") |
    awk '{ printf "%.4f\n", $1 / $2 }' | median; }
app_base=$(paired 2 0) app_bars=$(paired 2 1)
load_after=$(cut -d' ' -f1 /proc/loadavg)
echo "machine load (1 min average) before and after: $load_before, $load_after on $(nproc) cores"
awk -v pb="$app_base" -v ps="$app_bars" -v bt="$base_t" -v bm="$base_m" -v st="$bars_t" -v sm="$bars_m" -v at="$app_t" -v am="$app_m" -v n="$runs" 'BEGIN {
    printf "start-up (median of %d): baseline %.1f ms, %d KB; with both scroll bars %.1f ms, %d KB; quillmarsh %.1f ms, %d KB\n", n, bt / 1000, bm, st / 1000, sm, at / 1000, am
    printf "start-up ratio against the baseline with both scroll bars: time %.2f x, peak memory %.2f x\n", at / st, am / sm
    printf "start-up ratio, the median of each turn'"'"'s own: time %.2f x against the baseline, %.2f x against it with both scroll bars\n", pb, ps
    printf "start-up ratio: time %.2f x, peak memory %.2f x (target 1.1 x)\n", at / bt, am / bm
}'
