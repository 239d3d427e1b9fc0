#!/bin/sh
# Runs a command under a headless sway of its own (one 1024 x 768 output,
# software rendering, no XWayland), with SDL told to use its Wayland driver.
# sway refuses to run as root, so it runs as nobody, with a runtime folder
# of its own; its config and that folder lie in a scratch folder that is
# removed at the end. Windows float at their own size without borders, so a
# window's rect in sway's tree is its client area.
# A wtype keyboard lives from before the command starts to its end: SDL
# 2.26 crashes when it gets the keyboard focus before any keymap was sent,
# which happens to a program started just after another wtype has ended.
# Exit code 77 (a skipped test) where sway or its helper tools are missing.
. "$(dirname "$0")/wait_for_server.sh"
for tool in sway swaymsg wtype grim jq setpriv; do
    command -v $tool >/dev/null 2>&1 || { echo "SKIP: $tool is not installed (make deps installs it)"; exit 77; }
done
. "$(dirname "$0")/nobody_scratch.sh"
cat >"$dir/config" <<CONFIG
xwayland disable
output HEADLESS-1 resolution 1024x768
default_border none
default_floating_border none
for_window [shell="xdg_shell"] floating enable
CONFIG
chmod 644 "$dir/config"
$as_nobody env -i PATH="$PATH" XDG_RUNTIME_DIR="$dir/runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman sway -c "$dir/config" >"$dir/log" 2>&1 &
server=$!
sockets_made() { [ -S "$dir/runtime/wayland-1" ] && ls "$dir"/runtime/sway-ipc.*.sock >/dev/null 2>&1; }
wait_for_server $server "$dir/log" "sway did not start" sockets_made
XDG_RUNTIME_DIR=$dir/runtime
WAYLAND_DISPLAY=wayland-1
SWAYSOCK=$(ls "$dir"/runtime/sway-ipc.*.sock)
SDL_VIDEODRIVER=wayland
# Mesa's shader cache, written by the software GL behind SDL's window
# surface, goes with the scratch folder.
XDG_CACHE_HOME=$dir/cache
export XDG_RUNTIME_DIR WAYLAND_DISPLAY SWAYSOCK SDL_VIDEODRIVER XDG_CACHE_HOME
unset DISPLAY
wtype -s 86400000 -k F24 &
keyboard=$!
helpers=$keyboard
has_keyboard() { swaymsg -t get_inputs -r | jq -e 'any(.[]; .type == "keyboard")' >/dev/null; }
wait_for_server $keyboard "$dir/log" "the wtype keyboard did not appear" has_keyboard
"$@"
