// The worker thread's side of the directory client; see directory_fetch.h.
#include "platform/net/directory_fetch.h"

#include "platform/net/directory_json.h"
#include "platform/net/directory_match.h"
#include "platform/net/directory_text.h"
#include "platform/net/https_get.h"
#include "platform/text/code_page.h"

#include <algorithm>

#ifndef QUORLIN_VERSION
#error "QUORLIN_VERSION names the program's version (platform/net/CMakeLists.txt)"
#endif

namespace plat {

namespace {

// Countries one search asks for in turn; more is not a lookup but a crawl.
constexpr size_t maxCountries = 8;

DirectoryFailure failureFor(HttpsFailure failure)
{
    switch (failure) {
    case HttpsFailure::None:
        return DirectoryFailure::None;
    case HttpsFailure::Timeout:
        return DirectoryFailure::Timeout;
    case HttpsFailure::TooLarge:
        return DirectoryFailure::TooLarge;
    case HttpsFailure::Insecure:
        return DirectoryFailure::Insecure;
    // A cancelled transfer shares NoNetwork, which worthAnotherServer would retry; ask therefore
    // polls `cancelled` itself before moving on.
    case HttpsFailure::NoNetwork:
    case HttpsFailure::Cancelled:
        break;
    }
    return DirectoryFailure::NoNetwork;
}

// Whether another server may do better: it did not answer, or answered with a 5xx.
bool worthAnotherServer(DirectoryFailure failure, int32_t status)
{
    // A 503 or a timeout moves on to the next server, while a 404, a TooLarge answer or a success
    // ends the request at once.
    return failure == DirectoryFailure::NoNetwork || failure == DirectoryFailure::Timeout
        || failure == DirectoryFailure::Insecure || (failure == DirectoryFailure::HttpError && status >= 500);
}

std::string searchPath(const std::string& utf8Name, int32_t limit)
{
    return "/json/stations/search?name=" + percentEncoded(utf8Name) + "&limit=" + std::to_string(limit)
        + "&hidebroken=true&order=votes&reverse=true";
}

// The kept station `a` decides the test: with a uuid only an equal uuid matches, without one the
// addresses are compared. Two stations that both lack a uuid are thus not merged merely because
// both uuids are empty.
bool sameStation(const DirectoryStation& a, const DirectoryStation& b)
{
    return a.stationUuid.empty() ? a.url == b.url : a.stationUuid == b.stationUuid;
}

} // namespace

DirectoryFetcher::DirectoryFetcher(DirectorySettings settings)
    : m_settings(std::move(settings))
{
}

std::string DirectoryFetcher::userAgent() { return std::string("quorlin-radio/") + QUORLIN_VERSION; }

// Runs one blocking GET and folds transport failures and HTTP statuses into one Answer. The status
// is kept beside the failure because worthAnotherServer tells a 5xx from other HTTP errors by it.
DirectoryFetcher::Answer DirectoryFetcher::fetch(
    const std::string& host, const std::string& path, const std::function<bool()>& cancelled) const
{
    HttpsRequest request;
    request.url = "https://" + host + path;
    request.userAgent = userAgent();
    request.connectTimeout = m_settings.connectTimeout;
    request.totalTimeout = m_settings.totalTimeout;
    request.maxBytes = directoryMaxAnswerBytes;
    request.cancelled = cancelled;
    HttpsResponse response = httpsGet(request);
    Answer answer;
    answer.status = response.status;
    answer.failure = failureFor(response.failure);
    // A transport failure keeps its own reason; only a completed transfer is judged by its status,
    // so a 404 becomes HttpError and a 204 passes.
    if (answer.failure == DirectoryFailure::None && (response.status < 200 || response.status > 299))
        answer.failure = DirectoryFailure::HttpError;
    if (answer.failure == DirectoryFailure::None)
        answer.body = std::move(response.body);
    return answer;
}

bool DirectoryFetcher::ensureServers(const std::function<bool()>& cancelled, Answer& answer)
{
    // A list once loaded is kept for the life of the fetcher. The fallback below leaves the flag
    // false, so the next request asks for the list again.
    if (m_serversFromList)
        return true;
    Answer list = fetch(m_settings.serverListHost, "/json/servers", cancelled);
    std::vector<std::string> names;
    // An HTTP error, an oversized answer or a malformed body leaves `names` empty and goes on to
    // the fallback; only the three failures tested next end the request here.
    if (list.failure == DirectoryFailure::None)
        list.failure = parseServerNames(list.body, m_settings.serverSuffix, names);
    if (list.failure == DirectoryFailure::NoNetwork || list.failure == DirectoryFailure::Timeout
        || list.failure == DirectoryFailure::Insecure) {
        // No answer to trust at all: asking the same name for the search fares no better.
        answer = list;
        return false;
    }
    m_serversFromList = !names.empty();
    // The ring is never filled from an empty list: with no usable name it holds the list's host
    // alone, and ask then makes a single try.
    if (names.empty())
        names.push_back(m_settings.serverListHost);
    m_servers.reset(std::move(names), m_seeds());
    return true;
}

DirectoryFetcher::Answer DirectoryFetcher::ask(
    const std::string& path, const std::function<bool()>& cancelled)
{
    Answer answer;
    if (!ensureServers(cancelled, answer))
        return answer;
    // Bounded by the ring too, so no server is asked twice for one request: two servers give two
    // tries, ten give three.
    int32_t tries = std::min(directoryMaxTries, static_cast<int32_t>(m_servers.size()));
    for (int32_t i = 0; i < tries; ++i) {
        answer = fetch(m_servers.current(), path, cancelled);
        // The function is tested before it is called because calling an empty std::function
        // throws.
        if (!worthAnotherServer(answer.failure, answer.status) || (cancelled && cancelled()))
            return answer;
        // Advances after the last failed try as well, so the next request starts past the servers
        // that just failed; a server that answered stays current.
        m_servers.advance();
    }
    return answer;
}

DirectoryResult DirectoryFetcher::search(const DirectoryQuery& query, const std::function<bool()>& cancelled)
{
    DirectoryResult result;
    result.kind = DirectoryRequestKind::Search;
    // Cleaned as a directory name is, then in the directory's UTF-8.
    std::string name = gbkToUtf8(cleanDirectoryText(gbkToUtf8(query.name)));
    // A limit of 0 or less becomes 1 and 500 becomes 100. It cuts the merged list below and is not
    // sent to the server, since filtering first by country could otherwise leave too few stations.
    int32_t limit = std::clamp(query.limit, 1, static_cast<int32_t>(directoryMaxStations));
    std::vector<std::string> countries;
    for (const std::string& code : query.countryCodes) {
        std::string clean = directoryCountryCode(code);
        // Unusable codes, repeats and anything past the eighth distinct code are dropped. If
        // nothing is left, the list is empty and the filter below keeps every country.
        if (!clean.empty() && countries.size() < maxCountries
            && std::find(countries.begin(), countries.end(), clean) == countries.end())
            countries.push_back(clean);
    }

    // Every country's stations of that name, the best voted first; the countries asked
    // for are picked out of them, so the most a filter keeps is what one answer holds.
    Answer answer = ask(searchPath(name, static_cast<int32_t>(directoryMaxStations)), cancelled);
    result.httpStatus = answer.status;
    std::vector<DirectoryStation> stations;
    if (answer.failure == DirectoryFailure::None)
        answer.failure = parseStations(answer.body, stations);
    if (answer.failure != DirectoryFailure::None) {
        result.failure = answer.failure;
        return result;
    }
    std::vector<DirectoryStation> merged;
    for (DirectoryStation& station : stations) {
        const bool wanted = countries.empty()
            || std::find(countries.begin(), countries.end(), station.countryCode) != countries.end();
        // The first of several equal stations in the answer's order is kept. `station` is moved
        // from only after the comparison has finished with it.
        if (wanted && std::none_of(merged.begin(), merged.end(), [&](const auto& kept) {
                return sameStation(kept, station);
            }))
            merged.push_back(std::move(station));
    }
    // Stable, so stations with equal votes keep the answer's order, which bestDirectoryMatch uses
    // as its last tie-break.
    std::stable_sort(
        merged.begin(), merged.end(), [](const auto& a, const auto& b) { return a.votes > b.votes; });
    if (merged.size() > static_cast<size_t>(limit))
        merged.resize(static_cast<size_t>(limit));
    result.stations = std::move(merged);
    // Must follow the sort and the cut, because the 1-based position refers to the final list. It
    // takes the GBK query.name, not the UTF-8 `name`, as the matching rule works on GBK texts.
    result.bestMatch = bestDirectoryMatch(query.name, result.stations);
    // An answer that parsed but left no station, whether empty or filtered out entirely, is
    // reported as NoMatch.
    if (result.stations.empty())
        result.failure = DirectoryFailure::NoMatch;
    return result;
}

DirectoryResult DirectoryFetcher::click(
    const std::string& stationUuid, const std::function<bool()>& cancelled)
{
    DirectoryResult result;
    result.kind = DirectoryRequestKind::Click;
    // The uuid enters the path without percent-encoding, so the caller must pass one already
    // checked.
    Answer answer = ask("/json/url/" + stationUuid, cancelled);
    result.httpStatus = answer.status;
    DirectoryStation station;
    if (answer.failure == DirectoryFailure::None)
        answer.failure = parseClickAnswer(answer.body, station);
    result.failure = answer.failure;
    // On success the list holds exactly the one station answered; on failure it stays empty.
    if (answer.failure == DirectoryFailure::None)
        result.stations.push_back(std::move(station));
    return result;
}

} // namespace plat
