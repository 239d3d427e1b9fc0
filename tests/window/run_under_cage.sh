#!/bin/sh
# Runs a command beside a headless cage of its own (the kiosk compositor;
# one output, software rendering), as the kiosk service would run cage: as
# an unprivileged user (nobody; cage refuses to run as root), with -d, so
# that clients draw no decorations of their own. Its runtime folder lies in
# a scratch folder that is removed at the end.
# The output is turned upside down (-r -r), which leaves it 1280 x 720 and
# grim's picture upright, so that cage composes every frame itself: a window
# buffer of the output's size is otherwise handed to the headless output as
# it is (direct scan-out), and the screenshot then repeats the last frame
# cage composed (the first, smaller one) instead of what the window shows.
# cage's own client only reports the X display of cage's Xwayland and
# waits for cage to end (cage leaves its client running); the command gets WAYLAND_DISPLAY and DISPLAY of the compositor,
# CAGE_PID to end it, and AS_CAGE_USER, the command prefix that runs a
# program as cage's user (Xwayland admits only its own user's clients).
# Exit code 77 (a skipped test) where cage or its helper tools are missing.
. "$(dirname "$0")/wait_for_server.sh"
for tool in cage Xwayland grim setpriv; do
    command -v $tool >/dev/null 2>&1 || { echo "SKIP: $tool is not installed (make deps installs it)"; exit 77; }
done
. "$(dirname "$0")/nobody_scratch.sh"
# Debian's cage aborts on SIGTERM; it ends quietly on SIGHUP.
server_signal=HUP
AS_CAGE_USER=$as_nobody
$AS_CAGE_USER env -i PATH="$PATH" XDG_RUNTIME_DIR="$dir/runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman cage -d -r -r -- sh -c 'echo "$DISPLAY" >"$XDG_RUNTIME_DIR/display.new" &&
        mv "$XDG_RUNTIME_DIR/display.new" "$XDG_RUNTIME_DIR/display" && exec tail -f /dev/null --pid=$PPID' \
    >"$dir/log" 2>&1 &
server=$!
display_reported() { [ -s "$dir/runtime/display" ] && ls "$dir"/runtime/wayland-* >/dev/null 2>&1; }
wait_for_server $server "$dir/log" "cage did not start" display_reported
XDG_RUNTIME_DIR=$dir/runtime
WAYLAND_DISPLAY=$(basename "$(ls "$dir"/runtime/wayland-* | grep -v '\.lock$' | head -1)")
DISPLAY=$(cat "$dir/runtime/display")
# cage's Xwayland, which ends with cage, leaves its display's lock and socket.
server_leftovers="/tmp/.X${DISPLAY#:}-lock /tmp/.X11-unix/X${DISPLAY#:}"
# The setpriv process became cage itself.
CAGE_PID=$server
# Mesa's shader cache, written by the software GL behind SDL's window
# surface, goes with the scratch folder.
XDG_CACHE_HOME=$dir/runtime/cache
export XDG_RUNTIME_DIR WAYLAND_DISPLAY DISPLAY CAGE_PID AS_CAGE_USER XDG_CACHE_HOME
"$@"
