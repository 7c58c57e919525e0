// What our HTTP readers (the ICY reader and the HLS reader) send and how they read a
// status: the head of one HTTP/1.0 GET for an address (its path and query without the
// fragment, its host, its credentials as Basic authorisation), which answers are
// redirects, and what a failed status means to the player.
#pragma once

#include "platform/media/media_url.h"
#include "platform/media/play_state_table.h"

#include <string>

namespace plat {

// "GET <path> HTTP/1.0", "Host:" and, when the address carries user:password,
// "Authorization: Basic ..." lines; the caller adds its own and the blank line.
std::string httpRequestHead(const UrlParts& parts);

bool isHttpRedirect(int status);

// ServerError for 5xx, ClientError for 4xx, OpenFailed for anything else.
EngineCondition httpStatusFailure(int status);

} // namespace plat
