#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks what a desktop user
# gets: the program (with no font library among its run-time libraries) and
# the licence of its glyphs, the demo family, a valid desktop entry that starts the
# program in the installed demo folder, and a readable manual page; the data
# keeper's two tools with theirs, and the demo's monthly records; the README
# with the pages and pictures it links to. The manual pages name the folders
# of this installation's prefix, not those of another. Started where no
# family is, the installed program names the file, the folder and the
# installed demo family.
set -euo pipefail
build=$1
prefix=/opt/torvelin-test
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT

DESTDIR=$dest cmake --install "$build" --prefix "$prefix" >/dev/null
root=$dest$prefix

test -x "$root/bin/torvelin"
# The glyphs are compiled in: the program needs no font library at run time.
libraries=$(ldd "$root/bin/torvelin")
grep -q libSDL2 <<<"$libraries"
if grep -Eiq 'freetype|fontconfig' <<<"$libraries"; then
    echo "torvelin links a font library:" >&2
    grep -Ei 'freetype|fontconfig' <<<"$libraries" >&2
    exit 1
fi
grep -q "SIL Open Font License" "$root/share/doc/torvelin/FONT-LICENSE"
for n in 1 2 3 4 5 6 7; do
    cmp "$root/share/torvelin/demo/torvelin.vs$n" "$(dirname "$0")/../../data/demo/torvelin.vs$n"
done
desktop=$root/share/applications/torvelin.desktop
desktop-file-validate "$desktop"
grep -qx "Path=$prefix/share/torvelin/demo" "$desktop"
grep -qx "Exec=torvelin" "$desktop"
page=$(MANWIDTH=80 man -l "$root/share/man/man1/torvelin.1" 2>&1)
grep -q "Wendelrum data presentation" <<<"$page"
grep -q "EXIT STATUS" <<<"$page"
cmp "$root/share/torvelin/demo/monthly.csv" "$(dirname "$0")/../../data/demo/monthly.csv"
for tool in torvelin-check torvelin-build; do
    test -x "$root/bin/$tool"
    page=$(MANWIDTH=80 man -l "$root/share/man/man1/$tool.1" 2>&1)
    grep -q "^MONTHLY RECORDS" <<<"$page"
    grep -q "EXIT STATUS" <<<"$page"
done
for page in torvelin torvelin-check torvelin-build; do
    text=$(MANWIDTH=200 man -l "$root/share/man/man1/$page.1" 2>&1)
    if grep -q '/usr/share/torvelin\|@[A-Z_]*@' <<<"$text"; then
        echo "$page(1) names a folder of another prefix or an unfilled placeholder:" >&2
        grep '/usr/share/torvelin\|@[A-Z_]*@' <<<"$text" >&2
        exit 1
    fi
done
grep -q "$prefix/share/torvelin/demo/monthly.csv" <<<"$(MANWIDTH=200 man -l "$root/share/man/man1/torvelin-build.1")"
grep -q "$prefix/share/doc/torvelin/README.md" <<<"$(MANWIDTH=200 man -l "$root/share/man/man1/torvelin.1")"
# The installed README's links to the data pages and its pictures work there.
docs=$root/share/doc/torvelin
cmp "$docs/README.md" "$(dirname "$0")/../../README.md"
for page in data-files data-tools exhibit; do test -f "$docs/docs/$page.md"; done
pictures=$(grep -o '(docs/screens/[^)]*)' "$docs/README.md" | tr -d '()')
[ -n "$pictures" ]
for picture in $pictures; do test -f "$docs/$picture"; done
# A folder's control bytes reach the terminal escaped.
nowhere=$dest/$'no\033[31mfamily'
mkdir "$nowhere"
status=0
(cd "$nowhere" && env -u DISPLAY -u WAYLAND_DISPLAY "$root/bin/torvelin") 2>"$dest/stderr" || status=$?
[ "$status" = 2 ] || { echo "started where no family is, torvelin ended with $status, not 2" >&2; exit 1; }
hint="torvelin: TORVELIN.VS3 (in any letter case) is not in $(realpath "$dest")/no\\x1B[31mfamily: run torvelin in a folder that holds a family; the demo family is in $(realpath "$root/share/torvelin/demo")"
grep -qxF "$hint" "$dest/stderr" || { echo "started where no family is, standard error lacks '$hint':" >&2; cat -v "$dest/stderr" >&2; exit 1; }
grep -q '^Runtime error 2 at \$' "$dest/stderr"
echo "install layout checked in $root"
