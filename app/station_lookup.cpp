// The lookup of built-in stations in the station directory; see station_lookup.h.
#include "app/station_lookup.h"

#include "app/app_windows.h"
#include "app/globals.h"
#include "app/history.h"
#include "app/media_session_bridge.h"
#include "app/player_control.h"
#include "app/reserved_address.h"
#include "app/station_cache.h"
#include "app/status_line.h"
#include "skin/controls/skin_controls.h"

#include <vector>

namespace {

// The regions the built-in catalogue covers.
const std::vector<std::string> countries { "CN", "HK", "MO", "TW" };

// Finds a playable address for a built-in station on a reserved host, from the cache or by a
// directory search, and hands it to the player. The state is one StationLookup in the globals,
// shared by the start of a station, the directory's answer, the player's reports and the play
// switch. A nonzero request means an answer is awaited, and resolved means the player was given an
// address. Answers count only if their request number matches and the station is still current.
StationLookup& lookup() { return globals().stationLookup; }

// The index is 1-based, and 0 must not reach this, so callers that may hold no station test for 0
// first.
const StationRecord& stationAt(int32_t index)
{
    return globals().stationTable[static_cast<std::size_t>(index) - 1];
}

// A lookup's word in the status line; one that ends it (nothing found, no directory)
// leaves nothing connecting, and the switch offers play again.
void showLookupStatus(const std::string& text, bool ended)
{
    showStatus(text);
    if (ended)
        showPlaySwitchActive(false);
}

void playFound(const std::string& url, const std::string& uuid, bool fromCache)
{
    StationLookup& state = lookup();
    state.resolved = true;
    state.fromCache = fromCache;
    // Starts false for each new address, so that lookupHoldsStatus can tell an address that ended
    // without playing from one that played.
    state.played = false;
    if (appWindows().player)
        appWindows().player->setUrl(url);
    // The directory counts the stations its users play.
    if (!uuid.empty() && appWindows().directory && globals().settings.directoryEnabled)
        (void)appWindows().directory->reportClick(uuid);
}

void search(int32_t index)
{
    StationLookup& state = lookup();
    state.resolved = false;
    state.fromCache = false;
    plat::StationDirectory* directory = appWindows().directory;
    // The request is stored before the player is stopped, so a state reported because of the stop
    // already finds a search running and is held back.
    state.request = directory->search(plat::DirectoryQuery { stationAt(index).name, countries });
    if (appWindows().player)
        appWindows().player->stop();
    showLookupStatus(state.request ? "正在查找电台地址" : "目录中未找到该电台", state.request == 0);
}

std::string failureText(plat::DirectoryFailure failure)
{
    switch (failure) {
    case plat::DirectoryFailure::NoNetwork:
    case plat::DirectoryFailure::Timeout:
    case plat::DirectoryFailure::HttpError:
    case plat::DirectoryFailure::Insecure:
        return "无法连接电台目录";
    default:
        return "目录中未找到该电台";
    }
}

} // namespace

bool playThroughDirectory(int32_t index, const std::string& url)
{
    StationLookup& state = lookup();
    // Reset even when the lookup then declines, so an answer to the previous station's search no
    // longer matches.
    state = StationLookup {};
    if (!globals().settings.directoryEnabled || !appWindows().directory || !isReservedStationAddress(url))
        return false;
    state.station = index;
    if (std::optional<CachedStream> cached = cachedStream(historySection(stationAt(index)))) {
        playFound(cached->url, cached->uuid, true);
        return true;
    }
    search(index);
    return true;
}

void onDirectoryResult(uint32_t requestId)
{
    // Request 0 is refused separately, because an idle lookup also holds 0 and the two would
    // match.
    StationLookup& state = lookup();
    plat::StationDirectory* directory = appWindows().directory;
    // A click's answer, or the answer of a search given up since.
    if (!directory || requestId == 0 || requestId != state.request)
        return;
    state.request = 0;
    // The user has moved to another station, so the answer is dropped without touching the player
    // or the cache.
    if (state.station != globals().currentStationIndex)
        return;
    const plat::DirectoryResult& result = directory->result();
    // The match is 1-based with 0 for none: 1 means stations[0].
    const auto best = static_cast<std::size_t>(result.bestMatch);
    if (result.failure != plat::DirectoryFailure::None || best == 0 || best > result.stations.size()) {
        showLookupStatus(
            failureText(result.failure == plat::DirectoryFailure::None ? plat::DirectoryFailure::NoMatch
                                                                       : result.failure),
            true);
        mediaSessionStateChanged();
        return;
    }
    const plat::DirectoryStation& found = result.stations[best - 1];
    (void)keepStream(historySection(stationAt(state.station)), CachedStream { found.url, found.stationUuid });
    playFound(found.url, found.stationUuid, false);
    mediaSessionStateChanged();
}

bool lookupHoldsStatus(int32_t playState)
{
    StationLookup& state = lookup();
    if (state.station == 0 || state.station != globals().currentStationIndex)
        return false;
    if (state.request != 0)
        return true;
    if (!state.resolved)
        return false;
    if (playState == plat::PLAYSTATE_PLAYING)
        state.played = true;
    if (playState == plat::PLAYSTATE_MEDIA_ENDED && state.fromCache && !state.played
        && !state.searchedAgain) {
        // Forgotten before the new search, so that if it finds nothing the failed address is not
        // taken from the cache next time.
        forgetStream(historySection(stationAt(state.station)));
        // search() leaves this flag alone, which limits the retry to one until
        // playThroughDirectory resets the state.
        state.searchedAgain = true;
        search(state.station);
        return true;
    }
    return false;
}

// Only the request is cleared. The station stays noted as unresolved, which lets resumeLookup
// start over, while a late answer is ignored.
void abandonLookup() { lookup().request = 0; }

bool lookupRunning() { return lookup().request != 0; }

bool resumeLookup()
{
    StationLookup& state = lookup();
    const int32_t current = globals().currentStationIndex;
    // A resolved station is left to the player, which already holds its address. One whose search
    // failed or was abandoned goes through the whole lookup again, cache first.
    if (state.station == 0 || state.station != current || state.resolved)
        return false;
    return playThroughDirectory(current, stationAt(current).url);
}
