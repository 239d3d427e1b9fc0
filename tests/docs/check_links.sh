#!/usr/bin/env bash
# Checks that every relative link and image in the README and docs/ names a
# file of the tree, and that a link's #anchor names a heading of its target
# (as GitHub spells a heading's anchor). Addresses with a scheme are not
# followed. Prints each broken link as FILE: TARGET and fails if there is any.
set -euo pipefail
export LC_ALL=C.UTF-8
root=${1:-$(dirname "$0")/../..}
cd "$root"

# The anchors of a Markdown file's headings, one a line.
anchors() {
    grep -E '^#{1,6} ' "$1" | sed -E 's/^#+ +//' | tr '[:upper:]' '[:lower:]' \
        | sed -E 's/[^[:alnum:] _-]//g; s/ /-/g'
}

broken=0
for page in README.md docs/*.md data/demo/README.md; do
    dir=$(dirname "$page")
    # Markdown links and images ](target) and HTML src="target", outside
    # code blocks and code spans.
    text=$(awk '/^```/ { code = !code; next } !code' "$page" | sed -E 's/`[^`]*`//g')
    targets=$( { grep -oE '\]\([^) ]+\)' <<<"$text" | sed -E 's/^\]\(//; s/\)$//'
                 grep -oE 'src="[^"]+"' <<<"$text" | sed -E 's/^src="//; s/"$//'; } || true)
    for target in $targets; do
        case $target in *://*|mailto:*) continue ;; esac
        file=${target%%#*}
        anchor=
        [[ $target == *#* ]] && anchor=${target#*#}
        if [ -z "$file" ]; then path=$page; else path=$dir/$file; fi
        if [ ! -e "$path" ]; then
            echo "$page: $target: no such file" >&2; broken=1; continue
        fi
        if [ -n "$anchor" ] && ! anchors "$path" | grep -qxF "$anchor"; then
            echo "$page: $target: no such heading" >&2; broken=1
        fi
    done
done
exit $broken
