#!/usr/bin/env bash
# Builds the Debian package into a scratch folder and checks it without
# installing it: its files, its dependencies, lintian, the desktop entry and
# AppStream validators, the kiosk session's unit and PAM service, the unpacked demo family, on which the program
# must show the README's language screen, and the data keeper's unpacked
# tools on it, on a faulty family and on the packaged monthly records.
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

expected="etc/pam.d/torvelin-kiosk
lib/systemd/system/torvelin-kiosk@.service
usr/bin/torvelin
usr/bin/torvelin-build
usr/bin/torvelin-check
usr/share/applications/torvelin.desktop
usr/share/doc/torvelin/changelog.gz
usr/share/doc/torvelin/FONT-LICENSE.gz
usr/share/doc/torvelin/copyright
usr/share/doc/torvelin/README.md
usr/share/doc/torvelin/docs/data-files.md
usr/share/doc/torvelin/docs/data-tools.md
usr/share/doc/torvelin/docs/exhibit.md
usr/share/doc/torvelin/docs/screens/1-listing-en.png
usr/share/doc/torvelin/docs/screens/2-programme-en.png
usr/share/doc/torvelin/docs/screens/3-deciduous-heights-en.png
usr/share/doc/torvelin/docs/screens/4-pine-heights-en.png
usr/share/doc/torvelin/docs/screens/5-precipitation-drain-en.png
usr/share/doc/torvelin/docs/screens/6-useful-precipitation-en.png
usr/share/doc/torvelin/docs/screens/7-precipitation-evaporation-de.png
usr/share/doc/torvelin/docs/screens/7-precipitation-evaporation-en.png
usr/share/doc/torvelin/docs/screens/8-cumulative-en.png
usr/share/doc/torvelin/docs/screens/fullscreen-1366x768.png
usr/share/doc/torvelin/docs/screens/language-en.png
usr/share/doc/torvelin/docs/screens/language-nl.png
usr/share/doc/torvelin/docs/screens/menu-en.png
usr/share/icons/hicolor/scalable/apps/torvelin.svg
usr/share/man/man1/torvelin-build.1.gz
usr/share/man/man1/torvelin-check.1.gz
usr/share/man/man1/torvelin.1.gz
usr/share/metainfo/org.example.torvelin.metainfo.xml
usr/share/torvelin/demo/monthly.csv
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

# Every shared library the program and the tools need belongs to a package
# that apt must install with them.
depends=$(dpkg-deb -f "$deb" Depends)
depended=$(tr ',|' '\n\n' <<<"$depends" | awk '{print $1}')
for library in $(objdump -p "$root"/usr/bin/torvelin* | awk '$1 == "NEEDED" {print $2}' | sort -u); do
    owners=$(dpkg-query -S "*/$library" 2>/dev/null | sed 's/: .*//; s/, /\n/g' | sed 's/:.*//' | sort -u)
    [ -n "$owners" ] || fail "no installed package holds $library"
    comm -12 <(echo "$owners") <(echo "$depended" | sort -u) | grep -q . ||
        fail "$library, of $(echo $owners), is not in Depends: $depends"
done

# The kiosk session: the package suggests the compositor; the template unit
# is valid for a user, runs cage with the program in kiosk mode as that
# user, starts it again whenever it ends unasked (cage hides the program's
# exit status), ends cage with the one signal it ends on quietly, and logs
# in through the packaged PAM service, which opens logind sessions and lets
# nobody authenticate.
suggests=$(dpkg-deb -f "$deb" Suggests)
for package in cage xwayland; do
    tr ',|' '\n\n' <<<"$suggests" | awk '{print $1}' | grep -qx "$package" ||
        fail "the package does not suggest $package: Suggests: $suggests"
done
unit=$root/lib/systemd/system/torvelin-kiosk@.service
mkdir "$scratch/units"
cp "$unit" "$scratch/units/torvelin-kiosk@visitor.service"
systemd-analyze verify --man=no "$scratch/units/torvelin-kiosk@visitor.service" ||
    fail "systemd-analyze rejects torvelin-kiosk@visitor.service"
setting() { sed -n "s/^$1=//p" "$unit"; }
[ "$(setting ExecStart)" = "/usr/bin/cage -d -- /usr/bin/torvelin --kiosk" ] ||
    fail "the kiosk unit does not run cage with torvelin --kiosk: ExecStart=$(setting ExecStart)"
