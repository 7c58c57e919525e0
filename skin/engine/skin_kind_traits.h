// What the engine knows of each control kind, in one entry per kind: its painter, its
// lookup by id, its place in the whole-window paint order, its pointer steps and its
// key and wheel steps and its accessible nodes and actions. Every per-kind dispatch is made from these
// entries (one control's repaint, the control operations' lookup, paintWindow's order, the move, press and
// release scans, the keys and the wheel), so a kind is added by its record, its painter and its line here. A
// kind of SkinKindRecords without its line, or two kinds in one place of an order, fails the build. Later
// per-kind behaviour is one more member.
#pragma once

#include "skin/controls/skin_lookup.h"
#include "skin/engine/accessible_kinds.h"
#include "skin/engine/key_steps.h"
#include "skin/engine/pointer_steps.h"
#include "skin/engine/skin_records.h"
#include "skin/paint/kind_painters.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>

// SkinPainter's arguments: window, control number, opacity, opacityGiven.
using SkinKindPainter = void (*)(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven);
using SkinKindLookup = int32_t (SkinLookup::*)(int32_t windowNumber, const std::string& id) const;

struct SkinKindTraits {
    SkinKindPainter paint = nullptr;
    SkinKindLookup find = nullptr;
    // 1-based place in paintWindow's order; captionButtonsPaintOrder is the caption
    // buttons' place, which are no kind.
    int32_t paintOrder = 0;
    // 1-based place in the move, press and release scans, which all visit the kinds in
    // one order after the caption buttons; 0 for a kind that takes no pointer event.
    int32_t pointerOrder = 0;
    // Each event's step; null lets the event through to the kinds after it (and, for a
    // press, to the window drag).
    PointerStep hover = nullptr;
    PointerStep press = nullptr;
    PointerStep release = nullptr;
    // The key for one of its controls, and the wheel over one; null: the kind takes none
    // (key_steps.h). Kinds are tried in kind order.
    KeyStep key = nullptr;
    WheelStep wheel = nullptr;
    // Its nodes in the accessible tree and the actions they take (accessible_kinds.h).
    const SkinKindAccess* accessible = nullptr;
};

constexpr int32_t captionButtonsPaintOrder = 3;

// A kind without its line gets this empty entry, which describedKind() rejects.
template <class Record> inline constexpr SkinKindTraits skinKindTraits {};

