# Shared by the session scripts, sourced inside the session: starting
# background services and waiting for them on the session bus.

work="$HUELARK_SESSION_WORK"
logs="$work/logs"
mkdir -p "$logs"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT

# Starts a service in the background, its output in logs/NAME.log.
start() {
    local name="$1"
    shift
    "$@" > "$logs/$name.log" 2>&1 &
    pids+=($!)
}

call() { gdbus call --session --timeout 5 "$@"; }

# The bus activates nothing: a service is there once it owns its name.
wait_for_name() {
    for _ in $(seq 300); do
        call --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
            --method org.freedesktop.DBus.NameHasOwner "$1" 2>/dev/null | grep -q true && return
        sleep 0.05
    done
    echo "$1 did not appear on the bus" >&2
    return 1
}

# Ready when the portal answers for its Screenshot interface.
wait_for_portal() {
    for _ in $(seq 300); do
        call --dest org.freedesktop.portal.Desktop --object-path /org/freedesktop/portal/desktop \
            --method org.freedesktop.DBus.Properties.Get org.freedesktop.portal.Screenshot \
            version >/dev/null 2>&1 && return
        sleep 0.05
    done
    echo "the portal did not come up" >&2
    return 1
}
