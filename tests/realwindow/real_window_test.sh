#!/usr/bin/env bash
# The built program in a real X session: its window maps maximised and its
# title turns into the clock within two seconds. Leaves a screenshot behind.
# Usage: real_window_test.sh QUILLMARSH GRAB_SCREEN SCREENSHOT.png
set -u
program=$1 grab=$2 shot=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/checks.sh"

XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=xcb "$program" &
APP_PID=$!
wait_main_window
mapped=$(date +%s%N)

state=""
for _ in $(seq 40); do
    state=$(xprop -id "$window" _NET_WM_STATE)
    [[ $state == *MAXIMIZED_VERT* && $state == *MAXIMIZED_HORZ* ]] && break
    sleep 0.05
done
[[ $state == *MAXIMIZED_VERT* && $state == *MAXIMIZED_HORZ* ]] || { echo "FAIL: not maximised: $state"; exit 1; }

clock='^Quillmarsh By: Orvane Aka\. Velkorr   Time: [0-9]{1,2}:[0-9]{2}:[0-9]{2}'
title=""
while (( ($(date +%s%N) - mapped) < 2000000000 )); do
    title=$(xdotool getwindowname "$window")
    [[ $title =~ $clock ]] && break
    sleep 0.05
done
[[ $title =~ $clock ]] || { echo "FAIL: title did not become the clock: '$title'"; exit 1; }

sleep 0.3
QT_QPA_PLATFORM=xcb "$grab" "$shot" || { echo "FAIL: no screenshot"; exit 1; }
echo "window $window maximised, title '$title', screenshot $shot"
echo "1 passed, 0 failed"
