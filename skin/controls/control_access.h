// How the control operations reach a control: host handle and id to a window number,
// a control number and the record, and the one-control repaint through the painter.
// Internal to skin/controls; the numbers are looked up afresh by every operation and a
// record pointer is never kept across a call that may run application code.
#pragma once

#include "platform/core/handles.h"
#include "skin/controls/skin_lookup.h"
#include "skin/engine/skin_globals.h"
#include "skin/engine/skin_records.h"
#include "skin/engine/skin_registry.h"
#include "skin/paint/skin_painter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// Sees every repaint the control operations ask for, before the painter runs. Null (the
// default) watches nothing; tests install one to check which operations repaint.
using SkinRepaintWatcher = void (*)(SkinKind kind, int32_t windowNumber, int32_t controlNumber);
void setSkinRepaintWatcher(SkinRepaintWatcher watcher);
SkinRepaintWatcher skinRepaintWatcher();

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
    if constexpr (std::is_same_v<Record, SkinLabel>)
        return lookup.findLabel(windowNumber, id);
    else if constexpr (std::is_same_v<Record, SkinButton>)
        return lookup.findButton(windowNumber, id);
    else if constexpr (std::is_same_v<Record, SkinListView>)
        return lookup.findListView(windowNumber, id);
    else if constexpr (std::is_same_v<Record, SkinCheckBox>)
        return lookup.findCheckBox(windowNumber, id);
    else if constexpr (std::is_same_v<Record, SkinComboBox>)
        return lookup.findComboBox(windowNumber, id);
    else if constexpr (std::is_same_v<Record, SkinScrollBar>)
        return lookup.findScrollBar(windowNumber, id);
    else if constexpr (std::is_same_v<Record, SkinTextBlock>)
        return lookup.findTextBlock(windowNumber, id);
    else if constexpr (std::is_same_v<Record, SkinPicture>)
        return lookup.findPicture(windowNumber, id);
    else if constexpr (std::is_same_v<Record, SkinProgressBar>)
        return lookup.findProgressBar(windowNumber, id);
    else if constexpr (std::is_same_v<Record, SkinListBox>)
        return lookup.findListBox(windowNumber, id);
    else if constexpr (std::is_same_v<Record, SkinSlider>)
        return lookup.findSlider(windowNumber, id);
    else if constexpr (std::is_same_v<Record, SkinEdit>)
        return lookup.findEdit(windowNumber, id);
    else if constexpr (std::is_same_v<Record, SkinPageTab>)
        return lookup.findPageTab(windowNumber, id);
    else if constexpr (std::is_same_v<Record, SkinSwitch>)
        return lookup.findSwitch(windowNumber, id);
    else if constexpr (std::is_same_v<Record, SkinStarToggle>)
        return lookup.findStarToggle(windowNumber, id);
    else if constexpr (std::is_same_v<Record, SkinSpinBox>)
        return lookup.findSpinBox(windowNumber, id);
    else {
        static_assert(std::is_same_v<Record, SkinRating>, "a control record");
        return lookup.findRating(windowNumber, id);
    }
}

// The painter's operation for the record's kind, for that one control.
template <class Record> void repaint(int32_t windowNumber, int32_t controlNumber)
{
    if (SkinRepaintWatcher watcher = skinRepaintWatcher())
        watcher(Record::kind, windowNumber, controlNumber);
    const SkinPainter* painter = skinGlobals().painter;
    if (!painter)
        return;
    if constexpr (std::is_same_v<Record, SkinLabel>)
        painter->paintLabel(windowNumber, controlNumber, 0, 0);
    else if constexpr (std::is_same_v<Record, SkinButton>)
        painter->paintButton(windowNumber, controlNumber, 0, 0);
    else if constexpr (std::is_same_v<Record, SkinListView>)
        painter->paintListView(windowNumber, controlNumber, 0, 0);
    else if constexpr (std::is_same_v<Record, SkinCheckBox>)
        painter->paintCheckBox(windowNumber, controlNumber, 0, 0);
    else if constexpr (std::is_same_v<Record, SkinComboBox>)
        painter->paintComboBox(windowNumber, controlNumber, 0, 0);
    else if constexpr (std::is_same_v<Record, SkinScrollBar>)
        painter->paintScrollBar(windowNumber, controlNumber, 0, 0);
    else if constexpr (std::is_same_v<Record, SkinTextBlock>)
        painter->paintTextBlock(windowNumber, controlNumber, 0, 0);
    else if constexpr (std::is_same_v<Record, SkinPicture>)
        painter->paintPicture(windowNumber, controlNumber, 0, 0);
    else if constexpr (std::is_same_v<Record, SkinProgressBar>)
        painter->paintProgressBar(windowNumber, controlNumber, 0, 0);
    else if constexpr (std::is_same_v<Record, SkinListBox>)
        painter->paintListBox(windowNumber, controlNumber, 0, 0);
    else if constexpr (std::is_same_v<Record, SkinSlider>)
        painter->paintSlider(windowNumber, controlNumber, 0, 0);
    else if constexpr (std::is_same_v<Record, SkinEdit>)
        painter->paintEdit(windowNumber, controlNumber, 0, 0);
    else if constexpr (std::is_same_v<Record, SkinPageTab>)
        painter->paintPageTab(windowNumber, controlNumber, 0, 0);
    else if constexpr (std::is_same_v<Record, SkinSwitch>)
        painter->paintSwitch(windowNumber, controlNumber, 0, 0);
    else if constexpr (std::is_same_v<Record, SkinStarToggle>)
        painter->paintStarToggle(windowNumber, controlNumber, 0, 0);
    else if constexpr (std::is_same_v<Record, SkinSpinBox>)
        painter->paintSpinBox(windowNumber, controlNumber, 0, 0);
    else {
        static_assert(std::is_same_v<Record, SkinRating>, "a control record");
        painter->paintRating(windowNumber, controlNumber, 0, 0);
    }
}

// A control found by host and id: its numbers, valid until application code runs.
template <class Record> struct Located {
    Record* record = nullptr;
    int32_t windowNumber = -1;
    int32_t controlNumber = -1;
    SkinWindowRecord* window = nullptr;

    explicit operator bool() const { return record != nullptr; }
    void repaint() const { controlaccess::repaint<Record>(windowNumber, controlNumber); }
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
        host, id, [flag](Record& r) { r.state = flag == 1 ? kSkinStateDisabled : kSkinStateNormal; });
}

template <class Record> int32_t isDisabled(plat::Hwnd host, const std::string& id)
{
    return readOr<Record>(host, id, 0, [](const Record& r) { return r.state == kSkinStateDisabled ? 1 : 0; });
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