// clang-format off
template <> inline constexpr SkinKindTraits skinKindTraits<SkinLabel> { .paint = paintLabelControl, .find = &SkinLookup::findLabel, .paintOrder = 17, .pointerOrder = 7, .hover = clickFirstUnderPointer<SkinLabel, &SkinLabel::onHover>, .press = claimPress<SkinLabel>, .release = clickFirstUnderPointer<SkinLabel>, .accessible = &labelAccess };
template <> inline constexpr SkinKindTraits skinKindTraits<SkinButton> { .paint = paintButtonControl, .find = &SkinLookup::findButton, .paintOrder = 4, .pointerOrder = 2, .hover = hoverButtons, .press = pressButtons, .release = releaseButtons, .accessible = &buttonAccess };
template <> inline constexpr SkinKindTraits skinKindTraits<SkinListView> { .paint = paintListViewControl, .find = &SkinLookup::findListView, .paintOrder = 16, .pointerOrder = 14, .press = claimPress<SkinListView>, .release = releaseListViews, .key = listViewKey, .wheel = listViewWheel, .accessible = &listViewAccess };
template <> inline constexpr SkinKindTraits skinKindTraits<SkinCheckBox> { .paint = paintCheckBoxControl, .find = &SkinLookup::findCheckBox, .paintOrder = 5, .pointerOrder = 5, .press = claimPress<SkinCheckBox>, .release = releaseCheckBoxes, .accessible = &checkBoxAccess };
template <> inline constexpr SkinKindTraits skinKindTraits<SkinComboBox> { .paint = paintComboBoxControl, .find = &SkinLookup::findComboBox, .paintOrder = 6, .pointerOrder = 6, .press = claimPress<SkinComboBox>, .release = releaseComboBoxes, .key = comboBoxKey, .wheel = comboBoxWheel, .accessible = &comboBoxAccess };
template <> inline constexpr SkinKindTraits skinKindTraits<SkinScrollBar> { .paint = paintScrollBarControl, .find = &SkinLookup::findScrollBar, .paintOrder = 7, .pointerOrder = 3, .press = pressScrollBars, .release = releaseScrollBars, .accessible = &noAccess };
template <> inline constexpr SkinKindTraits skinKindTraits<SkinTextBlock> { .paint = paintTextBlockControl, .find = &SkinLookup::findTextBlock, .paintOrder = 2, .accessible = &textBlockAccess };
template <> inline constexpr SkinKindTraits skinKindTraits<SkinPicture> { .paint = paintPictureControl, .find = &SkinLookup::findPicture, .paintOrder = 1, .pointerOrder = 1, .press = clickFirstUnderPointer<SkinPicture>, .accessible = &pictureAccess };
template <> inline constexpr SkinKindTraits skinKindTraits<SkinProgressBar> { .paint = paintProgressBarControl, .find = &SkinLookup::findProgressBar, .paintOrder = 8, .accessible = &progressBarAccess };
template <> inline constexpr SkinKindTraits skinKindTraits<SkinListBox> { .paint = paintListBoxControl, .find = &SkinLookup::findListBox, .paintOrder = 13, .pointerOrder = 12, .press = claimPress<SkinListBox>, .release = releaseListBoxes, .key = listBoxKey, .wheel = listBoxWheel, .accessible = &listBoxAccess };
template <> inline constexpr SkinKindTraits skinKindTraits<SkinSlider> { .paint = paintSliderControl, .find = &SkinLookup::findSlider, .paintOrder = 14, .pointerOrder = 13, .press = claimPress<SkinSlider>, .release = releaseSliders, .accessible = &sliderAccess };
template <> inline constexpr SkinKindTraits skinKindTraits<SkinEdit> { .paint = paintEditControl, .find = &SkinLookup::findEdit, .paintOrder = 15, .accessible = &noAccess };
template <> inline constexpr SkinKindTraits skinKindTraits<SkinPageTab> { .paint = paintPageTabControl, .find = &SkinLookup::findPageTab, .paintOrder = 18, .pointerOrder = 4, .hover = hoverPageTabs, .press = pressPageTabs, .accessible = &pageTabAccess };
template <> inline constexpr SkinKindTraits skinKindTraits<SkinSwitch> { .paint = paintSwitchControl, .find = &SkinLookup::findSwitch, .paintOrder = 11, .pointerOrder = 10, .press = claimPress<SkinSwitch>, .release = releaseSwitches, .accessible = &switchAccess };
template <> inline constexpr SkinKindTraits skinKindTraits<SkinStarToggle> { .paint = paintStarToggleControl, .find = &SkinLookup::findStarToggle, .paintOrder = 12, .pointerOrder = 11, .press = claimPress<SkinStarToggle>, .release = releaseStarToggles, .accessible = &starToggleAccess };
template <> inline constexpr SkinKindTraits skinKindTraits<SkinSpinBox> { .paint = paintSpinBoxControl, .find = &SkinLookup::findSpinBox, .paintOrder = 9, .pointerOrder = 8, .press = claimPress<SkinSpinBox>, .release = releaseSpinBoxes, .accessible = &spinBoxAccess };
template <> inline constexpr SkinKindTraits skinKindTraits<SkinRating> { .paint = paintRatingControl, .find = &SkinLookup::findRating, .paintOrder = 10, .pointerOrder = 9, .press = claimPress<SkinRating>, .release = releaseRatings, .accessible = &ratingAccess };
// clang-format on

// --- The checks: every kind described, every place of an order taken once ----------------

// Whether a traits member names a function. A template argument, not a comparison: GCC's
// null sanitizer makes the address of a function declared elsewhere, compared with null,
// no constant expression.
template <SkinKindPainter paint> inline constexpr bool namesPainter = true;
template <> inline constexpr bool namesPainter<nullptr> = false;
template <SkinKindLookup find> inline constexpr bool namesLookup = true;
template <> inline constexpr bool namesLookup<nullptr> = false;
template <PointerStep step> inline constexpr bool namesPointerStep = true;
template <> inline constexpr bool namesPointerStep<nullptr> = false;
template <const SkinKindAccess* access> inline constexpr bool namesAccess = true;
template <> inline constexpr bool namesAccess<nullptr> = false;

