// A stand-in for the station directory in tests of the application and in the tools that
// draw its windows: it sends nothing anywhere. Tests read the searches and clicks asked
// for and answer a search when they choose, through the host's message as the real
// client does. Header only, beside the interface.
#pragma once

#include "platform/core/message_queue.h"
#include "platform/net/station_directory.h"

#include <string>
#include <vector>

namespace plat {

class ScriptedStationDirectory final : public StationDirectory {
public:
    int32_t attach(Hwnd host, uint32_t message) override
    {
        m_host = host;
        m_message = message;
        return host ? 1 : 0;
    }
    uint32_t search(DirectoryQuery query) override
    {
        if (!m_host || query.name.empty())
            return 0;
        searches.push_back(std::move(query));
        return m_latestSearch = m_nextId++;
    }
    uint32_t reportClick(const std::string& stationUuid) override
    {
        if (!m_host)
            return 0;
        clicks.push_back(stationUuid);
        return m_nextId++;
    }
    const DirectoryResult& result() const override { return m_result; }

    // Answers the newest search (or `requestId`) with `result` now.
    void answer(DirectoryResult result, uint32_t requestId = 0)
    {
        result.requestId = requestId ? requestId : m_latestSearch;
        m_result = std::move(result);
        sendMessage(m_host, m_message, m_result.requestId, static_cast<int32_t>(m_result.failure));
    }
    uint32_t latestSearch() const { return m_latestSearch; }

    std::vector<DirectoryQuery> searches;
    std::vector<std::string> clicks;

private:
    Hwnd m_host = 0;
    uint32_t m_message = 0;
    uint32_t m_nextId = 1;
    uint32_t m_latestSearch = 0;
    DirectoryResult m_result;
};

} // namespace plat
