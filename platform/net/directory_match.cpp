// The best-match rule for a catalogue station's name; see directory_match.h.
#include "platform/net/directory_match.h"

#include "platform/text/code_page.h"

#include <tuple>

namespace plat {

namespace {

// Whether `needle` occurs in `haystack` starting on a character of it: a byte search
// alone could match the trail byte of one character and the lead of the next.
bool containsOnCharacters(std::string_view haystack, std::string_view needle)
{
    size_t at = 0;
    while (at + needle.size() <= haystack.size()) {
        if (haystack.compare(at, needle.size(), needle) == 0)
            return true;
        at += isGbkLeadByte(static_cast<unsigned char>(haystack[at])) && at + 1 < haystack.size() ? 2 : 1;
    }
    return false;
}

} // namespace

std::string normalisedStationName(std::string_view gbk)
{
    std::string out;
    bool pendingSpace = false;
    auto put = [&](char c) {
        if (pendingSpace && !out.empty())
            out += ' ';
        pendingSpace = false;
        out += c;
    };
    size_t at = 0;
    while (at < gbk.size()) {
        auto lead = static_cast<unsigned char>(gbk[at]);
        if (isGbkLeadByte(lead) && at + 1 < gbk.size()) {
            auto trail = static_cast<unsigned char>(gbk[at + 1]);
            at += 2;
            if (lead == 0xA1 && trail == 0xA1) {
                pendingSpace = true;
            } else if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) {
                char ascii = static_cast<char>(trail - 0x80);
                put(ascii >= 'A' && ascii <= 'Z' ? static_cast<char>(ascii - 'A' + 'a') : ascii);
            } else {
                put(static_cast<char>(lead));
                out += static_cast<char>(trail);
            }
            continue;
        }
        ++at;
        if (lead == ' ' || lead == '\t')
            pendingSpace = true;
        else
            put(lead >= 'A' && lead <= 'Z' ? static_cast<char>(lead - 'A' + 'a') : static_cast<char>(lead));
    }
    return out;
}

int32_t bestDirectoryMatch(std::string_view wanted, const std::vector<DirectoryStation>& stations)
{
    std::string key = normalisedStationName(wanted);
    if (key.empty())
        return 0;
    int32_t best = 0;
    // Larger is better, compared in the header's order of precedence.
    std::tuple<bool, bool, int32_t, int32_t> bestRank {};
    for (size_t i = 0; i < stations.size(); ++i) {
        const DirectoryStation& station = stations[i];
        std::string name = normalisedStationName(station.name);
        bool equal = name == key;
        if (!equal && !containsOnCharacters(name, key))
            continue;
        std::tuple<bool, bool, int32_t, int32_t> rank { equal, station.lastCheckOk, station.votes,
            station.clickCount };
        if (best == 0 || rank > bestRank) {
            best = static_cast<int32_t>(i + 1);
            bestRank = rank;
        }
    }
    return best;
}

} // namespace plat
