# shellcheck shell=bash
# Shared by the session scripts, sourced inside the session: starting
# background services and waiting for them on the session bus.

work="$HUELARK_SESSION_WORK"
logs="$work/logs"
mkdir -p "$logs"
pids=()
# Ends processes: asked first, and killed after ten seconds, as one that hangs
# cannot handle the request.
# How long a process asked to end gets before it is killed, in seconds.
end_wait=${HUELARK_SESSION_END_WAIT:-10}
end_processes() {
    (( $# )) || return 0
    kill "$@" 2>/dev/null || true
    local until=$((SECONDS + end_wait))
    while (( SECONDS < until )) && ps -o stat= -p "$*" | grep -qv '^Z'; do sleep 0.05; done
    kill -KILL "$@" 2>/dev/null || true
    wait "$@" 2>/dev/null || true
}
# What outlives this script ends with the session's PID namespace
# (enter-session.sh).
end_services() { end_processes "${pids[@]}"; }
trap end_services EXIT

# Starts a service in the background, its output in logs/NAME.log.
start() {
    last_name="$1"
    shift
    last_command=("$@")
    launch
}

launch() {
    "${last_command[@]}" > "$logs/$last_name.log" 2>&1 &
    pids+=($!)
    last_pid=$!
}

call() { gdbus call --session --timeout 5 "$@"; }

# What the session's services said, for a failure's report.
report() {
    echo "$1" >&2
    tail -n 15 "$logs"/*.log >&2
    return 1
}

# Waits until CHECK succeeds for the service started last. Gives up at once
# when the service has ended. A desktop drawn in software starts slowly beside
# a busy suite, so a running service gets a minute; one that runs but is still
# not ready then has hung at its start (seen with GNOME's portal under load,
# silent and idle): it is ended, with where it waited, and started once more.
ready_wait=${HUELARK_SESSION_READY_WAIT:-60}
wait_until() {
    local check="$1" what="$2" since=$SECONDS tries=1
    until $check; do
        kill -0 "$last_pid" 2>/dev/null || { report "$last_name ended before $what"; return; }
        if (( SECONDS - since >= ready_wait )); then
            (( tries == 2 )) && { report "$last_name: $what did not happen"; return; }
            echo "$last_name: $what did not happen within $ready_wait s (waiting in" \
                "$(cat "/proc/$last_pid/wchan" 2>/dev/null)); starting it again" >&2
            end_processes "$last_pid"
            mv "$logs/$last_name.log" "$logs/$last_name-hung.log"
            launch
            tries=2 since=$SECONDS
        fi
        sleep 0.05
    done
}

# The bus activates nothing: a service is there once it owns its name.
owns_name() {
    # $wanted: set by wait_for_name for the call it makes through wait_until.
    # shellcheck disable=SC2154
    call --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner "$wanted" 2>/dev/null | grep -q true
}
wait_for_name() { wanted="$1" wait_until owns_name "$1 on the bus"; }

# Ready when a service has made its socket in the runtime folder; WANTED may
# be a pattern (wayland-?), which the socket's name is then found by.
has_socket() { compgen -G "$XDG_RUNTIME_DIR/$wanted" > /dev/null; }
wait_for_socket() { wanted="$1" wait_until has_socket "$1 in $XDG_RUNTIME_DIR"; }
# The name of the socket the last wait found.
socket_name() { basename "$(compgen -G "$XDG_RUNTIME_DIR/$1" | head -n 1)"; }

# A program installed in a libexec folder, wherever this system keeps them.
installed() {
    local found
    for found in /usr/libexec/"$1" /usr/lib/*/libexec/"$1" /usr/lib/"$1"; do
        [ -x "$found" ] && { echo "$found"; return; }
    done
    echo "$1 is not installed" >&2
    return 1
}

# Ready when the portal answers for its Screenshot interface.
portal_answers() {
    call --dest org.freedesktop.portal.Desktop --object-path /org/freedesktop/portal/desktop \
        --method org.freedesktop.DBus.Properties.Get org.freedesktop.portal.Screenshot \
        version >/dev/null 2>&1
}
wait_for_portal() { wait_until portal_answers "the portal's answer"; }
