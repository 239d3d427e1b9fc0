#!/bin/sh
# The Windows zip as a keeper unpacks it, into a folder whose path holds a
# space: it holds what README.txt names, and its own torvelin-check.exe and
# torvelin-build.exe, under wine, find the demo family clean and build it
# again byte for byte from monthly.csv. TMPDIR is honoured.
#   tests/wine/check_zip.sh dist/torvelin-windows.zip tests/wine/wine_exec.sh
set -eu
zip=$1
wine_exec=$2
fail() { echo "FAIL: $*"; exit 1; }
[ -f "$zip" ] || fail "no $zip: run make windows"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/torvelin-zip.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

expected="torvelin/
torvelin/FONT-LICENSE.txt
torvelin/README.txt
torvelin/monthly.csv
torvelin/torvelin-build.exe
torvelin/torvelin-check.exe
torvelin/torvelin.exe
torvelin/torvelin.vs1
torvelin/torvelin.vs2
torvelin/torvelin.vs3
torvelin/torvelin.vs4
torvelin/torvelin.vs5
torvelin/torvelin.vs6
torvelin/torvelin.vs7"
actual=$(cmake -E tar tf "$zip" | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "the zip holds
$actual
instead of
$expected"

mkdir "$scratch/Station Data"
(cd "$scratch/Station Data" && cmake -E tar xf "$zip")
folder="$scratch/Station Data/torvelin"
# Wine reaches this machine's files through the drive Z:.
windows() { printf 'Z:%s' "$1" | tr / '\\'; }
checked=$("$wine_exec" "$folder/torvelin-check.exe" "$(windows "$folder")" 2>&1) ||
    fail "torvelin-check.exe rejects the zip's demo family: $checked"
case $checked in
    *": 7 of 7 files, 0 errors, 0 warnings"*) ;;
    *) fail "torvelin-check.exe says: $checked" ;;
esac
built=$("$wine_exec" "$folder/torvelin-build.exe" "$(windows "$folder/monthly.csv")" "$(windows "$scratch/Station Data/family")" 2>&1) ||
    fail "torvelin-build.exe does not build the zip's monthly.csv: $built"
for n in 1 2 3 4 5 6 7; do
    cmp "$scratch/Station Data/family/torvelin.vs$n" "$folder/torvelin.vs$n" ||
        fail "torvelin-build.exe's torvelin.vs$n is not the zip's"
done
echo "the zip holds the program and both tools, which check and rebuild its demo family"
