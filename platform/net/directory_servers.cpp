// The rotation of the directory's servers; see directory_servers.h.
#include "platform/net/directory_servers.h"

#include <algorithm>
#include <random>

namespace plat {

// Keeps a shuffled list and a wrapping index into it: reset() fixes the order and restarts at the
// first entry, current() reads at the index, advance() steps it, from 2 to 0 among three names.
void DirectoryServerRing::reset(std::vector<std::string> names, uint32_t seed)
{
    m_names = std::move(names);
    std::minstd_rand generator(seed);
    std::shuffle(m_names.begin(), m_names.end(), generator);
    m_at = 0;
}

std::string DirectoryServerRing::current() const { return m_names.empty() ? std::string() : m_names[m_at]; }

void DirectoryServerRing::advance()
{
    if (!m_names.empty())
        m_at = (m_at + 1) % m_names.size();
}

} // namespace plat