[ "$(setting User)" = "%i" ] || fail "the kiosk unit does not run as the instance's user: User=$(setting User)"
[ "$(setting Restart)" = "always" ] || fail "the kiosk unit does not restart after a failure: Restart=$(setting Restart)"
[ "$(setting KillSignal)" = "SIGHUP" ] || fail "the kiosk unit stops cage with $(setting KillSignal), on which it aborts"
pam=$root/etc/pam.d/$(setting PAMName)
[ -f "$pam" ] || fail "the kiosk unit's PAM service $(setting PAMName) is not in the package"
grep -Eq '^session +required +pam_systemd\.so' "$pam" || fail "the kiosk PAM service opens no logind session"
[ "$(awk '$1 == "auth" {print $2, $3}' "$pam")" = "required pam_deny.so" ] ||
    fail "the kiosk PAM service lets users authenticate: $(grep '^auth' "$pam")"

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

# The program's page names the guide the package installs.
guide=$(zcat "$root/usr/share/man/man1/torvelin.1.gz" | MANWIDTH=200 man -l - 2>/dev/null |
        grep -o '/usr/share/doc/torvelin/[^ ]*[^ .]' | head -1)
[ -n "$guide" ] && [ -f "$root$guide" ] || fail "torvelin(1) names no guide the package holds ('$guide')"
for page in torvelin torvelin-check torvelin-build; do
    zcat "$root/usr/share/man/man1/$page.1.gz" | head -1 | grep -q "\"torvelin $version\"" ||
        fail "the manual page $page(1) is not that of version $version"
done
# The tools' pages give the header line that the demo's records begin with.
for page in torvelin-check torvelin-build; do
    text=$(zcat "$root/usr/share/man/man1/$page.1.gz" | MANWIDTH=200 man -l - 2>/dev/null)
    for section in SYNOPSIS "MONTHLY RECORDS" "EXIT STATUS" EXAMPLES; do
        grep -q "^$section" <<<"$text" || fail "$page(1) has no section $section"
    done
    header=$(tr -d ' \n' <<<"$(sed -n '/^MONTHLY RECORDS/,/one line in the file/p' <<<"$text" | sed -n '/^ *year,/,/height4/p')")
    [ "$header" = "$(head -1 "$src/data/demo/monthly.csv")" ] ||
        fail "$page(1) gives the header line '$header', not that of the demo's monthly.csv"
done

demo=$root/usr/share/torvelin/demo
for n in 1 2 3 4 5 6 7; do
    cmp "$demo/torvelin.vs$n" "$src/data/demo/torvelin.vs$n" || fail "the packaged torvelin.vs$n is not the demo file"
done
"$build/torvelin-snapshot" "$demo" "$scratch/language.png" || fail "the program does not run on the packaged demo family"
cmp "$scratch/language.png" "$src/docs/screens/language-nl.png" ||
    fail "on the packaged demo family the first screen is not the README's language screen"
cmp "$demo/monthly.csv" "$src/data/demo/monthly.csv" || fail "the packaged monthly.csv is not the demo's"

# The unpacked tools: the demo family is clean; a faulty copy gets its named
# finding; the packaged monthly records build the packaged family.
"$root/usr/bin/torvelin-check" "$demo" >"$scratch/check.log" 2>&1 || { cat "$scratch/check.log"; fail "torvelin-check rejects the packaged demo family"; }
grep -qx "torvelin-check: $demo: 7 of 7 files, 0 errors, 0 warnings" "$scratch/check.log" ||
    { cat "$scratch/check.log"; fail "torvelin-check does not find the demo family clean"; }
mkdir "$scratch/faulty"
cp "$demo"/torvelin.vs[1-7] "$scratch/faulty"
head -c 1403 "$demo/torvelin.vs4" >"$scratch/faulty/torvelin.vs4"
status=0
"$root/usr/bin/torvelin-check" "$scratch/faulty" >"$scratch/faulty.log" 2>&1 || status=$?
[ "$status" = 2 ] || { cat "$scratch/faulty.log"; fail "torvelin-check ends with $status on a faulty family, not 2"; }
grep -qx 'torvelin.vs4:-:-: error: 23 records, the listing needs 24 and the charts 58 (the listing and the charts end with run-time error 100)' \
    "$scratch/faulty.log" || { cat "$scratch/faulty.log"; fail "torvelin-check does not name the short torvelin.vs4"; }
"$root/usr/bin/torvelin-build" "$demo/monthly.csv" "$scratch/built" >"$scratch/build-tool.log" 2>&1 ||
    { cat "$scratch/build-tool.log"; fail "torvelin-build does not build the packaged monthly records"; }
for n in 1 2 3 4 5 6 7; do
    cmp "$scratch/built/torvelin.vs$n" "$demo/torvelin.vs$n" || fail "torvelin-build's torvelin.vs$n is not the packaged one"
done
echo "package $(basename "$deb") checked"
