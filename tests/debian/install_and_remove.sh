#!/usr/bin/env bash
# `make deb-check`: installs the package on this machine for real with apt,
# starts the program from its desktop entry in a real window under Xvfb and
# sees the language screen, builds and checks a family with the installed
# data tools from the installed monthly records, then purges the package and
# checks that none of its files is left. This changes the machine, so it is not part of the tests.
#   tests/debian/install_and_remove.sh BUILD_DIR PACKAGE.deb
set -euo pipefail
build=$(cd "$1" && pwd)
deb=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
src=$(cd "$(dirname "$0")/../.." && pwd)
sudo=$([ "$(id -u)" = 0 ] || echo sudo)
fail() { echo "FAIL: $*"; exit 1; }

if dpkg-query -W -f='${Status}' torvelin 2>/dev/null | grep -q 'ok installed'; then
    fail "torvelin is installed already; remove it first (apt-get remove --purge torvelin)"
fi
purge() { DEBIAN_FRONTEND=noninteractive $sudo apt-get remove --purge -y -q torvelin >/dev/null; }
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "$deb"
trap purge EXIT
files=$(dpkg-query -L torvelin)

entry=/usr/share/applications/torvelin.desktop
(cd "$build" && "$src/tests/window/run_under_xvfb.sh" "$build/tests/window/window_driver" desktop "$entry") ||
    fail "the program does not start from $entry"

# A keeper's first family, from the example records.
station=$(mktemp -d)
/usr/bin/torvelin-build /usr/share/torvelin/demo/monthly.csv "$station/family" >/dev/null ||
    { rm -rf "$station"; fail "the installed torvelin-build does not build the installed monthly records"; }
checked=$(/usr/bin/torvelin-check "$station/family") ||
    { rm -rf "$station"; fail "the installed torvelin-check rejects the family built: $checked"; }
rm -rf "$station"

trap - EXIT
purge
status=$(dpkg-query -W -f='${db:Status-Abbrev}' torvelin 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = "un " ] || fail "dpkg still knows the package after the purge: '$status'"
# A folder the package shared with others stays; anything else is left over.
left=$(while IFS= read -r path; do
           [ "$path" != /. ] && [ -e "$path" ] || continue
           [ -d "$path" ] && dpkg-query -S "$path" >/dev/null 2>&1 && continue
           echo "$path"
       done <<<"$files")
[ -z "$left" ] || fail "left behind after apt-get remove --purge: $left"
echo "installed from $(basename "$deb"), started from $entry, removed without a trace"