// Instantiated for every record of a kinds list; names the record in the error.
template <class Record> constexpr bool describedKind()
{
    static_assert(namesPainter<skinKindTraits<Record>.paint> && namesLookup<skinKindTraits<Record>.find>
            && skinKindTraits<Record>.paintOrder > 0 && namesAccess<skinKindTraits<Record>.accessible>,
        "a control kind without its traits line (skin/engine/skin_kind_traits.h)");
    return true;
}

template <class... Records> constexpr bool describedKinds(std::tuple<Records...>*)
{
    return (describedKind<Records>() && ...);
}

static_assert(describedKinds(static_cast<SkinKindRecords*>(nullptr)));

template <class... Records>
constexpr std::array<SkinKindTraits, sizeof...(Records)> traitsInKindOrder(std::tuple<Records...>*)
{
    return { skinKindTraits<Records>... };
}

// Every kind's entry, indexed by its SkinKind code.
inline constexpr std::array<SkinKindTraits, skinKindCount> skinKindTable
    = traitsInKindOrder(static_cast<SkinKindRecords*>(nullptr));

// The kind codes in paint order, captionButtonsPaintOrder's place holding -1.
constexpr std::array<int32_t, skinKindCount + 1> kindsInPaintOrder()
{
    std::array<int32_t, skinKindCount + 1> places {};
    places.fill(-2);
    places[captionButtonsPaintOrder - 1] = -1;
    for (int32_t kind = 0; kind < skinKindCount; ++kind) {
        const int32_t place = skinKindTable[static_cast<std::size_t>(kind)].paintOrder;
        if (place < 1 || place > skinKindCount + 1 || places[static_cast<std::size_t>(place) - 1] != -2)
            return {};
        places[static_cast<std::size_t>(place) - 1] = kind;
    }
    return places;
}

inline constexpr std::array<int32_t, skinKindCount + 1> skinPaintSequence = kindsInPaintOrder();
static_assert(skinPaintSequence[captionButtonsPaintOrder - 1] == -1,
    "paint orders run from 1 to skinKindCount + 1, one kind a place, the caption buttons' place left free");

// One event's steps in pointer order (null where the kind of that place has none).
template <PointerStep SkinKindTraits::*step>
constexpr std::array<PointerStep, skinKindCount> stepsInPointerOrder()
{
    std::array<PointerStep, skinKindCount> steps {};
    for (const SkinKindTraits& traits : skinKindTable) {
        if (traits.pointerOrder != 0)
            steps[static_cast<std::size_t>(traits.pointerOrder) - 1] = traits.*step;
    }
    return steps;
}

// Whether each kind, in kind order, names any pointer step.
template <class... Records>
constexpr std::array<bool, sizeof...(Records)> pointerStepsInKindOrder(std::tuple<Records...>*)
{
    return { (namesPointerStep<skinKindTraits<Records>.hover> || namesPointerStep<skinKindTraits<Records>.press>
        || namesPointerStep<skinKindTraits<Records>.release>)... };
}

constexpr bool pointerOrdersDistinct()
{
    constexpr std::array<bool, skinKindCount> named
        = pointerStepsInKindOrder(static_cast<SkinKindRecords*>(nullptr));
    std::array<bool, skinKindCount> taken {};
    for (std::size_t kind = 0; kind < skinKindTable.size(); ++kind) {
        const int32_t place = skinKindTable[kind].pointerOrder;
        const bool steps = named[kind];
        if (place < 0 || place > skinKindCount || (place == 0) == steps)
            return false;
        if (place != 0 && taken[static_cast<std::size_t>(place) - 1])
            return false;
        if (place != 0)
            taken[static_cast<std::size_t>(place) - 1] = true;
    }
    return true;
}

static_assert(pointerOrdersDistinct(),
    "pointer orders: one kind a place within 1..skinKindCount, 0 exactly for the kinds without steps");

// Runs one event's steps of the kinds in pointer order until one handles the event.
template <PointerStep SkinKindTraits::*step> bool runKindSteps(const PointerEvent& event)
{
    static constexpr std::array<PointerStep, skinKindCount> steps = stepsInPointerOrder<step>();
    for (PointerStep kindStep : steps) {
        if (kindStep && kindStep(event))
            return true;
    }
    return false;
}
