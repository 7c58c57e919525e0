// Turns the handles and id texts callers hold into 1-based registry positions: a host
// handle into a window number, a control id into that control's number in its kind's
// array, an edit's child handle into the edit's number. Linear, first match wins,
// -1 when nothing matches. Reads the registry skinGlobals() points at; keeps no state.
#pragma once

#include "platform/core/handles.h"

#include <cstdint>
#include <string>

class SkinLookup {
public:
    // Flag 0: the first record whose host is the handle; nonzero: whose gdiplusToken
    // equals the handle. Destroyed records not yet purged are found too. The last
    // argument is ignored.
    int32_t findSkinWindow(plat::Handle handle, int32_t flag, int32_t unused) const;
    int32_t findEditByHandle(int32_t windowNumber, plat::Hwnd child) const;

    // By id, compared byte for byte and case-sensitively. A window number outside the
    // registry gives -1.
    int32_t findEdit(int32_t windowNumber, const std::string& id) const;
    int32_t findButton(int32_t windowNumber, const std::string& id) const;
    int32_t findLabel(int32_t windowNumber, const std::string& id) const;
    int32_t findCheckBox(int32_t windowNumber, const std::string& id) const;
    int32_t findComboBox(int32_t windowNumber, const std::string& id) const;
    int32_t findScrollBar(int32_t windowNumber, const std::string& id) const;
    int32_t findTextBlock(int32_t windowNumber, const std::string& id) const;
    int32_t findPicture(int32_t windowNumber, const std::string& id) const;
    int32_t findProgressBar(int32_t windowNumber, const std::string& id) const;
    int32_t findSpinBox(int32_t windowNumber, const std::string& id) const;
    int32_t findRating(int32_t windowNumber, const std::string& id) const;
    int32_t findSwitch(int32_t windowNumber, const std::string& id) const;
    int32_t findStarToggle(int32_t windowNumber, const std::string& id) const;
    int32_t findListBox(int32_t windowNumber, const std::string& id) const;
    int32_t findSlider(int32_t windowNumber, const std::string& id) const;
    int32_t findListView(int32_t windowNumber, const std::string& id) const;
    int32_t findPageTab(int32_t windowNumber, const std::string& id) const;
};
