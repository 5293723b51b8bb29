#!/usr/bin/env bash
# The Debian package of two builds in folders of their own, as scripts/package
# builds it, one under the umask 002 and one under 022: lintian finds no error
# or warning, hardening-check finds the hardening the toolchain can give, both
# builds are the same bytes (the listing with its modes shows where not), and
# packaging kept its install manifest apart from that of `cmake --install`.
# Usage: package_test.sh FIRST_BUILD_DIR SECOND_BUILD_DIR
set -u
first=$(realpath "$1")
second=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

deb=$(ls "$first"/*.deb 2>/dev/null | head -n1)
other=$(ls "$second"/*.deb 2>/dev/null | head -n1)
[ -f "$deb" ] && [ -f "$other" ] || { echo "FAIL: no .deb in $first and $second"; exit 1; }

# Information tags are shown for the reader but fail nothing.
lintian --fail-on error,warning --pedantic --display-info "$deb" || fail "lintian"

first_sum=$(sha256sum < "$deb")
second_sum=$(sha256sum < "$other")
[ "$first_sum" = "$second_sum" ] || {
    fail "two builds differ: $first_sum $second_sum"
    diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$other")
}

dpkg-deb -x "$deb" "$scratch/root" || fail "dpkg-deb -x"
# Debian 12's C start files carry no control-flow protection marks, so no
# program linked there can carry them; every other feature is required.
hardening-check --nocfprotection "$scratch/root/usr/bin/quillmarsh" || fail "hardening-check"

# CPack installs into its own staging folder; the manifest it writes must not
# be install_manifest.txt, which the README's uninstall recipe reads.
[ ! -e "$first/install_manifest.txt" ] || fail "packaging wrote install_manifest.txt"

if [ "$failures" -eq 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; exit 1; fi
