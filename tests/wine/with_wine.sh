#!/bin/sh
# Runs a command (the Windows tests) with one wine prefix in a scratch folder
# and one persistent wine server for the whole run: a fresh prefix takes
# seconds to set up, and each program then starts in a few milliseconds
# instead of seconds. The prefix and the server are gone afterwards, also
# when the command fails. TMPDIR is honoured. Wine is kept from fetching
# Mono and Gecko (mscoree, mshtml) and from writing desktop menus and file
# types into the home folder (winemenubuilder).
command -v wine >/dev/null 2>&1 || { echo "with_wine.sh: wine is not installed" >&2; exit 1; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/torvelin-wine.XXXXXX") || exit 1
WINEPREFIX=$scratch/prefix
WINEDEBUG=-all
WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
# The server starts in the prefix's folder, and keeps its socket in a
# folder wine-XXXXXX under TMPDIR and /tmp, in a subfolder named after the
# prefix's device and inode; it leaves those folders behind.
server=
removeServerFolders() {
    [ -n "$server" ] || return 0
    for folder in "${TMPDIR:-/tmp}"/wine-* /tmp/wine-*; do
        if [ -d "$folder/$server" ]; then rm -rf "$folder"; fi
    done
}
trap 'wineserver -k 2>/dev/null; wineserver -w 2>/dev/null; removeServerFolders; rm -rf "$scratch"' EXIT
trap 'exit 130' INT TERM
mkdir "$WINEPREFIX" || exit 1
server=$(stat -c '%d %i' "$WINEPREFIX" | { read -r device inode; printf 'server-%x-%x' "$device" "$inode"; })
wineserver -p
# The prefix is made before any test, so that no test's output holds wine's
# messages about making it.
wineboot --init >"$scratch/wineboot.log" 2>&1 || { cat "$scratch/wineboot.log"; exit 1; }
"$@"
