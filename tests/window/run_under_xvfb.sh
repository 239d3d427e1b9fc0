#!/bin/sh
# Runs a command on a fresh virtual X server of its own (1024 x 768, 24 bits,
# or TORVELIN_XVFB_SIZE, e.g. 1920x1080).
# The server picks a free display number itself (-displayfd), so window tests
# started at the same moment never share one. Backing store is off, as on a
# desktop without a compositor: a window that was covered gets its pixels back
# only by repainting them itself.
# Exit code 77 (a skipped test) where no virtual X server is installed.
command -v Xvfb >/dev/null 2>&1 || { echo "SKIP: Xvfb is not installed"; exit 77; }
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${TORVELIN_XVFB_SIZE:-1024x768}x24" -bs -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$dir"' EXIT
. "$(dirname "$0")/wait_for_server.sh"
wait_for_server $server "$dir/log" "the virtual X server did not start" grep -qs '^[0-9][0-9]*$' "$dir/display"
DISPLAY=:$(cat "$dir/display")
export DISPLAY
"$@"
