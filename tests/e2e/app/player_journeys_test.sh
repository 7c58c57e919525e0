#!/usr/bin/env bash
# Drives the real player on a private desktop as a person would, a screenshot per step:
#   1. the main window at (50, 50) 300 x 160, the status hint as drawn headless;
#      the chooser from its button, a region click fills its list, a row click closes
#      it; "收藏当前电台" writes that station to the favourites file, the next button
#      steps on and the next favourite follows; a drag on the background moves the
#      window; a close request ends the program with exit code 0;
#   2. a catalogue station served from its own address inside the namespace, chosen
#      through the tray menu's chooser, region 1, the scroll arrow and its row: the
#      label shows its name, the recent file records it, its tone reaches the ALSA
#      file sink; it goes to the favourites; the play switch stops it, the tray
#      menu's "播放控制" > "播放" plays it again; "退出" ends the program with exit code 0;
#   3. the tray menu's "搜索电台" opens the search window; an address typed there and
#      Enter play that address, and the recent file keeps it with its URL entry;
#   4. the desktop's media session (playerctl) sets the volume: the status line shows
#      "音量 30%" as drawn headless, then the hint again, and the settings file keeps
#      it; a second start raises the first copy's minimised window and ends with exit
#      code 0, --new-instance runs a second copy beside it; a copy installed under a
#      read-only prefix records the station it plays in $XDG_DATA_HOME/quorlin-radio;
#   5. with no sound device to open, the status line says "无法打开声音设备" as drawn
#      headless and the media session does not report Playing.
#   player_journeys_test.sh <quorlin-radio> <artefact folder> [<main_window_render>]
# Without the renderer the label is checked only for having changed. Runs inside a
# loopback-only network namespace (re-executes itself under unshare); every process it
# starts is stopped by its PID, every wait is bounded.
set -euo pipefail

player=$(realpath "$1")
artefacts=$2
renderer=${3:+$(realpath "$3")}
here=$(cd "$(dirname "$0")" && pwd)

source "$here/../player_session.sh"
run_in_private_network QUORLIN_PLAYER_E2E_NETNS -- "$@"

