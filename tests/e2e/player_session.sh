# What the scripts driving the real player share, sourced by them: what every
# end-to-end script has (script_checks.sh), a temporary folder whose processes are
# stopped on exit (the player first, then `pids`, last first), a deadline for every wait,
# numbered screenshots and their crops (in $artefacts and $work), finding the player's
# windows and its end, and a private home whose ALSA default device is a file sink, so
# the player's own sound output writes real sound where the script can read it back.

source "$(dirname "${BASH_SOURCE[0]}")/script_checks.sh"

# start_player_session <name> <seconds>: sets `work`, `pids`, `player_pid`, `sound` (the
# sink's file) and the counters of `check`; every wait ends by <seconds> from now, so a
# player that hangs at every step still lets the script end in good time.
start_player_session() {
    work=$(mktemp -d "/tmp/quorlin-$1-XXXXXX")
    pids=()
    player_pid=""
    failures=0
    passes=0
    deadline=$((SECONDS + $2))
    trap stop_player_session EXIT

    export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
    export XDG_DATA_HOME=$work/data NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory
    # No sound server: the player's output falls back to ALSA's "default", which this
    # .asoundrc makes a file sink in a fixed sample format, so the test can read the
    # sound back.
    export HOME=$work/home PULSE_SERVER=unix:$work/no-pulse
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
    # The journeys play the catalogue's own addresses, mapped to local servers: the
    # station directory stays out (a script about the directory writes its own settings).
    mkdir -p "$XDG_CONFIG_HOME/quorlin-radio"
    printf '[Directory]\r\nEnabled=0\r\n' >"$XDG_CONFIG_HOME/quorlin-radio/settings.ini"
    sound=$work/out.raw
    cat >"$HOME/.asoundrc" <<ASOUNDRC
pcm.!default {
    type plug
    slave { pcm "recording"; format S16_LE; rate 44100; channels 2 }
}
pcm.recording {
    type file
    slave.pcm "null"
    file "$sound"
    format "raw"
}
ASOUNDRC
}

stop_player_session() {
    local pid i
    if [ -n "$player_pid" ]; then
        kill "$player_pid" 2>/dev/null || true
        wait "$player_pid" 2>/dev/null || true
    fi
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[$i]}
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}

# A failed check shows the end of the player's log (`player_log`) when there is one.
show_check_context() {
    if [ -n "${player_log:-}" ] && [ -f "$player_log" ]; then
        tail -n 3 "$player_log" | sed 's/^/    /'
    fi
}

# The sink's file: its size, whether anything was written, whether it grows within
# <seconds>, and whether it stops growing: the same size at every look for <seconds>
# (at least that long: wait_until looks every 0.1 s and more), within <limit> seconds.
# The sink writes S16_LE stereo at 44100 Hz (the plug converts to it): `audio_bytes <ms>` is that much of it.
size_of() { stat -c %s "$1" 2>/dev/null || echo 0; }
has_sound() { [ "$(size_of "$sound")" -gt 0 ]; }
audio_bytes() { echo $(($1 * 44100 * 2 * 2 / 1000)); }
size_above() { [ "$(size_of "$1")" -gt "$2" ]; } # size_above <file> <bytes>
grows() { # grows <file> <seconds>
    wait_until "$2" size_above "$1" "$(size_of "$1")"
}
quiet_size=-1
quiet_looks=0
unchanged_for() { # unchanged_for <file> <looks>: counts the looks that saw the last size
    local now
    now=$(size_of "$1")
    if [ "$now" -eq "$quiet_size" ]; then
        quiet_looks=$((quiet_looks + 1))
    else
        quiet_size=$now
        quiet_looks=0
    fi
    [ "$quiet_looks" -ge "$2" ]
}
still() { # still <file> <seconds> <limit>
    quiet_size=-1
    quiet_looks=0
    wait_until "$3" unchanged_for "$1" $(($2 * 10))
}

# Screenshots of the whole screen into $artefacts, numbered in order, each once the
# screen has settled; crops of them (screen coordinates) into $work, compared pixel for
# pixel (ImageMagick's own tools: a `convert` earlier on the PATH may be another program).
step=0
shot_name=""
shot() { # shot <name>: the name it was saved under is in shot_name.
    step=$((step + 1))
    shot_name=$(printf '%02d-%s' "$step" "$1")
    screenshot "$artefacts/$shot_name.png"
}
# crop <shot> <x> <y> <w> <h> <out>
crop() { /usr/bin/convert "$artefacts/$1.png" -crop "$4x$5+$2+$3" +repage "$work/$6.png"; }
# differing <a> <b>: the count of pixels that differ between two crops of one size.
differing() { /usr/bin/compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }
same_crops() { [ "$(differing "$1" "$2")" = 0 ]; }
different_crops() { [ "$(differing "$1" "$2")" != 0 ]; }
# changed_on_screen <crop> <x> <y> <w> <h>: that part of the screen as it is now differs
# from the crop (taken at the same place before).
changed_on_screen() {
    import -window root "$work/now.png"
    /usr/bin/convert "$work/now.png" -crop "$4x$5+$2+$3" +repage "$work/now-crop.png"
    [ "$(/usr/bin/compare -metric AE "$work/now-crop.png" "$work/$1.png" null: 2>&1 || true)" != 0 ]
}

# The player's windows on the screen: the first visible one whose title matches, the
# visible ones of its class, a visible one the list <before> did not hold, and whether
# a window is gone.
name_window() { xdotool search --onlyvisible --name "$1" | head -n1; }
visible_windows() { xdotool search --onlyvisible --classname quorlin-radio | sort; }
new_window() { # new_window <before>
    local w
    w=$(comm -13 <(printf '%s\n' "$1") <(visible_windows) | head -n1)
    [ -n "$w" ] && echo "$w"
}
gone() { ! visible_windows | grep -qx "$1"; }

# player_exited <seconds>: the player ended by itself; its code is in player_code.
player_exited() {
    wait_until "$1" process_gone "$player_pid" || return 1
    player_code=0
    wait "$player_pid" || player_code=$?
    player_pid=""
}
