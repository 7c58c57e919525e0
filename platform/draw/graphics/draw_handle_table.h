// One table of records per kind of drawing object, with ids drawn from one counter,
// so an id is never reused and a stale, deleted or foreign id finds nothing. Each
// table is a ProcessState (platform/core/process_state.h): resetWindowSystem empties
// it, the counter runs on. Internal to platform/draw. UI thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace plat::draw {

uint32_t nextDrawId();

template <typename Id, typename Record> class HandleTable {
public:
    Id add(Record record)
    {
        uint32_t id = nextDrawId();
        m_records.emplace(id, std::move(record));
        return Id { id };
    }
    Record* find(Id id)
    {
        auto it = m_records.find(static_cast<uint32_t>(id));
        return it == m_records.end() ? nullptr : &it->second;
    }
    bool remove(Id id) { return m_records.erase(static_cast<uint32_t>(id)) == 1; }
    size_t size() const { return m_records.size(); }

private:
    std::unordered_map<uint32_t, Record> m_records;
};

} // namespace plat::draw