mkdir -p "$artefacts"
rm -f "$artefacts"/*.png "$artefacts"/player-*.log
start_player_session player-e2e 150

# --- the private desktop, the station and the sound card -------------------------------

source "$here/../private_desktop.sh"
start_x_server
start_window_manager
start_session_bus

# Catalogue station "CRI Round the Clock" (region 1, row 31, FM105.1) streams from
# http://192.0.2.21/fm/criround.mp3: that address exists only on this namespace's lo.
station_name="CRI Round the Clock"
station_section="[CRI Round the Clock-FM105.1]"
ip link set lo up
ip addr add 192.0.2.21/32 dev lo
ffmpeg -nostdin -loglevel error -f lavfi -i "sine=frequency=880:duration=20" -ac 1 -ar 44100 \
    -b:a 64k -id3v2_version 0 -write_xing 0 "$work/tone.mp3"
/usr/bin/python3 -I "$here/stream_server.py" 192.0.2.21 80 /fm/criround.mp3 "$work/tone.mp3" \
    >"$work/server.log" 2>&1 &
pids+=($!)
wait_until 10 grep -q listening "$work/server.log" || { echo "the stream server did not start"; exit 1; }

# The reference pictures: the main window drawn headless by the same painters.
if [ -n "$renderer" ]; then
    "$renderer" "$artefacts" 31 >/dev/null || { echo "the main window could not be drawn headless"; exit 1; }
    mv "$artefacts/hint.png" "$artefacts/reference-hint.png"
    mv "$artefacts/playing.png" "$artefacts/reference-playing.png"
    mv "$artefacts/volume.png" "$artefacts/reference-volume.png"
    mv "$artefacts/no-sound-device.png" "$artefacts/reference-no-sound-device.png"
fi

# --- helpers -----------------------------------------------------------------------------------

# The status label (80, 132, 140, 20) of the main window at (wx, wy) against a
# reference picture of the whole window.
label_of() { crop "$1" $((wx + 80)) $((wy + 132)) 140 20 "label-$1"; }
label_is() { # label_is <shot> <reference picture>
    /usr/bin/convert "$artefacts/$2.png" -crop 140x20+80+132 +repage "$work/label-$2.png"
    label_of "$1"
    same_crops "label-$1" "label-$2"
}

# window_is <shot> <reference picture>: the whole main window, every pixel.
window_is() {
    cp "$artefacts/$2.png" "$work/whole-$2.png"
    crop "$1" "$wx" "$wy" 300 160 "whole-$1"
    same_crops "whole-$1" "whole-$2"
}

# label_now_is <crop>: the label on the screen as it is now equals the crop.
label_now_is() {
    import -window root "$work/now.png"
    /usr/bin/convert "$work/now.png" -crop 140x20+$((wx + 80))+$((wy + 132)) +repage "$work/label-now.png"
    same_crops label-now "$1"
}

main_title='^Quorlin在线广播电台$'
chooser_title='^选择电台 - Quorlin在线广播电台$'
no_window() { [ -z "$(name_window "$1")" ]; } # no_window <title>: none visible has it
# stream_asked_more_than <count>: the station's server logged more requests for the stream.
stream_asked_more_than() { [ "$(grep -c '^GET /fm/criround.mp3$' "$work/server.log")" -gt "$1" ]; }

# no_window <title>: no visible window has that title (a command to wait for: the
# title is looked up at every try).
no_window() { [ -z "$(name_window "$1")" ]; }

geometry() { xdotool getwindowgeometry "$1" | tr '\n' ' '; }
geometry_is() { # geometry_is <window> <x,y> <w>x<h>
    local g
    g=$(geometry "$1")
    [[ "$g" == *"Position: $2 "* && "$g" == *"Geometry: $3"* ]]
}

# click <x> <y>: a left click at a point of the main window (window-relative).
click() { xdotool mousemove $((wx + $1)) $((wy + $2)) click 1; }

# dragged_to <x> <y> <window x,y>: with the button held on the background, the pointer
# nudged to (x, y) has the window manager's move take the window to <window x,y>.
dragged_to() {
    nudge "$1" "$2"
    geometry_is "$window" "$3" 300x160
}

# start_player: the binary copied into a fresh program folder, its window found; what
# it prints goes to player-<n>.log among the artefacts.
runs=0
start_player() {
    runs=$((runs + 1))
    player_log=$artefacts/player-$runs.log
    folder=$(mktemp -d "$work/program-XXXXXX")
    cp "$player" "$folder/quorlin-radio"
    "$folder/quorlin-radio" >"$player_log" 2>&1 &
    player_pid=$!
    wait_until 15 name_window "$main_title" || return 1
    window=$(name_window "$main_title")
    wx=50 wy=50
}

# open_menu: a click on the menu button "更多功能" pops up the tray menu at the pointer,
# a new visible window of the player's (its id in menu). GTK takes the keyboard as it
# maps the menu and draws it after that: once the screen has settled, keys go to it.
open_menu() {
    local before
    before=$(visible_windows)
    click 43 139
    wait_until 5 new_window "$before" || return 1
    menu=$(new_window "$before")
    settle
}

# menu_choose <shot name> <keys...>: the tray menu from the menu button, a screenshot,
# the keys that choose; the menu goes.
menu_choose() {
    open_menu || return 1
    shot "$1"
    xdotool key --delay 80 "${@:2}"
    wait_until 5 gone "$menu"
}

# The history files: UTF-8 names on disk (the program's GBK paths are converted where
# they meet the file system), GBK text inside, read back here as UTF-8 lines.
recent_file() { printf '%s' "$folder/最近播放.K-MDB"; }
favourites_file() { printf '%s' "$folder/收藏记录.K-MDB"; }
sections_of() { [ -f "$1" ] && iconv -f GBK -t UTF-8 "$1" | tr -d '\r' | grep '^\['; }
sections_are() { # sections_are <file> <section lines...>
    local want
    want=$(printf '%s\n' "${@:2}")
    [ "$(sections_of "$1")" = "$want" ]
}
has_section() { sections_of "$1" | grep -qxF "$2"; }

# --- journey 1: window, chooser, favourites, drag, close request --------------------------------

check "the player starts and its main window appears" start_player
check "the main window is at (50, 50), 300 x 160" geometry_is "$window" 50,50 300x160
shot start
if [ -n "$renderer" ]; then
    check "the status label shows the hint as drawn headless" label_is "$shot_name" reference-hint
    check "and so does the whole window" window_is "$shot_name" reference-hint
fi
start_shot=$shot_name

click 259 139
check "the chooser button opens the chooser" wait_until 10 name_window "$chooser_title"
chooser=$(name_window "$chooser_title")
check "the chooser is at (50, 50), 400 x 500" geometry_is "$chooser" 50,50 400x500
shot chooser-empty
empty_shot=$shot_name
crop "$empty_shot" 56 320 386 222 "list-$empty_shot"

# Region 9 (重庆) holds one station: its row fills, the next row stays empty.
xdotool mousemove $((50 + 62 + 25)) $((50 + 90 + 15)) click 1
wait_until 5 changed_on_screen "list-$empty_shot" 56 320 386 222 || true
shot chooser-region-9
for s in "$empty_shot" "$shot_name"; do
    crop "$s" 56 320 386 222 "list-$s"
    crop "$s" 56 320 356 30 "row1-$s"
    crop "$s" 56 351 356 28 "row2-$s" # inside the grid lines
done
check "a region click fills the list" different_crops "list-$empty_shot" "list-$shot_name"
check "with one row" different_crops "row1-$empty_shot" "row1-$shot_name"
check "and only one" same_crops "row2-$empty_shot" "row2-$shot_name"

xdotool mousemove $((50 + 6 + 100)) $((50 + 270 + 15)) click 1
check "a row click closes the chooser" wait_until 5 no_window "$chooser_title"
shot station-chosen

check "收藏当前电台 is chosen from the menu button" menu_choose menu-add-favourite Up Up Up Up Up Return
check "it writes the chosen station into the favourites file" \
    wait_until 5 sections_are "$(favourites_file)" "[开县人民广播电台-FM99.0]"
# The menu button's press reaches the player after the next button's, and the player
# handles them in order; the settled screen shows the next station's attempt done.
click 217 82
settle
check "after the next button, 收藏当前电台 again" menu_choose menu-add-next-favourite Up Up Up Up Up Return
check "appends the next catalogue station" wait_until 5 sections_are "$(favourites_file)" \
    "[开县人民广播电台-FM99.0]" "[哈尔滨交通广播-FM88.1]"

# A press on the background is a caption press: the window manager drags the window,
# taking the pointer a moment after the press; motions before that move nothing, so the
# pointer is nudged until the window follows.
xdotool mousemove 80 80 mousedown 1
wait_until 5 dragged_to 130 130 100,100 || true
wait_until 5 dragged_to 180 180 150,150 || true
xdotool mouseup 1
check "a drag on the background moves the window" wait_until 5 geometry_is "$window" 150,150 300x160
wx=150 wy=150
shot moved
crop "$start_shot" 50 50 300 20 "band-start"
crop "$shot_name" 150 150 300 20 "band-moved"
check "the moved window is drawn where it went" same_crops band-start band-moved

xdotool windowactivate --sync "$window" key alt+F4
check "a close request ends the player" player_exited 5
check "with exit code 0" test "${player_code:-1}" -eq 0
shot closed

# --- journey 2: a catalogue station really plays ------------------------------------------------

check "the player starts again in a new folder" start_player
shot second-start
check "the tray menu's 选择电台 opens the chooser" menu_choose menu-choose-station Down Down Return
check "the chooser appears" wait_until 10 name_window "$chooser_title"
# Drawn, empty: the picture the region's list is told from.
screenshot "$work/chooser-appeared.png"
/usr/bin/convert "$work/chooser-appeared.png" -crop 386x222+56+320 +repage "$work/list-appeared.png"
# Region 1 (中央) has 38 stations; six whole rows show. Thirty steps of the down arrow
# put row 31 at the top.
xdotool mousemove $((50 + 6 + 25)) $((50 + 50 + 15)) click 1
wait_until 5 changed_on_screen list-appeared 56 320 386 222 || true
shot chooser-region-1
region_shot=$shot_name
crop "$region_shot" 56 320 356 30 "top-row-before"
xdotool mousemove $((50 + 377)) $((50 + 448)) click --repeat 30 --delay 60 1
wait_until 5 changed_on_screen top-row-before 56 320 356 30 || true
shot chooser-scrolled
crop "$shot_name" 56 320 356 30 "top-row-after"
check "the down arrow scrolls the list" different_crops top-row-before top-row-after
xdotool mousemove $((50 + 6 + 100)) $((50 + 270 + 15)) click 1
check "its row closes the chooser" wait_until 5 no_window "$chooser_title"

check "the player asks the station's server for its stream" \
    wait_until 10 grep -q '^GET /fm/criround.mp3$' "$work/server.log"
check "the recent file records the station when it plays" \
    wait_until 15 sections_are "$(recent_file)" "$station_section"
if [ -n "$renderer" ]; then
    /usr/bin/convert "$artefacts/reference-playing.png" -crop 140x20+80+132 +repage "$work/label-playing-drawn.png"
    wait_until 5 label_now_is label-playing-drawn || true
fi
shot playing
playing_shot=$shot_name
if [ -n "$renderer" ]; then
    check "the status label shows \"$station_name\" as drawn headless" label_is "$playing_shot" reference-playing
    check "and so does the whole window" window_is "$playing_shot" reference-playing
else
    crop "$start_shot" 130 182 140 20 label-hint
    label_of "$playing_shot"
    check "the status label no longer shows the hint" different_crops label-hint "label-$playing_shot"
fi
check "real audio reaches the sound card" wait_until 5 has_sound
check "and keeps coming" grows "$sound" 5
echo "audio written: $(size_of "$sound") bytes"
check "it is the station's 880 Hz tone" /usr/bin/python3 -I "$here/tone_check.py" "$sound" 880 0.5

check "收藏当前电台 is chosen" menu_choose menu-add-playing Up Up Up Up Up Return
check "the favourites file holds the playing station" \
    wait_until 5 sections_are "$(favourites_file)" "$station_section"

click 150 82
check "the play switch stops the sound" still "$sound" 1 5
wait_until 5 changed_on_screen "label-$playing_shot" $((wx + 80)) $((wy + 132)) 140 20 || true
shot stopped
label_of "$shot_name"
check "and the label no longer shows the station" different_crops "label-$playing_shot" "label-$shot_name"

# "播放控制" > "播放" flips the switch back and plays the current station again.
check "the menu button opens the tray menu again" open_menu
before_submenu=$(visible_windows)
xdotool key --delay 80 Down Right
wait_until 5 new_window "$before_submenu" || true
shot menu-playback-control
xdotool key --delay 80 Down Return
check "its 播放控制 > 播放 closes it" wait_until 5 gone "$menu"
check "and plays the station again" wait_until 10 label_now_is "label-$playing_shot"
check "with sound" grows "$sound" 5
shot playing-again
check "the recent file keeps one section for it" sections_are "$(recent_file)" "$station_section"

check "the menu button's tray menu offers 退出" menu_choose menu-exit Up Return
check "退出 ends the player" player_exited 5
check "with exit code 0" test "${player_code:-1}" -eq 0

# --- journey 3: an address of one's own, typed into the search window ----------------------------

search_title='^搜索电台 - Quorlin在线广播电台$'
own_address=http://192.0.2.21/fm/criround.mp3
check "the player starts once more in a new folder" start_player
settle
check "the tray menu's 搜索电台 opens the search window" menu_choose menu-search Down Down Down Return
check "the search window appears" wait_until 10 name_window "$search_title"
search_window=$(name_window "$search_title")
check "the search window is at (50, 50), 400 x 500" geometry_is "$search_window" 50,50 400x500
# Its address field is a GTK entry of its own: drawn, it takes the click.
screenshot "$work/search-appeared.png"
/usr/bin/convert "$work/search-appeared.png" -crop 300x30+100+97 +repage "$work/field-empty.png"
gets_before=$(grep -c '^GET /fm/criround.mp3$' "$work/server.log")
xdotool mousemove $((50 + 150)) $((50 + 62)) click 1
xdotool type --delay 20 "$own_address"
wait_until 5 changed_on_screen field-empty 100 97 300 30 || true
shot search-typed
xdotool key Return
check "Enter on an address closes the search window" wait_until 5 no_window "$search_title"
check "and the player asks that address for its stream" wait_until 10 stream_asked_more_than "$gets_before"
check "the recent file keeps the address with its station" \
    wait_until 15 sections_are "$(recent_file)" "[192.0.2.21-URL]"
check "as its URL entry" grep -qF "URL=$own_address" "$(recent_file)"
check "its sound reaches the sound card" grows "$sound" 5
shot own-address-playing
check "退出 ends the player again" menu_choose menu-exit-again Up Return
check "with exit code 0 again" player_exited 5

# --- journey 4: the volume from the desktop, one copy, an installed copy ------------------------

mpris() { playerctl --player=quorlin-radio "$@" 2>/dev/null; }
listed() { playerctl --list-all 2>/dev/null | grep -qx quorlin-radio; }
main_windows_are() { [ "$(xdotool search --onlyvisible --name "$main_title" | wc -l)" -eq "$1" ]; }
check "the player starts a fourth time in a new folder" start_player
check "its media session is on the bus" wait_until 10 listed
volume_readable() { [ -n "$(mpris volume)" ]; }
check "and answers for its volume" wait_until 5 volume_readable
mpris volume 0.3
volume_is_30() { [ "$(mpris volume)" = 0.300000 ]; }
check "the desktop sets the volume to 30" wait_until 5 volume_is_30
if [ -n "$renderer" ]; then
    /usr/bin/convert "$artefacts/reference-volume.png" -crop 140x20+80+132 +repage "$work/label-volume.png"
    /usr/bin/convert "$artefacts/reference-hint.png" -crop 140x20+80+132 +repage "$work/label-hint.png"
    check "the status line shows 音量 30% as drawn headless" wait_until 1 label_now_is label-volume
    check "and then the hint again" wait_until 5 label_now_is label-hint
fi
check "the settings file keeps the volume" \
    grep -qa "Volume=30" "$XDG_CONFIG_HOME/quorlin-radio/settings.ini"
first_pid=$player_pid
xdotool windowminimize "$window"
check "the first copy's window is minimised" wait_until 5 main_windows_are 0
"$folder/quorlin-radio" >"$artefacts/player-second.log" 2>&1 &
second_pid=$!
second_code=""
wait_until 10 process_gone "$second_pid" || true
if process_gone "$second_pid"; then
    second_code=0
    wait "$second_pid" || second_code=$?
else
    kill "$second_pid" 2>/dev/null || true
    wait "$second_pid" 2>/dev/null || true
fi
check "a second start ends by itself with exit code 0" test "${second_code:-1}" = 0
check "and brings the first copy's window back" wait_until 5 main_windows_are 1
shot raised-by-second-start
check "the first copy still runs" kill -0 "$first_pid"
"$folder/quorlin-radio" --new-instance >"$artefacts/player-new-instance.log" 2>&1 &
pids+=($!)
new_pid=$!
check "--new-instance runs a second copy beside it" wait_until 15 main_windows_are 2
kill "$new_pid" 2>/dev/null || true
wait "$new_pid" 2>/dev/null || true
check "(which then ends)" wait_until 5 main_windows_are 1
check "the first copy's menu offers 退出" menu_choose menu-exit-first Up Return
check "退出 ends the first copy" player_exited 5

# An installed copy: the program under <prefix>/bin, the prefix mounted read-only in a
# mount namespace of the player's own.
prefix=$work/prefix
mkdir -p "$prefix/bin"
cp "$player" "$prefix/bin/quorlin-radio"
runs=$((runs + 1))
player_log=$artefacts/player-$runs.log
unshare --mount --propagation private -- sh -c \
    'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && exec "$1/bin/quorlin-radio"' \
    sh "$prefix" >"$player_log" 2>&1 &
player_pid=$!
check "a copy installed under a read-only prefix starts" wait_until 15 name_window "$main_title"
window=$(name_window "$main_title")
wx=50 wy=50
check "its media session is on the bus" wait_until 10 listed
for ((n = 1; n <= 31; n++)); do
    mpris next
done
track_is_31() { [ "$(mpris metadata mpris:trackid)" = "'/org/quorlin/radio/station/31'" ]; }
check "thirty-one times next make station 31 current" wait_until 10 track_is_31
data_recent=$XDG_DATA_HOME/quorlin-radio/最近播放.K-MDB
check "it records the station it plays in the user's data folder" \
    wait_until 15 sections_are "$data_recent" "$station_section"
check "and nothing beside the program" test ! -e "$prefix/bin/最近播放.K-MDB"
shot installed-copy-playing
check "收藏当前电台 is chosen" menu_choose menu-add-installed Up Up Up Up Up Return
check "the favourites file is there too" \
    wait_until 5 sections_are "$XDG_DATA_HOME/quorlin-radio/收藏记录.K-MDB" "$station_section"
check "退出 ends the installed copy" menu_choose menu-exit-installed Up Return
check "with exit code 0" player_exited 5

# --- journey 5: no sound device ----------------------------------------------------------------

# A home whose ALSA default is a card that does not exist, and no sound server.
silent_home=$work/silent-home
mkdir -p "$silent_home"
printf 'pcm.!default { type hw card 7 }\nctl.!default { type hw card 7 }\n' >"$silent_home/.asoundrc"
runs=$((runs + 1))
player_log=$artefacts/player-$runs.log
folder=$(mktemp -d "$work/program-XXXXXX")
cp "$player" "$folder/quorlin-radio"
HOME=$silent_home "$folder/quorlin-radio" >"$player_log" 2>&1 &
player_pid=$!
check "the player starts without a sound device" wait_until 15 name_window "$main_title"
window=$(name_window "$main_title")
wx=50 wy=50
check "its media session is on the bus" wait_until 10 listed
for ((n = 1; n <= 31; n++)); do
    mpris next
done
check "station 31 is chosen" wait_until 10 track_is_31
if [ -n "$renderer" ]; then
    /usr/bin/convert "$artefacts/reference-no-sound-device.png" -crop 140x20+80+132 +repage \
        "$work/label-no-sound-device.png"
    check "the status line says 无法打开声音设备 as drawn headless" \
        wait_until 20 label_now_is label-no-sound-device
fi
shot no-sound-device
check "the media session does not report Playing" test "$(mpris status)" != Playing
check "退出 ends it" menu_choose menu-exit-silent Up Return
check "with exit code 0" player_exited 5

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
