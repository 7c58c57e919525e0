// How the control operations reach a control: host handle and id to a window number,
// a control number and the record, and the one-control repaint (control_repaint.h).
// Internal to skin/controls; the numbers are looked up afresh by every operation and a
// record pointer is never kept across a call that may run application code.
#pragma once

#include "platform/core/handles.h"
#include "skin/controls/skin_lookup.h"
#include "skin/engine/control_repaint.h"
#include "skin/engine/skin_globals.h"
#include "skin/engine/skin_records.h"
#include "skin/engine/skin_registry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace controlaccess {

// The window number of a host (-1 when not skinned or no registry is installed).
inline int32_t windowNumberOf(plat::Hwnd host)
{
    const SkinLookup* lookup = skinGlobals().lookup;
    return lookup ? lookup->findSkinWindow(host, 0, 0) : -1;
}

inline SkinWindowRecord* windowRecord(int32_t windowNumber)
{
    SkinRegistry* registry = skinGlobals().registry;
    return registry ? registry->window(windowNumber) : nullptr;
}

// The lookup of the record's kind.
template <class Record>
int32_t findOfKind(const SkinLookup& lookup, int32_t windowNumber, const std::string& id)
{
    return (lookup.*skinKindTraits<Record>.find)(windowNumber, id);
}

// A control found by host and id: its numbers, valid until application code runs.
template <class Record> struct Located {
    Record* record = nullptr;
    int32_t windowNumber = -1;
    int32_t controlNumber = -1;
    SkinWindowRecord* window = nullptr;

    explicit operator bool() const { return record != nullptr; }
    void repaint() const { repaintControl<Record>(windowNumber, controlNumber); }
};

template <class Record> Located<Record> locate(plat::Hwnd host, const std::string& id)
{
    Located<Record> found;
    const SkinLookup* lookup = skinGlobals().lookup;
    if (!lookup)
        return found;
    int32_t windowNumber = lookup->findSkinWindow(host, 0, 0);
    SkinWindowRecord* window = windowRecord(windowNumber);
    if (!window)
        return found;
    int32_t controlNumber = findOfKind<Record>(*lookup, windowNumber, id);
    Record* record = window->controls.at<Record>(controlNumber);
    if (!record)
        return found;
    found.record = record;
    found.windowNumber = windowNumber;
    found.controlNumber = controlNumber;
    found.window = window;
    return found;
}

// --- the shapes most operations share --------------------------------------------------

// Applies change to the record and repaints it. 1, or 0 when not found.
template <class Record, class Change>
int32_t changeAndRepaint(plat::Hwnd host, const std::string& id, Change change)
{
    Located<Record> found = locate<Record>(host, id);
    if (!found)
        return 0;
    change(*found.record);
    found.repaint();
    return 1;
}

// read(record), or notFound.
template <class Record, class Result, class Read>
Result readOr(plat::Hwnd host, const std::string& id, Result notFound, Read read)
{
    Located<Record> found = locate<Record>(host, id);
    return found ? static_cast<Result>(read(*found.record)) : notFound;
}

template <class Record> int32_t setDisabled(plat::Hwnd host, const std::string& id, int32_t flag)
{
    return changeAndRepaint<Record>(
        host, id, [flag](Record& r) { r.state = flag == 1 ? skinStateDisabled : skinStateNormal; });
}

template <class Record> int32_t isDisabled(plat::Hwnd host, const std::string& id)
{
    return readOr<Record>(host, id, 0, [](const Record& r) { return r.state == skinStateDisabled ? 1 : 0; });
}

// Position 0 appends (result: the new count); 1..count+1 inserts so the entry becomes
// that number (result: the position); anything else inserts nothing (result: the
// position).
template <class Entry> int32_t insertAt(std::vector<Entry>& entries, Entry entry, int32_t position)
{
    const int64_t count = static_cast<int64_t>(entries.size());
    if (position == 0) {
        entries.push_back(std::move(entry));
        return static_cast<int32_t>(entries.size());
    }
    if (position >= 1 && position <= count + 1)
        entries.insert(entries.begin() + (position - 1), std::move(entry));
    return position;
}

// Removes entry n when 1 <= n <= count; other numbers change nothing.
template <class Entry> void removeAt(std::vector<Entry>& entries, int32_t number)
{
    if (number >= 1 && static_cast<uint64_t>(number) <= entries.size())
        entries.erase(entries.begin() + (number - 1));
}

// Entry n, or null outside 1..count.
template <class Entry> Entry* entryAt(std::vector<Entry>& entries, int32_t number)
{
    if (number < 1 || static_cast<uint64_t>(number) > entries.size())
        return nullptr;
    return &entries[static_cast<std::size_t>(number) - 1];
}

// n - 1 without overflow for the smallest integer (wraps as the 32-bit cell would).
inline int32_t oneLess(int32_t number) { return static_cast<int32_t>(static_cast<uint32_t>(number) - 1u); }

} // namespace controlaccess
