// What the application asks of the station directory: searches by name and click
// reports, their results arriving later as a message to a window it names. The
// directory client (directory_client.h) answers over the network; tests put a
// scripted stand-in in its place. Header only: the application includes it without
// linking the network library. UI thread only.
#pragma once

#include "platform/core/handles.h"
#include "platform/net/directory_fetch.h"
#include "platform/net/directory_station.h"

#include <cstdint>
#include <string>

namespace plat {

class StationDirectory {
public:
    virtual ~StationDirectory() = default;

    // Each result then arrives as sendMessage(host, message, requestId, failure) from
    // the message loop. 1, or 0 for a dead host.
    virtual int32_t attach(Hwnd host, uint32_t message) = 0;
    // Starts a search; abandons an earlier one (its result never arrives). The request
    // id (from 1), or 0 when not attached or the name is blank.
    virtual uint32_t search(DirectoryQuery query) = 0;
    // Reports that the user plays a directory station. The request id, or 0.
    virtual uint32_t reportClick(const std::string& stationUuid) = 0;
    // The result being delivered: valid during the host's handler of the message.
    virtual const DirectoryResult& result() const = 0;
};

} // namespace plat
