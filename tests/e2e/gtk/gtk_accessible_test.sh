#!/usr/bin/env bash
# The accessible demo window (e2e_gtk --accessible-demo) as an assistive technology
# sees it over AT-SPI: GTK's bridge starts the accessibility bus of the private
# session by itself, and accessible_client.py (Debian's python, its AT-SPI bindings)
# finds the window's controls, presses the button and hears the status change.
#   gtk_accessible_test.sh <e2e_gtk> <artefact folder>
# Runs inside a loopback-only network namespace (re-executes itself under unshare);
# every process it starts is stopped by its PID, every wait is bounded.
set -euo pipefail

helper=$1
artefacts=$2
client="$(dirname "$0")/accessible_client.py"

source "$(dirname "$0")/../script_checks.sh"
run_in_private_network QUORLIN_GTK_A11Y_NETNS -- "$@"

mkdir -p "$artefacts"
work=$(mktemp -d /tmp/quorlin-gtk-a11y-XXXXXX)
pids=()
demo_pid=""

cleanup() {
    local pid
    [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null || true
    for pid in $(bus_helpers); do
        kill "$pid" 2>/dev/null || true
    done
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[$i]}
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
passes=0

# --- the private desktop, with the accessibility bridge on ------------------------------

export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work XDG_CACHE_HOME=$work XDG_DATA_HOME=$work
export GSETTINGS_BACKEND=memory
unset NO_AT_BRIDGE
source "$(dirname "$0")/../private_desktop.sh"
start_x_server
start_window_manager
start_session_bus

"$helper" --accessible-demo 90 >"$work/demo.out" 2>"$work/demo.err" &
demo_pid=$!
check "the demo starts" wait_until 10 grep -q '^window' "$work/demo.out"
check "its window is shown" wait_until 10 xdotool search --onlyvisible --name 'Quorlin'
window=$(xdotool search --onlyvisible --name 'Quorlin' | head -n1)
# The window manager may place it before moving it where it was asked.
at_demo_place() { xdotool getwindowgeometry "$window" | grep -q 'Position: 60,60 '; }
check "at (60, 60)" wait_until 10 at_demo_place
import -window root "$artefacts/demo.png"

set +e
timeout 60 /usr/bin/python3 "$client" 60 60 >"$work/client.out" 2>"$work/client.err"
code=$?
set -e
sed 's/^/  /' "$work/client.out"
tail -n 5 "$work/client.err" | sed 's/^/  client: /'
passes=$((passes + $(grep -c '^ok:' "$work/client.out" || true)))
failures=$((failures + $(grep -c '^FAILED:' "$work/client.out" || true)))
check "the AT-SPI client ends well" test "$code" -eq 0
check "the demo saw one click from it" test "$(grep -c '^click' "$work/demo.out" || true)" -eq 1
check "and the selection of the second station" grep -q '^select 6' "$work/demo.out"
cp "$work/client.out" "$artefacts/client.out"

if [ "$failures" -ne 0 ]; then
    tail -n 5 "$work/demo.out" "$work/demo.err" | sed 's/^/  demo: /'
fi
echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
