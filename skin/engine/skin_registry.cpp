// The skin registry: numbering, appending and the purge of destroyed windows.
#include "skin/engine/skin_registry.h"

#include <cstddef>

SkinWindowRecord* SkinRegistry::window(int32_t number)
{
    if (number < 1 || number > count())
        return nullptr;
    return m_records[static_cast<std::size_t>(number) - 1].get();
}

const SkinWindowRecord* SkinRegistry::window(int32_t number) const
{
    return const_cast<SkinRegistry*>(this)->window(number);
}

int32_t SkinRegistry::append(SkinWindowRecord record)
{
    m_records.push_back(std::make_unique<SkinWindowRecord>(std::move(record)));
    return count();
}

int32_t SkinRegistry::servingRecord(plat::Hwnd host) const
{
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        if (m_records[i]->hostWindow == host && m_records[i]->windowState != skinWindowDestroyed)
            return static_cast<int32_t>(i) + 1;
    }
    return 0;
}

void SkinRegistry::purgeDestroyed(plat::Hwnd servedHost)
{
    // Collect first, then remove from the back, so the positions collected stay valid.
    std::vector<std::size_t> doomed;
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        if (m_records[i]->windowState == skinWindowDestroyed && m_records[i]->hostWindow != servedHost)
            doomed.push_back(i);
    }
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(*it));
}
