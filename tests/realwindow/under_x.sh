#!/usr/bin/env bash
# Runs a test program in a real X session, on the xcb platform, where the
# desktop's own key bindings hold (Ctrl+K and Ctrl+U among them, which the
# offscreen platform leaves unbound).
# Usage: under_x.sh PROGRAM [ARGUMENTS...]
set -u
. "$(dirname "$0")/xsession.sh"
start_xsession || exit 1
config=$(mktemp -d)
trap 'rm -rf "$config"; stop_xsession' EXIT
XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=xcb "$@"
