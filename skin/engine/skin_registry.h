// The ordered table of skinned windows. A record's 1-based position is the window
// number every callback, operation and painter receives; purging a destroyed record
// closes the gap, so numbers are looked up afresh for every message and never kept.
// Only the user-interface thread touches it.
#pragma once

#include "skin/engine/skin_records.h"

#include <cstdint>
#include <memory>
#include <vector>

class SkinRegistry {
public:
    int32_t count() const { return static_cast<int32_t>(m_records.size()); }

    // The record with that number, or null outside 1..count.
    SkinWindowRecord* window(int32_t number);
    const SkinWindowRecord* window(int32_t number) const;

    // Appends a copy of a complete record; returns its number (the new count).
    int32_t append(SkinWindowRecord record);

    // Number of the first record for host that is not destroyed; 0 when there is none.
    int32_t servingRecord(plat::Hwnd host) const;

    // Removes and frees every destroyed record except those of servedHost, last first.
    void purgeDestroyed(plat::Hwnd servedHost);

    // Frees every record.
    void clear() { m_records.clear(); }

private:
    std::vector<std::unique_ptr<SkinWindowRecord>> m_records;
};

// Appends a copy of a complete control record to window n's array of its kind.
// Returns the control's number (the new count of that array), or -1 when there is no
// window n.
template <class Record>
int32_t appendControl(SkinRegistry& registry, int32_t windowNumber, const Record& record)
{
    SkinWindowRecord* window = registry.window(windowNumber);
    if (!window)
        return -1;
    auto& array = window->controls.of<Record>();
    array.push_back(record);
    const int32_t number = static_cast<int32_t>(array.size());
    window->creationOrder.push_back(SkinControlRef { Record::kind, number });
    return number;
}
