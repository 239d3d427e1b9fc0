#!/usr/bin/env bash
# Start to first frame on Wayland: torvelin against the minimal SDL2 program,
# both on SDL's Wayland driver with the GL-backed window surface (the minimal
# program is told so through the hint's environment variable), under a
# headless sway of their own. They run in pairs, minimal first; a run ends
# once the pixel (70, 80) of the window shows the palette's yellow, polled
# through grim. Prints the medians of both and the median of the per-pair
# ratios beside its goal.
#
#   wayland-start.sh PROGRAM MINIMAL_PROGRAM DEMO_DIR PAIRS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" != --under-sway ]; then
    status=0
    "$here/../tests/window/run_under_sway.sh" "$0" --under-sway "$@" || status=$?
    [ $status -eq 77 ] && echo "(start to first frame on Wayland not measured)" && exit 0
    exit $status
fi
program=$2 minimal=$3 demo=$4 pairs=$5

# Microseconds from the start of the command to its first frame.
first_frame_us() {
    local start pid geometry x y
    start=$(date +%s%N)
    "$@" & pid=$!
    until geometry=$(swaymsg -t get_tree -r | jq -r ".. | objects | select(.pid? == $pid and .visible) |
                     \"\(.rect.x + 70) \(.rect.y + 80)\"") && [ -n "$geometry" ]; do
        kill -0 $pid 2>/dev/null || { echo "$1 ended before it showed a window" >&2; exit 1; }
    done
    read -r x y <<<"$geometry"
    until [ "$(grim -t ppm -g "$x,$y 1x1" - | tail -c 3 | od -An -tx1 | tr -d ' \n')" = fcfc54 ]; do
        kill -0 $pid 2>/dev/null || { echo "$1 ended before its first frame" >&2; exit 1; }
    done
    echo $((($(date +%s%N) - start) / 1000))
    kill $pid
    wait $pid 2>/dev/null || true
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

cd "$demo"
minimal_us=() program_us=() ratios=()
for _ in $(seq "$pairs"); do
    m=$(SDL_FRAMEBUFFER_ACCELERATION=1 first_frame_us "$minimal")
    p=$(first_frame_us "$program")
    minimal_us+=("$m") program_us+=("$p")
    ratios+=("$(awk "BEGIN { printf \"%.4f\", $p / $m }")")
done
ms() { printf '%s\n' "$@" | median | awk '{ printf "%.1f ms", $1 / 1000 }'; }
row() { printf '%-64s %14s\n' "$1" "$2"; }
row "Wayland: start to first frame, minimal SDL2 program (median of $pairs)" "$(ms "${minimal_us[@]}")"
row "Wayland: start to first frame, torvelin (median of $pairs)" "$(ms "${program_us[@]}")"
row "Wayland: torvelin / minimal, median of $pairs paired runs (goal <= 1.1)" \
    "$(printf '%s\n' "${ratios[@]}" | median | awk '{ printf "%.3f", $1 }')"
