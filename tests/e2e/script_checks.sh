# What every end-to-end script shares, sourced by them: the re-execution in a
# loopback-only network namespace, the check helper and the one bounded wait, with the
# facts scripts wait on most (a process gone, the screen drawn and still). The caller
# sets `passes` and `failures` to 0 before its first check; it may set `deadline` (a
# value of $SECONDS) to end every wait by then, and define `show_check_context` to
# print what helps to read a failed check. Scripts never sleep for a fixed time: they
# wait_until the fact their next step needs, which is quicker when the machine is idle
# and still holds when it is loaded.

# run_in_private_network <marker variable> [wrapper command...] -- "$@": re-executes the
# calling script with its arguments inside a new network namespace (through the wrapper,
# such as dbus-run-session, when given); returns at once when already inside.
run_in_private_network() {
    local marker=$1
    shift
    local wrapper=()
    while [ "$1" != "--" ]; do
        wrapper+=("$1")
        shift
    done
    shift
    [ -z "${!marker:-}" ] || return 0
    export "$marker=1"
    if [ "$(id -u)" -eq 0 ]; then
        exec unshare --net -- "${wrapper[@]}" bash "$0" "$@"
    fi
    exec unshare --user --map-root-user --net -- "${wrapper[@]}" bash "$0" "$@"
}

# check <description> <command...>: counts and reports one check.
check() {
    local what=$1
    shift
    if "$@"; then
        passes=$((passes + 1))
        echo "ok: $what"
    else
        failures=$((failures + 1))
        echo "FAILED: $what"
        if declare -F show_check_context >/dev/null; then
            show_check_context
        fi
    fi
}

# wait_until <seconds> <command...>: true as soon as the command succeeds, within the
# script's deadline when it has one. Whole seconds: it looks <seconds> x 10 times,
# 0.1 s apart, so a slow command (a screenshot) stretches the time, not the looks.
wait_until() {
    local limit=$1
    shift
    local tries=$((limit * 10)) t
    for ((t = 0; t < tries && SECONDS < ${deadline:-2147483647}; t++)); do
        if "$@" >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.1
    done
    "$@" >/dev/null 2>&1
}

# nudge <x> <y>: the pointer to (x, y) by way of the point beside it, a motion even when
# it is there already (a window manager's move follows motions only).
nudge() { xdotool mousemove $(($1 - 1)) $(($2 - 1)) mousemove "$1" "$2"; }

# process_gone <pid>: the process has ended (and the shell has reaped it).
process_gone() { ! kill -0 "$1" 2>/dev/null; }

# The screen as one screenshot after another shows it. screen_settled takes one into
# $work/screen.ppm and is true when it equals the one before (PPM: the pixels only, no
# time stamps, so cmp compares). settle waits for two equal screenshots in a row: what
# was asked for is drawn and nothing moves any more. A screen that never settles (5 s)
# is said on stderr and left as it is; the checks on the pictures then tell.
screen_settled() {
    import -window root "$work/screen-next.ppm" || return 1
    if [ -f "$work/screen.ppm" ] && cmp -s "$work/screen.ppm" "$work/screen-next.ppm"; then
        return 0
    fi
    mv -f "$work/screen-next.ppm" "$work/screen.ppm"
    return 1
}
settle() {
    rm -f "$work/screen.ppm"
    wait_until 5 screen_settled || echo "the screen did not settle within 5 s" >&2
}
# screenshot <png>: the settled screen saved as a picture (ImageMagick's own convert: a
# `convert` earlier on the PATH may be another program).
screenshot() {
    settle
    /usr/bin/convert "$work/screen.ppm" "$1"
}

# The PIDs of the accessibility bus and its registry, which the session bus starts for
# a script that uses them: they are the script's to end, found by the names they own.
bus_helpers() {
    local name pid
    for name in org.a11y.Bus org.a11y.atspi.Registry; do
        pid=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
            --method org.freedesktop.DBus.GetConnectionUnixProcessID "$name" 2>/dev/null |
            sed -n 's/^(uint32 \([0-9]*\),)$/\1/p') || true
        [ -n "$pid" ] && echo "$pid"
    done
    return 0
}
