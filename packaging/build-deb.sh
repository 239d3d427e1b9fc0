#!/usr/bin/env bash
# Builds the Debian package with dpkg-buildpackage in a scratch copy of the
# source tree (the files git tracks or would track), so that neither the tree
# nor its parent folder gets the build's by-products, and puts
# torvelin_<version>_<arch>.deb and its debug symbols into OUT_DIR.
#   packaging/build-deb.sh OUT_DIR
# JOBS sets the build's parallelism (default: all processors). Tests are not
# run inside the package build (debian/rules).
set -euo pipefail
out=$(mkdir -p "$1" && cd "$1" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/torvelin"
git -C "$src" ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$src/$file" ] && printf '%s\0' "$file"; done |
    tar -C "$src" --null -T - -cf - | tar -C "$work/torvelin" -xf -

(cd "$work/torvelin" && DEB_BUILD_OPTIONS="parallel=${JOBS:-$(nproc)}" dpkg-buildpackage -us -uc -b)
cp "$work"/torvelin_*.deb "$work"/torvelin-dbgsym_*.deb "$out"/
