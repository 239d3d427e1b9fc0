# Sourced by the run_under_* scripts whose compositor refuses to run as root
# and so runs as nobody. Makes the scratch folder $dir with the runtime
# folder $dir/runtime, which only nobody may use, and removes it at the end,
# after ending the processes listed in $helpers and the compositor $server
# (with $server_signal, TERM unless set), and then the files the compositor
# leaves outside it ($server_leftovers). $as_nobody runs a command as
# nobody; it names setpriv by its path, for callers that run it without a
# search of PATH.
dir=$(mktemp -d)
server=
helpers=
server_leftovers=
cleanup() {
    for helper in $helpers; do kill $helper 2>/dev/null && wait $helper 2>/dev/null; done
    [ -n "$server" ] && kill -"${server_signal:-TERM}" $server 2>/dev/null && wait $server 2>/dev/null
    [ -n "$server_leftovers" ] && rm -f $server_leftovers
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
chmod 711 "$dir"
mkdir "$dir/runtime"
chown nobody:nogroup "$dir/runtime"
chmod 700 "$dir/runtime"
as_nobody="$(command -v setpriv) --reuid=nobody --regid=nogroup --clear-groups"
if ! $as_nobody test -x "$dir/runtime"; then
    echo "FAIL: the user nobody cannot reach the scratch folder $dir (set TMPDIR to a folder it can reach)"
    exit 1
fi
