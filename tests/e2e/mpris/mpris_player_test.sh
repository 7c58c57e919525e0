#!/usr/bin/env bash
# Drives the real player through its media session (MPRIS) with playerctl on a private
# desktop and a private session bus (dbus-run-session), a screenshot per step:
#   1. the player's name on the bus, its identity; "next" makes station 1 current as the
#      next button does, the button then steps to station 2 and "previous" back to 1;
#      there is no previous before station 1;
#   2. a catalogue station served from its own address inside the namespace by a
#      station speaking ICY: its name is the title while it plays, then the title its
#      stream sends in UTF-8, in GBK and in GB18030, with the station as album; the
#      window's label shows the station and the title;
#   3. "play-pause" stops: the play switch and the tray entry's caption then offer
#      play, and offer stop again once it plays; the sound stops and comes back; "volume 0.3" sets the component to 30
#      (the sound gets quieter); Raise brings back a window hidden with "隐藏软件";
#      Quit ends the player with exit code 0 as "退出" does;
#   4. without a session bus the player starts and ends as before.
#   mpris_player_test.sh <quorlin-radio> <artefact folder>
# Runs inside a loopback-only network namespace (re-executes itself under unshare and
# dbus-run-session); every process it starts is stopped by its PID, every wait bounded.
set -euo pipefail

player=$(realpath "$1")
artefacts=$2
here=$(cd "$(dirname "$0")" && pwd)

source "$here/../player_session.sh"
run_in_private_network QUORLIN_MPRIS_E2E_NETNS dbus-run-session -- "$@"

