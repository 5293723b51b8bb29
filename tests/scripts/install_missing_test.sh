#!/usr/bin/env bash
# scripts/install-missing against stand-ins for dpkg-query, apt-get, sudo and
# id on a PATH of their own: what it runs, and what it says, when packages are
# missing or not, as root or through sudo, when sudo would ask for a password
# with no terminal or is not there, and while another apt holds the lock of
# the package lists.
# Usage: install_missing_test.sh
set -u
script=$(cd "$(dirname "$0")/../.." && pwd)/scripts/install-missing
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
passed=0
fail() { echo "FAIL: $case_name: $*"; failures=$((failures + 1)); }

# The tools the script needs besides the stand-ins, and nothing else: no
# real sudo or apt-get can be reached.
tools=$scratch/tools
mkdir -p "$tools"
for tool in bash grep env cat true; do
    ln -s "$(command -v "$tool")" "$tools/$tool"
done
stub() {
    printf '#!%s\n%s\n' "$(command -v bash)" "$2" > "$tools/$1"
    chmod +x "$tools/$1"
}
# Installed packages are those of FAKE_INSTALLED.
stub dpkg-query 'for p in $FAKE_INSTALLED; do [ "$p" = "${!#}" ] && { printf "install ok installed"; exit 0; }; done; exit 1'
# Logs each call; update fails with apt's message while FAKE_LOCKED (a file
# holding a count) is above zero.
stub apt-get 'echo "apt-get $*" >> "$FAKE_LOG"
if [[ " $* " == *" update "* ]] && [ "$(cat "$FAKE_LOCKED")" -gt 0 ]; then
    echo $(( $(cat "$FAKE_LOCKED") - 1 )) > "$FAKE_LOCKED"
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
    exit 100
fi'
# Source records exist for the packages of FAKE_SOURCES.
stub apt-cache 'echo "apt-cache $*" >> "$FAKE_LOG"
for p in $FAKE_SOURCES; do [ "$p" = "${!#}" ] && echo "Package: $p"; done; exit 0'
stub sleep 'echo "sleep $*" >> "$FAKE_LOG"'
stub id 'echo "$FAKE_UID"'
# sudo -n succeeds only when FAKE_SUDO_NOPASSWD is yes; otherwise it runs.
sudo_stub='if [ "$1" = -n ]; then [ "$FAKE_SUDO_NOPASSWD" = yes ] || { echo "sudo: a password is required" >&2; exit 1; }; shift; fi
[ "$*" = true ] && exit 0
echo "sudo $*" >> "$FAKE_LOG"
exec "$@"'

# Each row: name | uid | sudo (none, nopasswd, password) | installed | source
# records | lock held for this many tries | the arguments | the status
# expected | the lines of the log expected, ";"-separated | a text the output
# must hold.
cases=(
"all there|1000|none|cmake ninja-build||0|cmake ninja-build|0||"
"root installs the missing ones|0|none|cmake||0|cmake ninja-build g++|0|apt-get -o DPkg::Lock::Timeout=600 update -qq;apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends ninja-build g++|Installing: ninja-build g++"
"a user through sudo|1000|nopasswd|||0|xvfb|0|sudo apt-get -o DPkg::Lock::Timeout=600 update -qq;apt-get -o DPkg::Lock::Timeout=600 update -qq;sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends xvfb;apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends xvfb|Installing: xvfb"
"sudo wants a password, no terminal|1000|password|cmake||0|cmake nsis wine64|1||    sudo apt-get update && sudo apt-get install -y --no-install-recommends nsis wine64"
"no sudo|1000|none|||0|nsis|1||    apt-get update && apt-get install -y --no-install-recommends nsis"
"waits for the lists lock|0|none|||3|nsis|0|apt-get -o DPkg::Lock::Timeout=600 update -qq;sleep 5;apt-get -o DPkg::Lock::Timeout=600 update -qq;sleep 5;apt-get -o DPkg::Lock::Timeout=600 update -qq;sleep 5;apt-get -o DPkg::Lock::Timeout=600 update -qq;apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends nsis|Waiting for another apt to release the package lists"
"gives up after the wait|0|none|||1000|nsis|100||Could not get lock /var/lib/apt/lists/lock"
"source records there, nothing missing|1000|none|dpkg-dev|qt6-base|0|--deb-src qt6-base dpkg-dev|0|apt-cache showsrc qt6-base|"
"no source records, no sudo|1000|none|dpkg-dev||0|--deb-src qt6-base dpkg-dev|1|apt-cache showsrc qt6-base|apt has no source records for qt6-base: add a deb-src entry"
)
for row in "${cases[@]}"; do
    IFS='|' read -r case_name uid sudo_kind installed sources locked args want_status want_log want_text <<< "$row"
    rm -f "$tools/sudo" "$scratch/log"
    touch "$scratch/log"
    [ "$sudo_kind" = none ] || { stub sudo "$sudo_stub"; }
    echo "$locked" > "$scratch/locked"
    status=0
    output=$(PATH=$tools FAKE_UID=$uid FAKE_INSTALLED=$installed FAKE_LOG=$scratch/log \
        FAKE_LOCKED=$scratch/locked FAKE_SOURCES=$sources FAKE_SUDO_NOPASSWD=$([ "$sudo_kind" = nopasswd ] && echo yes || echo no) \
        "$tools/bash" "$script" $args 2>&1 < /dev/null) || status=$?
    before=$failures
    [ "$status" = "$want_status" ] || fail "exit status $status, not $want_status: $output"
    if [ "$case_name" = "gives up after the wait" ]; then
        # 600 s in steps of 5 s, then the 121st try fails for good.
        tries=$(grep -c ' update ' "$scratch/log")
        [ "$tries" = 121 ] || fail "$tries tries of apt-get update, not 121"
        grep -q install "$scratch/log" && fail "apt-get install ran without the package lists"
    else
        log=$(tr '\n' ';' < "$scratch/log")
        [ "${log%;}" = "$want_log" ] || fail "ran '${log%;}', not '$want_log'"
    fi
    [ -z "$want_text" ] || [[ $output == *"$want_text"* ]] || fail "the output lacks '$want_text': $output"
    [ "$failures" = "$before" ] && passed=$((passed + 1))
done
echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
