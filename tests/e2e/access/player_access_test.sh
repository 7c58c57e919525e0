#!/usr/bin/env bash
# The real player as a screen reader sees it over AT-SPI, GTK's accessibility bridge on:
# access_client.py (Debian's python and its AT-SPI bindings) finds the main window's
# five buttons and its status label by role and name, opens the chooser through
# "选择电台", lists its region buttons and station table, fills the table from region 1
# and activates the row of a catalogue station served from its own address inside the
# namespace: it plays, the status label's change is announced; "停止" stops it, and
# "播放" plays it again and is named "停止" once more; Tab and Shift+Tab move the
# keyboard focus the reader is told of.
#   player_access_test.sh <quorlin-radio> <artefact folder>
# Runs inside a loopback-only network namespace (re-executes itself under unshare);
# every process it starts is stopped by its PID, every wait is bounded.
set -euo pipefail

player=$(realpath "$1")
artefacts=$2
here=$(cd "$(dirname "$0")" && pwd)

source "$here/../player_session.sh"
run_in_private_network QUORLIN_PLAYER_ACCESS_NETNS -- "$@"

mkdir -p "$artefacts"
rm -f "$artefacts"/*.png "$artefacts"/player-*.log
start_player_session player-access 150
unset NO_AT_BRIDGE

stop_all() {
    local pid
    if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
        for pid in $(bus_helpers); do
            kill "$pid" 2>/dev/null || true
        done
    fi
    stop_player_session
}
trap stop_all EXIT

source "$here/../private_desktop.sh"
start_x_server
start_window_manager
start_session_bus

# Catalogue station "CRI Round the Clock" (region 1) streams from
# http://192.0.2.21/fm/criround.mp3: that address exists only on this namespace's lo.
ip link set lo up
ip addr add 192.0.2.21/32 dev lo
ffmpeg -nostdin -loglevel error -f lavfi -i "sine=frequency=880:duration=30" -ac 1 -ar 44100 \
    -b:a 64k -id3v2_version 0 -write_xing 0 "$work/tone.mp3"
/usr/bin/python3 -I "$here/../app/stream_server.py" 192.0.2.21 80 /fm/criround.mp3 "$work/tone.mp3" \
    >"$work/server.log" 2>&1 &
pids+=($!)
wait_until 10 grep -q listening "$work/server.log" || { echo "the stream server did not start"; exit 1; }

player_log=$artefacts/player-1.log
folder=$(mktemp -d "$work/program-XXXXXX")
cp "$player" "$folder/quorlin-radio"
"$folder/quorlin-radio" >"$player_log" 2>&1 &
player_pid=$!
check "the player's window is shown" wait_until 15 name_window '^Quorlin在线广播电台$'
settle
shot main-window

# The client signals each step by a file, so the script can check the server and the
# sound between.
gets() { grep -c '^GET /fm/criround.mp3$' "$work/server.log" || true; }
set +e
timeout 90 /usr/bin/python3 "$here/access_client.py" "CRI Round the Clock" "$work" \
    >"$work/client.out" 2>"$work/client.err" &
client_pid=$!
pids+=($client_pid)
replayed=1
wait_until 60 test -e "$work/played" && gets_played=$(gets)
wait_until 60 test -e "$work/replayed" && grows "$sound" 10 || replayed=0
wait "$client_pid"
code=$?
set -e
sed 's/^/  /' "$work/client.out"
tail -n 5 "$work/client.err" | sed 's/^/  client: /'
passes=$((passes + $(grep -c '^ok:' "$work/client.out" || true)))
failures=$((failures + $(grep -c '^FAILED:' "$work/client.out" || true)))
check "the AT-SPI client ends well" test "$code" -eq 0
check "the activated row asked the station's server for its stream" test "${gets_played:-0}" -ge 1
check "and after 播放 its sound reaches the sound card" test "$replayed" -eq 1
cp "$work/client.out" "$artefacts/client.out"
shot after-client # the focus mark on the play switch

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
