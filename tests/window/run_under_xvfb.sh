#!/bin/sh
# Runs a command on a fresh virtual X server of its own (1024 x 768, 24 bits).
# Backing store is off, as on a desktop without a compositor: a window that
# was covered gets its pixels back only by repainting them itself.
# Exit code 77 (a skipped test) where no virtual X server is installed.
command -v xvfb-run >/dev/null 2>&1 || { echo "SKIP: xvfb-run is not installed"; exit 77; }
exec xvfb-run -a -s "-screen 0 1024x768x24 -bs" "$@"
