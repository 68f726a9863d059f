# Shared by the session scripts, sourced inside the session: starting
# background services and waiting for them on the session bus.

work="$HUELARK_SESSION_WORK"
logs="$work/logs"
mkdir -p "$logs"
pids=()
# Each service is asked to end and waited for; what outlives this script
# ends with the session's PID namespace (enter-session.sh).
trap 'kill "${pids[@]}" 2>/dev/null || true; wait' EXIT

# Starts a service in the background, its output in logs/NAME.log.
start() {
    local name="$1"
    shift
    "$@" > "$logs/$name.log" 2>&1 &
    pids+=($!)
    last_pid=$!
    last_name=$name
}

# The waits below are for the service started last: they give up at once when
# it has ended, and otherwise wait as long as a loaded machine may need (three
# minutes), since a desktop drawn in software starts slowly beside a busy suite.
still_running() {
    kill -0 "$last_pid" 2>/dev/null || report "$last_name ended before it was ready"
}

call() { gdbus call --session --timeout 5 "$@"; }

# What the session's services said, for a failure's report.
report() {
    echo "$1" >&2
    tail -n 15 "$logs"/*.log >&2
    return 1
}

# The bus activates nothing: a service is there once it owns its name.
wait_for_name() {
    for _ in $(seq 3600); do
        call --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
            --method org.freedesktop.DBus.NameHasOwner "$1" 2>/dev/null | grep -q true && return
        still_running || return
        sleep 0.05
    done
    report "$1 did not appear on the bus"
}

# Ready when a service has made its socket in the runtime folder.
wait_for_socket() {
    for _ in $(seq 3600); do
        [ -S "$XDG_RUNTIME_DIR/$1" ] && return
        still_running || return
        sleep 0.05
    done
    report "$1 did not appear in $XDG_RUNTIME_DIR"
}

# Ready when the portal answers for its Screenshot interface.
wait_for_portal() {
    for _ in $(seq 3600); do
        call --dest org.freedesktop.portal.Desktop --object-path /org/freedesktop/portal/desktop \
            --method org.freedesktop.DBus.Properties.Get org.freedesktop.portal.Screenshot \
            version >/dev/null 2>&1 && return
        still_running || return
        sleep 0.05
    done
    report "the portal did not come up"
}
