# The private desktop of the end-to-end scripts, sourced by them: an X server, a window
# manager and a session bus of their own. The caller provides `work` (its temporary
# folder), the array `pids` (what its cleanup stops, last first) and the helpers of
# script_checks.sh. Each function exits the script when its piece does not start.

# display_answered <server>: Xvfb wrote its display number, or exited.
display_answered() { [ -s "$work/display" ] || process_gone "$1"; }

# Xvfb on a display number of our own, then DISPLAY exported. Xvfb's own choice races
# with other sessions starting at the same time (they share /tmp); a number that is
# taken makes Xvfb exit at once, and the next one is tried.
start_x_server() {
    local attempt number server display_fd
    for ((attempt = 0; attempt < 20; attempt++)); do
        number=$((100 + ($$ + attempt * 101) % 800))
        : >"$work/display"
        exec {display_fd}>"$work/display"
        Xvfb ":$number" -displayfd "$display_fd" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
        server=$!
        exec {display_fd}>&-
        wait_until 10 display_answered "$server" || true
        if [ -s "$work/display" ]; then
            pids+=("$server")
            break
        fi
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    done
    [ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    export DISPLAY=":$(head -n1 "$work/display")"
}

# openbox, for close requests, moves and resizes.
start_window_manager() {
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    wait_until 20 xdotool get_num_desktops || { echo "openbox did not start"; exit 1; }
}

# A session bus at $work/bus, then DBUS_SESSION_BUS_ADDRESS exported.
start_session_bus() {
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/bus" >"$work/dbus.log" 2>&1 &
    pids+=($!)
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
    wait_until 10 test -S "$work/bus" || { echo "dbus-daemon did not start"; exit 1; }
}
