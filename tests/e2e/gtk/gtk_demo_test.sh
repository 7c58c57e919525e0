#!/usr/bin/env bash
# Drives examples/gtk_demo on a private desktop as a person would: the window at
# (50, 50) 300 x 160, a click that changes the button's colour, the tray icon's menu
# (asked for over D-Bus as a tray host does) choosing commands with the keyboard, a
# drag that moves the window, minimise, hide and show, a close request and the menu's
# exit, both with exit code 0; and no display: one line and a non-zero exit.
#   gtk_demo_test.sh <gtk_demo> <e2e_gtk> <artefact folder>
# Runs inside a loopback-only network namespace (re-executes itself under unshare);
# every process it starts is stopped by its PID, every wait is bounded.
set -euo pipefail

demo=$1
helper=$2
artefacts=$3

source "$(dirname "$0")/../script_checks.sh"
run_in_private_network QUORLIN_GTK_DEMO_NETNS -- "$@"

mkdir -p "$artefacts"
work=$(mktemp -d /tmp/quorlin-gtk-demo-XXXXXX)
pids=()
demo_pid=""

cleanup() {
    local pid
    [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null || true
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
# A failed check shows the end of the demo's output.
show_check_context() {
    if [ -f "$work/demo.out" ]; then
        tail -n 3 "$work/demo.out" "$work/demo.err" | sed 's/^/    /'
    fi
}

# --- the private desktop ----------------------------------------------------------------

export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work XDG_CACHE_HOME=$work NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory
source "$(dirname "$0")/../private_desktop.sh"
start_x_server
start_window_manager
start_session_bus

"$helper" --sni-watcher 280 >"$work/watcher.out" 2>&1 &
pids+=($!)
wait_until 10 grep -q watching "$work/watcher.out" || { echo "the tray watcher did not start"; exit 1; }

# --- helpers -----------------------------------------------------------------------------------

shot() { screenshot "$artefacts/$1.png"; } # once the screen has settled

# screen_pixel_is <x> <y> <r,g,b>: the pixel of the screen as it is now.
screen_pixel_is() {
    import -window root "$work/now.png"
    [ "$(/usr/bin/convert "$work/now.png" -format \
        "%[fx:round(255*p{$1,$2}.r)],%[fx:round(255*p{$1,$2}.g)],%[fx:round(255*p{$1,$2}.b)]" info:-)" = "$3" ]
}

# pixel <shot> <x> <y>: "r,g,b" of the screenshot's pixel.
pixel() {
    /usr/bin/convert "$artefacts/$1.png" -format \
        "%[fx:round(255*p{$2,$3}.r)],%[fx:round(255*p{$2,$3}.g)],%[fx:round(255*p{$2,$3}.b)]" info:-
}

pixel_is() { [ "$(pixel "$1" "$2" "$3")" = "$4" ]; }

geometry() { xdotool getwindowgeometry "$window" | tr '\n' ' '; }
geometry_is() { # geometry_is <x,y> <w>x<h>
    local g
    g=$(geometry)
    [[ "$g" == *"Position: $1 "* && "$g" == *"Geometry: $2"* ]]
}

start_demo() {
    local before
    before=$(grep -c '^registered' "$work/watcher.out" || true)
    : >"$work/demo.out"
    "$demo" >"$work/demo.out" 2>"$work/demo.err" &
    demo_pid=$!
    wait_until 10 grep -q '^window' "$work/demo.out" || return 1
    wait_until 10 xdotool search --onlyvisible --name 'Quorlin GTK' || return 1
    window=$(xdotool search --onlyvisible --name 'Quorlin GTK' | head -n1)
    wait_until 10 registrations_above "$before" || return 1
    item=$(grep '^registered' "$work/watcher.out" | tail -n1 | cut -d' ' -f2)
}

# demo_exited <seconds>: the demo ended by itself; its code is in demo_code.
demo_exited() {
    wait_until "$1" process_gone "$demo_pid" || return 1
    demo_code=0
    wait "$demo_pid" || demo_code=$?
    demo_pid=""
}

# dragged_to <x> <y> <window x,y>: with the button held on the background, the pointer
# nudged to (x, y) has the window manager's move take the window to <window x,y>.
dragged_to() {
    nudge "$1" "$2"
    geometry_is "$3" 300x160
}

# Counts, and tests on them for wait_until (which runs its command afresh each time).
visible_windows() { xdotool search --onlyvisible --classname gtk_demo | wc -l; }
windows_above() { [ "$(visible_windows)" -gt "$1" ]; }
menu_count() { grep -c '^menu' "$work/demo.out" || true; }
menus_above() { [ "$(menu_count)" -gt "$1" ]; }
registrations_above() { [ "$(grep -c '^registered' "$work/watcher.out" || true)" -gt "$1" ]; }

# tray_choose <keys...>: right click on the tray icon (as a host reports it), then the
# keys in the menu; waits for the demo to report the choice.
tray_choose() {
    local before windows
    before=$(menu_count)
    windows=$(visible_windows)
    gdbus call --session --dest "$item" --object-path /StatusNotifierItem \
        --method org.kde.StatusNotifierItem.ContextMenu 400 300 >/dev/null
    # The menu is one more visible window of the demo. GTK takes the keyboard as it maps
    # the menu and draws it after that: once the screen has settled, keys go to it.
    wait_until 5 windows_above "$windows" || return 1
    settle
    [ -n "${menu_shot:-}" ] && shot "$menu_shot"
    menu_shot=""
    xdotool key --delay 80 "$@"
    wait_until 5 menus_above "$before"
}

iconic() { xprop -id "$window" WM_STATE | grep -q 'Iconic'; }
mapped() { xwininfo -id "$window" | grep -q 'IsViewable'; }
unmapped() { xwininfo -id "$window" | grep -q 'IsUnMapped'; }

# --- the demo, step by step -----------------------------------------------------------------------

check "the demo starts and its tray icon registers" start_demo
check "the window is at (50, 50), 300 x 160" geometry_is 50,50 300x160
wait_until 5 screen_pixel_is 200 130 200,40,40 || true
shot start
check "the button is red" pixel_is start 200 130 200,40,40
check "the background is drawn" pixel_is start 60 60 30,30,30

xdotool mousemove 200 130 click 1
check "a click changes the colour" wait_until 5 grep -q '^colour 1' "$work/demo.out"
wait_until 5 screen_pixel_is 200 130 40,170,60 || true
shot clicked
check "the button is green" pixel_is clicked 200 130 40,170,60

menu_shot=menu
check "the tray menu's first entry changes the colour" tray_choose Down Return
check "the colour changed again" wait_until 5 grep -q '^colour 2' "$work/demo.out"
wait_until 5 screen_pixel_is 200 130 40,90,220 || true
shot after-menu
check "the button is blue" pixel_is after-menu 200 130 40,90,220

# A press on the background is a caption press: the window manager drags the window.
# The window manager takes the pointer a moment after the press; motions before that
# move nothing, so the pointer is nudged until the window follows.
xdotool mousemove 60 190 mousedown 1
wait_until 5 dragged_to 160 290 150,150 || true
wait_until 5 dragged_to 260 390 250,250 || true
xdotool mouseup 1
check "a drag on the background moves the window" wait_until 5 geometry_is 250,250 300x160
shot moved
check "the moved window still shows its button" pixel_is moved 400 330 40,90,220

check "the tray menu minimises" tray_choose Down Down Return
check "the window is minimised" wait_until 5 iconic
check "the tray menu hides the window" tray_choose Down Down Down Return
check "the window is hidden" wait_until 5 unmapped
check "the tray menu shows it again" tray_choose Down Down Down Return
check "the window is shown and restored" wait_until 5 mapped
check "where it was" wait_until 5 geometry_is 250,250 300x160
wait_until 5 screen_pixel_is 400 330 40,90,220 || true
shot restored
check "and drawn" pixel_is restored 400 330 40,90,220

xdotool windowactivate --sync "$window" key alt+F4
check "a close request ends the demo" demo_exited 5
check "with exit code 0" test "${demo_code:-1}" -eq 0

check "the demo starts again" start_demo
check "the tray menu's exit entry is chosen" tray_choose Up Return
check "the exit entry ends the demo" demo_exited 5
check "with exit code 0" test "${demo_code:-1}" -eq 0

# --- no display ---------------------------------------------------------------------------------------

set +e
env -u DISPLAY -u WAYLAND_DISPLAY "$demo" >"$work/nodisplay.out" 2>"$work/nodisplay.err"
code=$?
set -e
check "without a display the demo exits non-zero" test "$code" -ne 0
check "saying so in one line" test "$(wc -l <"$work/nodisplay.err")" -eq 1
check "and printing nothing else" test ! -s "$work/nodisplay.out"
echo "no display: $(cat "$work/nodisplay.err")"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
