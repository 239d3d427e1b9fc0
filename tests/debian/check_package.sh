#!/usr/bin/env bash
# Builds the Debian package into a scratch folder and checks it without
# installing it: its files, its dependencies, lintian, the desktop entry and
# AppStream validators, and the unpacked demo family, on which the program
# must show the README's language screen.
#   tests/debian/check_package.sh BUILD_DIR
# Exit code 77 (a skipped test) where the Debian packaging tools are missing.
set -euo pipefail
export LC_ALL=C
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
for tool in dpkg-buildpackage dh lintian appstreamcli desktop-file-validate; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
fail() { echo "FAIL: $*"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

JOBS=${JOBS:-4} "$src/packaging/build-deb.sh" "$scratch/out" >"$scratch/build.log" 2>&1 ||
    { cat "$scratch/build.log"; fail "the package does not build"; }
# Its name carries CMake's project version: debian/changelog is in step.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$scratch/out/torvelin_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"); built: $(ls "$scratch/out")"

expected="usr/bin/torvelin
usr/share/applications/torvelin.desktop
usr/share/doc/torvelin/changelog.gz
usr/share/doc/torvelin/FONT-LICENSE.gz
usr/share/doc/torvelin/copyright
usr/share/icons/hicolor/scalable/apps/torvelin.svg
usr/share/man/man1/torvelin.1.gz
usr/share/metainfo/org.example.torvelin.metainfo.xml
usr/share/torvelin/demo/torvelin.vs1
usr/share/torvelin/demo/torvelin.vs2
usr/share/torvelin/demo/torvelin.vs3
usr/share/torvelin/demo/torvelin.vs4
usr/share/torvelin/demo/torvelin.vs5
usr/share/torvelin/demo/torvelin.vs6
usr/share/torvelin/demo/torvelin.vs7"
actual=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort)
diff <(sort <<<"$expected") <(echo "$actual") || fail "the package's files differ from the expected ones (< expected, > packaged)"

# lintian leaves a cache file in its TMPDIR: it gets the scratch folder.
mkdir "$scratch/lintian"
TMPDIR=$scratch/lintian lintian --fail-on error,warning "$deb" 2>&1 | grep -v 'running with root privileges' ||
    [ "${PIPESTATUS[0]}" = 0 ] || fail "lintian reports errors or warnings"

root=$scratch/root
dpkg-deb -x "$deb" "$root"

# Every shared library the program needs belongs to a package that apt must
# install with it.
depends=$(dpkg-deb -f "$deb" Depends)
depended=$(tr ',|' '\n\n' <<<"$depends" | awk '{print $1}')
for library in $(objdump -p "$root/usr/bin/torvelin" | awk '$1 == "NEEDED" {print $2}'); do
    owners=$(dpkg-query -S "*/$library" 2>/dev/null | sed 's/: .*//; s/, /\n/g' | sed 's/:.*//' | sort -u)
    [ -n "$owners" ] || fail "no installed package holds $library"
    comm -12 <(echo "$owners") <(echo "$depended" | sort -u) | grep -q . ||
        fail "$library, of $(echo $owners), is not in Depends: $depends"
done

entry=$root/usr/share/applications/torvelin.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the desktop entry"
grep -qx 'Exec=torvelin' "$entry" || fail "the desktop entry does not start torvelin"
grep -qx 'Path=/usr/share/torvelin/demo' "$entry" || fail "the desktop entry does not open the demo family"
grep -qx 'Icon=torvelin' "$entry" || fail "the desktop entry names no torvelin icon"
xmllint --noout "$root/usr/share/icons/hicolor/scalable/apps/torvelin.svg" || fail "the icon is not well-formed"

metainfo=$root/usr/share/metainfo/org.example.torvelin.metainfo.xml
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metadata"
release_date=$(sed -n 's/^set(TORVELIN_RELEASE_DATE \(.*\))$/\1/p' "$src/CMakeLists.txt")
grep -q "<release version=\"$version\" date=\"$release_date\"" "$metainfo" ||
    fail "the metadata's release is not $version of $release_date"
grep -q '<launchable type="desktop-id">torvelin.desktop</launchable>' "$metainfo" ||
    fail "the metadata does not launch the desktop entry"
# The screenshots are the README's: their addresses end in docs/screens/ files.
shots=$(sed -n 's|.*<image>.*/\(docs/screens/[^<]*\)</image>.*|\1|p' "$metainfo")
[ -n "$shots" ] || fail "the metadata has no screenshot in docs/screens"
for shot in $shots; do [ -f "$src/$shot" ] || fail "the metadata's screenshot $shot does not exist"; done

zcat "$root/usr/share/man/man1/torvelin.1.gz" | head -1 | grep -q "\"torvelin $version\"" ||
    fail "the manual page is not that of version $version"

demo=$root/usr/share/torvelin/demo
for n in 1 2 3 4 5 6 7; do
    cmp "$demo/torvelin.vs$n" "$src/data/demo/torvelin.vs$n" || fail "the packaged torvelin.vs$n is not the demo file"
done
"$build/torvelin-snapshot" "$demo" "$scratch/language.png" || fail "the program does not run on the packaged demo family"
cmp "$scratch/language.png" "$src/docs/screens/language-nl.png" ||
    fail "on the packaged demo family the first screen is not the README's language screen"
echo "package $(basename "$deb") checked"
