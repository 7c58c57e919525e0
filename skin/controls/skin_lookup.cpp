#include "skin/controls/skin_lookup.h"

#include "platform/core/check.h"
#include "skin/engine/skin_globals.h"
#include "skin/engine/skin_registry.h"

#include <cstddef>

namespace {

const SkinWindowRecord* windowAt(int32_t windowNumber)
{
    const SkinRegistry* registry = skinGlobals().registry;
    return registry ? registry->window(windowNumber) : nullptr;
}

template <class Record> int32_t findById(int32_t windowNumber, const std::string& id)
{
    const SkinWindowRecord* window = windowAt(windowNumber);
    if (!window)
        return -1;
    const auto& array = window->controls.of<Record>();
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (array[i].id == id)
            return static_cast<int32_t>(i) + 1;
    }
    return -1;
}

} // namespace

int32_t SkinLookup::findSkinWindow(plat::Handle handle, int32_t flag, int32_t) const
{
    const SkinRegistry* registry = skinGlobals().registry;
    if (!registry)
        return -1;
    for (int32_t n = 1; n <= registry->count(); ++n) {
        const SkinWindowRecord* window = registry->window(n);
        QUORLIN_CHECK(window != nullptr);
        if ((flag == 0 ? window->hostWindow : window->gdiplusToken) == handle)
            return n;
    }
    return -1;
}

int32_t SkinLookup::findEditByHandle(int32_t windowNumber, plat::Hwnd child) const
{
    const SkinWindowRecord* window = windowAt(windowNumber);
    if (!window)
        return -1;
    const auto& edits = window->controls.of<SkinEdit>();
    for (std::size_t i = 0; i < edits.size(); ++i) {
        if (edits[i].editWindow == child)
            return static_cast<int32_t>(i) + 1;
    }
    return -1;
}

// clang-format off
int32_t SkinLookup::findEdit(int32_t n, const std::string& id) const { return findById<SkinEdit>(n, id); }
int32_t SkinLookup::findButton(int32_t n, const std::string& id) const { return findById<SkinButton>(n, id); }
int32_t SkinLookup::findLabel(int32_t n, const std::string& id) const { return findById<SkinLabel>(n, id); }
int32_t SkinLookup::findCheckBox(int32_t n, const std::string& id) const { return findById<SkinCheckBox>(n, id); }
int32_t SkinLookup::findComboBox(int32_t n, const std::string& id) const { return findById<SkinComboBox>(n, id); }
int32_t SkinLookup::findScrollBar(int32_t n, const std::string& id) const { return findById<SkinScrollBar>(n, id); }
int32_t SkinLookup::findTextBlock(int32_t n, const std::string& id) const { return findById<SkinTextBlock>(n, id); }
int32_t SkinLookup::findPicture(int32_t n, const std::string& id) const { return findById<SkinPicture>(n, id); }
int32_t SkinLookup::findProgressBar(int32_t n, const std::string& id) const { return findById<SkinProgressBar>(n, id); }
int32_t SkinLookup::findSpinBox(int32_t n, const std::string& id) const { return findById<SkinSpinBox>(n, id); }
int32_t SkinLookup::findRating(int32_t n, const std::string& id) const { return findById<SkinRating>(n, id); }
int32_t SkinLookup::findSwitch(int32_t n, const std::string& id) const { return findById<SkinSwitch>(n, id); }
int32_t SkinLookup::findStarToggle(int32_t n, const std::string& id) const { return findById<SkinStarToggle>(n, id); }
int32_t SkinLookup::findListBox(int32_t n, const std::string& id) const { return findById<SkinListBox>(n, id); }
int32_t SkinLookup::findSlider(int32_t n, const std::string& id) const { return findById<SkinSlider>(n, id); }
int32_t SkinLookup::findListView(int32_t n, const std::string& id) const { return findById<SkinListView>(n, id); }
int32_t SkinLookup::findPageTab(int32_t n, const std::string& id) const { return findById<SkinPageTab>(n, id); }
// clang-format on
