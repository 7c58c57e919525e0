// Playback: the current station, stepping through the catalogue, play/stop from the
// switch, and the status label's text for each play state the component reports.
// Drives the component of appWindows().player; writes the current-station globals.
#pragma once

#include "app/outside_station.h"

#include <cstdint>
#include <string>

// The component's settings as the main window's layout gives them.
void applyPlayerLayoutSettings();

// Makes catalogue station `index` current (its catalogue name and frequency label) and
// writes `url` to the component, which starts it at once. The switch and the status
// label keep their state until the component reports. An index outside the catalogue
// changes nothing.
void setStation(int32_t index, const std::string& url);

// Makes a station from outside the catalogue current (index 0, its name and label) and
// writes its address to the component, which starts it at once; a directory station's
// play is reported to the directory.
void playOutsideStation(const OutsideStation& station);

// The station before / after the current one in catalogue order; nothing at either
// end. With no station chosen, previous does nothing and next plays station 1.
void playPrevious();
void playNext();

// Plays when the play switch reads 1 (and a station was chosen), else stops; the
// switch and the tray entry then offer the opposite ("停止" while a station connects or
// plays, "播放" otherwise).
void togglePlay();

// Puts the play switch at 1 ("stop": a station connects or plays) or 0 ("play"),
// repainted when it changes, and the tray entry at "停止" or "播放" to match. Every
// change of playback calls it, so the two always show what a click does.
void showPlaySwitchActive(bool active);
// The tray entry "播放"/"停止": flips the switch (repainted), then togglePlay.
void flipPlaySwitch();

// The status label's text for a play state; code 3 gives the current station's name.
std::string statusText(int32_t playState);
// Puts the text of the component's playState into the status label (code 3: the
// station, with its stream's title when it sends one) and the switch at what a click
// does now; a station that plays (code 3) is recorded in the recent file.
void onPlayerStatusChange();
// The stream named what it plays: the status line (while the station plays), the tray
// tooltip and the media session show it.
void onNowPlayingChange();
