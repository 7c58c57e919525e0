// The status label of mainWindow: what playback last said (the player's state, the
// station with the title its stream sends), and for a moment a notice above it (the
// volume), after which that text is back. Every writer of the label goes through
// here, so a notice never loses what it covered. UI thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// mainWindow's timer that ends a notice.
constexpr uintptr_t statusNoticeTimer = 1;
// How long a notice stays.
constexpr uint32_t statusNoticeMs = 1500;

// Playback's text (GBK): shown now, or once the notice showing ends.
void showStatus(const std::string& text);
// What playback's text is now (not the notice).
const std::string& playbackStatus();

// Shows `text` over playback's text for statusNoticeMs; a new notice replaces one
// still showing and starts its time again.
void showNotice(const std::string& text);
// mainWindow's WM_TIMER for statusNoticeTimer: playback's text is back.
void endNotice();

// The text as the label can show it: the label places text from half its font size a
// byte, centred, so a longer text would lose both its ends. Cut at a character to what
// fits, "…" standing for the rest.
std::string fitStatusText(const std::string& text);

// What the label says while the current station plays: its name, and "name — title"
// fitted once its stream names what it plays (the title as GBK, cleaned).
std::string playingStatusText();
// The stream's title as GBK without control characters; empty when it sends none.
std::string streamTitleGbk();
