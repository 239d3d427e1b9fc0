#!/usr/bin/env bash
# Writes the README's screenshots into docs/screens from the demo family:
# every screen in English, the language screen in Dutch and a chart in German.
#   tools/screenshots.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
snapshot="$1/torvelin-snapshot"
out=docs/screens
mkdir -p "$out"
shot() { local name=$1; shift; "$snapshot" data/demo "$out/$name.png" "$@"; }

english=(Right Enter)
down() { local n=$1; for ((i = 1; i < n; i++)); do printf 'Down '; done; }
right() { local n=$1; for ((i = 0; i < n; i++)); do printf 'Right '; done; }

shot language-nl
shot language-en Right
shot menu-en "${english[@]}"
shot 1-listing-en "${english[@]}" Enter Right Right Right Right Right Right Right Enter
shot 2-programme-en "${english[@]}" $(down 2) Enter
shot 3-deciduous-heights-en "${english[@]}" $(down 3) Enter
shot 4-pine-heights-en "${english[@]}" $(down 4) Enter
shot 5-precipitation-drain-en "${english[@]}" $(down 5) Enter
shot 6-useful-precipitation-en "${english[@]}" $(down 6) Enter $(right 8) Enter
shot 7-precipitation-evaporation-en "${english[@]}" $(down 7) Enter $(right 8) Enter
shot 8-cumulative-en "${english[@]}" $(down 8) Enter
shot 7-precipitation-evaporation-de Right Right Enter $(down 7) Enter $(right 9) Enter
echo "screenshots written to $out"
