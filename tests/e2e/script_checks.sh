# What every end-to-end script shares, sourced by them: the re-execution in a
# loopback-only network namespace, and the check and bounded-wait helpers. The caller
# sets `passes` and `failures` to 0 before its first check; it may set `deadline` (a
# value of $SECONDS) to end every wait by then, and define `show_check_context` to
# print what helps to read a failed check.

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
# script's deadline when it has one.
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
