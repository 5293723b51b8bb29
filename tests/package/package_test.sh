#!/usr/bin/env bash
# The Debian package passes lintian without an error or a warning: copyright
# file, changelog, stripped binary and a manual page that renders cleanly.
# Usage: package_lint_test.sh BUILD_DIR
set -u
build=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" > cpack.log 2>&1) || { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(ls "$scratch"/*.deb 2>/dev/null | head -n1)
if [ -f "$deb" ]; then
    # Information tags are shown for the reader but fail nothing.
    lintian --fail-on error,warning --display-info "$deb" || fail "lintian"
else
    fail "no .deb made"
fi

if [ "$failures" -eq 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; exit 1; fi