mkdir -p "$artefacts"
rm -f "$artefacts"/*.png "$artefacts"/player-*.log
start_player_session mpris-e2e 150

# --- the private desktop, the station and the sound card -------------------------------

[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "no private session bus"; exit 1; }
session_bus=$DBUS_SESSION_BUS_ADDRESS

source "$here/../private_desktop.sh"
start_x_server
start_window_manager

# Catalogue station 31, "CRI Round the Clock", streams from
# http://192.0.2.21/fm/criround.mp3: that address exists only on this namespace's lo.
station_name="CRI Round the Clock"
station_url="http://192.0.2.21/fm/criround.mp3"
ip link set lo up
ip addr add 192.0.2.21/32 dev lo
ffmpeg -nostdin -loglevel error -f lavfi -i "sine=frequency=660:duration=20" -ac 1 -ar 44100 \
    -b:a 64k -id3v2_version 0 -write_xing 0 "$work/tone.mp3"
titles=$work/title
/usr/bin/python3 -I "$here/icy_station.py" 192.0.2.21 80 /fm/criround.mp3 "$work/tone.mp3" "$titles" \
    >"$work/station.log" 2>&1 &
pids+=($!)
wait_until 10 grep -q listening "$work/station.log" || { echo "the station did not start"; exit 1; }

# set_title <encoding> <UTF-8 text>: what the station's next metadata block names.
set_title() {
    printf '%s' "$2" | iconv -f UTF-8 -t "$1" >"$titles.new"
    mv "$titles.new" "$titles"
}

# --- helpers -----------------------------------------------------------------------------------

main_title='^Quorlin在线广播电台$'
no_main_window() { [ -z "$(name_window "$main_title")" ]; }
click() { xdotool mousemove $((50 + $1)) $((50 + $2)) click 1; }

# The play switch (123, 55, 54, 54) and the status label (80, 132, 140, 20) of the
# main window at (50, 50).
switch_of() { crop "$1" 173 105 54 54 "switch-$1"; }
label_of() { crop "$1" 130 182 140 20 "label-$1"; }


# open_menu: the menu button "更多功能" pops up the tray menu (its window in menu); GTK
# takes the keyboard as it maps the menu and draws it after that, so once the screen
# has settled, keys go to it.
open_menu() {
    local before
    before=$(visible_windows)
    click 43 139
    wait_until 5 new_window "$before" || return 1
    menu=$(new_window "$before")
    settle
}
menu_choose() { # menu_choose <shot name> <keys...>
    open_menu || return 1
    shot "$1"
    xdotool key --delay 80 "${@:2}"
    wait_until 5 gone "$menu"
}
# playback_entry <shot name>: the submenu "播放控制" open, its window cropped into
# <shot name>-entries; the menu closed again.
playback_entry() {
    open_menu || return 1
    local before
    before=$(visible_windows)
    xdotool key --delay 80 Down Right
    wait_until 5 new_window "$before" || return 1
    local submenu geometry
    submenu=$(new_window "$before")
    shot "$1"
    eval "$(xdotool getwindowgeometry --shell "$submenu")"
    crop "$shot_name" "$X" "$Y" "$WIDTH" "$HEIGHT" "$1-entries"
    xdotool key --delay 80 Escape Escape
    wait_until 5 gone "$menu"
}

mpris() { playerctl --player=quorlin-radio "$@" 2>/dev/null; }
meta() { mpris metadata "$1"; }
meta_is() { [ "$(meta "$1")" = "$2" ]; }
track_is() { meta_is mpris:trackid "'/org/quorlin/radio/station/$1'"; } # playerctl quotes paths
status_is() { [ "$(mpris status)" = "$1" ]; }
volume_is() { [ "$(mpris volume)" = "$1" ]; }
bus_call() { # bus_call <interface> <method>: a call as any desktop makes it.
    gdbus call --session --dest org.mpris.MediaPlayer2.quorlin-radio --object-path /org/mpris/MediaPlayer2 \
        --method "$1.$2" >/dev/null
}
bus_property() { # bus_property <interface> <name>: as gdbus prints it
    gdbus call --session --dest org.mpris.MediaPlayer2.quorlin-radio --object-path /org/mpris/MediaPlayer2 \
        --method org.freedesktop.DBus.Properties.Get "$1" "$2"
}
listed() { playerctl --list-all 2>/dev/null | grep -qx quorlin-radio; }

runs=0
start_player() {
    runs=$((runs + 1))
    player_log=$artefacts/player-$runs.log
    folder=$(mktemp -d "$work/program-XXXXXX")
    cp "$player" "$folder/quorlin-radio"
    "$folder/quorlin-radio" >"$player_log" 2>&1 &
    player_pid=$!
    wait_until 15 name_window "$main_title"
}

# --- 1. the session, stepping --------------------------------------------------------------------

check "the player starts and its main window appears" start_player
check "it appears on the session bus as quorlin-radio" wait_until 10 listed
check "named Quorlin在线广播电台" test "$(bus_property org.mpris.MediaPlayer2 Identity)" = "(<'Quorlin在线广播电台'>,)"
check "with its desktop entry" test "$(bus_property org.mpris.MediaPlayer2 DesktopEntry)" = "(<'org.example.quorlin.radio'>,)"
check "stopped, with nothing chosen" status_is Stopped
shot start
start_shot=$shot_name

mpris next
check "next makes station 1 current" wait_until 5 track_is 1
check "its name is the title" meta_is xesam:title "音乐之声"
check "its address the url" meta_is xesam:url "mms://cnrradio.example/yyzs"
click 217 82
check "the next button then steps to station 2" wait_until 5 meta_is xesam:title "中国之声"
mpris previous
check "previous goes back to station 1" wait_until 5 track_is 1
check "where there is no previous" test "$(bus_property org.mpris.MediaPlayer2.Player CanGoPrevious)" = "(<false>,)"
# The player runs the bus's calls in the order they came: a Next after the Previous
# reaches station 2 only when the Previous left station 1 current.
bus_call org.mpris.MediaPlayer2.Player Previous
bus_call org.mpris.MediaPlayer2.Player Next
check "and a Previous from the bus changes nothing" wait_until 5 track_is 2

# --- 2. a station speaking ICY, its titles ---------------------------------------------------------

for ((n = 3; n <= 31; n++)); do
    mpris next
done
check "twenty-nine times next reach station 31" wait_until 10 track_is 31
check "the player asks the station for its stream and its titles" \
    wait_until 10 grep -q '^GET /fm/criround.mp3 icy=1$' "$work/station.log"
check "it plays" wait_until 15 status_is Playing
check "the station's name is the title" meta_is xesam:title "$station_name"
check "with no album" meta_is xesam:album ""
check "its address the url" meta_is xesam:url "$station_url"
check "real audio reaches the sound card" wait_until 10 has_sound
shot playing
playing_shot=$shot_name
label_of "$playing_shot"

utf8_title="爵士时光 – Jazz Hour"
set_title UTF-8 "$utf8_title"
check "a title the station sends in UTF-8 becomes the title" wait_until 10 meta_is xesam:title "$utf8_title"
check "with the station as album" meta_is xesam:album "$station_name"
# The player reads the station's ICY metadata itself and keeps each title's raw bytes:
# GBK and GB18030 titles arrive as what they say, never as mojibake.
gbk_title="经典老歌：月亮代表我的心"
set_title GBK "$gbk_title"
check "a title it sends in GBK becomes the title" wait_until 10 meta_is xesam:title "$gbk_title"
check "with the station as album" meta_is xesam:album "$station_name"
# Tibetan KA and U+20000 are four bytes each in GB18030 and not in GBK at all.
gb18030_title="藏文 ཀ 𠀀"
set_title GB18030 "$gb18030_title"
check "a title it sends in GB18030 becomes the title" wait_until 10 meta_is xesam:title "$gb18030_title"
set_title UTF-8 "$utf8_title"
check "the next UTF-8 title shows again" wait_until 10 meta_is xesam:title "$utf8_title"
shot titled
label_of "$shot_name"
check "the window's label shows the title beside the station" different_crops "label-$playing_shot" "label-$shot_name"

# --- 3. play-pause, volume, raise, quit ------------------------------------------------------------

check "the playback entry reads 停止 while the station plays" playback_entry entry-start
switch_of "$playing_shot"

mpris play-pause
check "play-pause stops the player" wait_until 5 status_is Stopped
check "and the sound" still "$sound" 1 5
shot paused
switch_of "$shot_name"
check "the play switch now shows play" different_crops "switch-$playing_shot" "switch-$shot_name"
label_of "$shot_name"
check "the label no longer shows the station" different_crops "label-$playing_shot" "label-$shot_name"
check "the entry now reads 播放" playback_entry entry-paused
check "(other pixels)" different_crops entry-start-entries entry-paused-entries
check "the stopped stream names no track" meta_is xesam:title "$station_name"

mpris play-pause
check "play-pause again plays" wait_until 15 status_is Playing
check "with sound" grows "$sound" 5
shot playing-again
switch_of "$shot_name"
check "the play switch shows stop again" same_crops "switch-$playing_shot" "switch-$shot_name"
check "the entry reads 停止 again" playback_entry entry-playing
check "(the same pixels)" same_crops entry-start-entries entry-playing-entries

# Two seconds of sound at each volume, each after more of it has been written (a second
# after playing again, one and a half after the volume): what the output held is out.
check "the volume is the component's 50" volume_is 0.500000
wait_until 10 size_above "$sound" $(($(size_of "$sound") + $(audio_bytes 1000))) || true
loud_from=$(size_of "$sound")
wait_until 10 size_above "$sound" $((loud_from + $(audio_bytes 2000))) || true
loud_to=$(size_of "$sound")
mpris volume 0.3
check "volume 0.3 sets the component to 30" wait_until 5 volume_is 0.300000
wait_until 10 size_above "$sound" $(($(size_of "$sound") + $(audio_bytes 1500))) || true
quiet_from=$(size_of "$sound")
wait_until 10 size_above "$sound" $((quiet_from + $(audio_bytes 2000))) || true
quiet_to=$(size_of "$sound")
loud=$(/usr/bin/python3 -I "$here/loudness.py" "$sound" "$loud_from" "$loud_to")
quiet=$(/usr/bin/python3 -I "$here/loudness.py" "$sound" "$quiet_from" "$quiet_to")
echo "loudness at 50: $loud, at 30: $quiet"
check "and the sound gets quieter" python3 -c "import sys; sys.exit(0 if 0 < $quiet < 0.8 * $loud else 1)"

check "隐藏软件 is chosen from the menu button" menu_choose menu-hide Up Up Up Up Return
check "it hides the main window" wait_until 5 no_main_window
bus_call org.mpris.MediaPlayer2 Raise
check "Raise from the bus shows it again" wait_until 5 name_window "$main_title"
shot raised
crop "$start_shot" 50 50 300 20 band-start
crop "$shot_name" 50 50 300 20 band-raised
check "restored where it was" same_crops band-start band-raised

bus_call org.mpris.MediaPlayer2 Quit
check "Quit from the bus ends the player" player_exited 5
check "with exit code 0" test "${player_code:-1}" -eq 0
check "and it leaves the bus" wait_until 5 bash -c '! playerctl --list-all 2>/dev/null | grep -qx quorlin-radio'

# --- 4. no session bus --------------------------------------------------------------------------

export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus
check "without a session bus the player starts" start_player
shot without-bus
xdotool windowactivate --sync "$(name_window "$main_title")" key alt+F4
check "and a close request ends it" player_exited 5
check "with exit code 0" test "${player_code:-1}" -eq 0
export DBUS_SESSION_BUS_ADDRESS=$session_bus

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
