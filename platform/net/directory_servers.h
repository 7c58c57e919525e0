// The directory's servers in the order a client tries them: the names its server list
// gave, shuffled once as the directory asks of every client, starting from the first
// and moving on to the next one after a failure. Pure; the worker thread owns it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

class DirectoryServerRing {
public:
    // Replaces the names, shuffled by a generator seeded with `seed`.
    void reset(std::vector<std::string> names, uint32_t seed);
    bool empty() const { return m_names.empty(); }
    size_t size() const { return m_names.size(); }
    // The server to ask now; empty when there is none.
    std::string current() const;
    // After a failure of current(): the next one, wrapping round.
    void advance();
    const std::vector<std::string>& names() const { return m_names; }

private:
    std::vector<std::string> m_names;
    size_t m_at = 0;
};

} // namespace plat
