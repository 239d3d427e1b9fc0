# Sourced by the run_under_* scripts. wait_for_server PID LOG WHAT COMMAND...
# runs COMMAND every 0.05 s until it succeeds; when it has not after 10 s,
# or the server process PID has ended, prints "FAIL: WHAT" and the server's
# LOG and exits with 1.
wait_for_server() {
    server_pid=$1 server_log=$2 what=$3
    shift 3
    tries=0
    until "$@"; do
        tries=$((tries + 1))
        if [ $tries -gt 200 ] || ! kill -0 "$server_pid" 2>/dev/null; then
            echo "FAIL: $what"
            cat "$server_log"
            exit 1
        fi
        sleep 0.05
    done
}
