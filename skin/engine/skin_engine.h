// Window skinning and control creation: skinWindow takes over a host window's messages
// and records it in the registry; the add* operations build one control record each and
// append it to the host's window. Holds no data: all state is in the registry that
// skinGlobals() points at. The application calls it; nothing here repaints.
#pragma once

#include "platform/core/handles.h"
#include "skin/engine/skin_records.h"

#include <cstdint>
#include <string>
#include <vector>

// Callback arguments may be null: an absent callback is stored as a do-nothing function.
// Every add* returns a new copy of the control's id, or "-1" when the host is not in
// the registry (then nothing is created and no window is touched). Flags named no...
// are stored inverted: the record's flag is 1 when the argument's lowest bit is 0.
// Texts, images, fonts, image sets and arrays are copied; the caller keeps its own.
class SkinEngine {
public:
    SkinEngine() = default;
    ~SkinEngine() = default;

    // Skins `host`: installs the engine's window procedure, appends a window record
    // with the frame and text settings completed by their defaults (a zero or empty cell
    // selects the default) and lays out the caption buttons. panelMode 1 forces
    // noResize, noMinimize, noMaximize, noClose and noDrag on. Returns the record's
    // GDI+ token (0 without a registry). Neither shows nor repaints the window.
    uint32_t skinWindow(plat::Hwnd host, int32_t panelMode, const SkinFrameStyle& frame,
        const SkinTextStyle& text, SkinAfterPaintHook afterPaintHook = nullptr,
        SkinMessageHook messageHook = nullptr, SkinCallback captionHook = nullptr) const;

    // A 32 x 32 tile at (0, 0) until painted. A live page window becomes a hidden child
    // of the host, docked below the caption band.
    std::string addPageTab(plat::Hwnd host, const std::string& caption, const SkinImage& icon,
        const SkinFont& font, plat::Hwnd pageWindow, SkinCallback onSelect = nullptr) const;

    // columnWidths is padded with zeros up to columnCount; `reserved` is only stored.
    std::string addListView(plat::Hwnd host, int32_t x, int32_t y, int32_t width, int32_t height,
        const std::vector<SkinListRow>& rows, SkinCallback onClick, int32_t columnCount,
        const std::vector<int32_t>& columnWidths, int32_t rowHeight, const SkinFont& font, int32_t noGrid,
        int32_t backColour, int32_t gridColour, int32_t reserved) const;

    // Creates the native "Edit" child at once (shown, with its font); an editType outside
    // 0 to 2 creates none. backColour 0 takes the frame's backgroundColour, textColour 0
    // the text style's textColour, fontSize 0 its fontSize, an empty fontName its fontName.
    std::string addEdit(plat::Hwnd host, int32_t x, int32_t y, int32_t width, int32_t height,
        const std::string& initialText, int32_t editType, int32_t readOnly, int32_t centred, int32_t sideLine,
        SkinCallback onChar, int32_t noBorder, int32_t borderColour, int32_t backColour, int32_t textColour,
        int32_t fontSize, const std::string& fontName) const;

    // Height 17.
    std::string addSlider(plat::Hwnd host, int32_t x, int32_t y, int32_t width, float value,
        SkinCallback onChange, int32_t noBorder, int32_t backColour, int32_t borderColour, int32_t fillColour,
        const SkinImage& thumbImage) const;

    std::string addListBox(plat::Hwnd host, int32_t x, int32_t y, int32_t width, int32_t height,
        const std::vector<SkinItem>& items, int32_t selectedItem, SkinCallback onClick, const SkinFont& font,
        int32_t noBorder, int32_t backColour, int32_t borderColour) const;

    // 30 x 30.
    std::string addStarToggle(plat::Hwnd host, int32_t x, int32_t y, int32_t value,
        const SkinImage& faceImage, SkinCallback onChange = nullptr) const;

    // Width 0 becomes 70, height 0 becomes 30.
    std::string addSwitch(plat::Hwnd host, int32_t x, int32_t y, int32_t width, int32_t height, int32_t value,
        const SkinImage& onImage, const SkinImage& offImage, SkinCallback onChange = nullptr) const;

    // 119 x 30; value clamped to 0...5.
    std::string addRating(plat::Hwnd host, int32_t x, int32_t y, int32_t value, const SkinImage& backImage,
        SkinCallback onChange = nullptr) const;

    // 50 x 30; a step of magnitude at most 0.0000001 becomes 1.
    std::string addSpinBox(plat::Hwnd host, int32_t x, int32_t y, float minimum, float maximum, float value,
        float step, const SkinImage& image, SkinCallback onChange, const SkinFont& font) const;

    // Height left 0: the painter sets it.
    std::string addProgressBar(plat::Hwnd host, int32_t x, int32_t y, int32_t width, float value,
        const SkinImage& barImage, SkinCallback onClick, int32_t noBorder, int32_t backColour,
        int32_t borderColour, int32_t noPercent, const SkinFont& font) const;

    // borderOn is stored as given.
    std::string addPicture(plat::Hwnd host, int32_t x, int32_t y, int32_t width, int32_t height,
        const SkinImage& image, SkinCallback onClick, int32_t borderOn, int32_t backColour,
        int32_t borderColour) const;

    std::string addTextBlock(plat::Hwnd host, int32_t x, int32_t y, int32_t width, int32_t height,
        const std::string& text, SkinCallback onClick, const SkinFont& font, int32_t noBorder,
        int32_t backColour, int32_t borderColour) const;

    // Width 30; a height below 60 becomes 60.
    std::string addScrollBar(plat::Hwnd host, int32_t x, int32_t y, int32_t height, SkinCallback onScroll,
        int32_t state, const SkinImageSet& upImages, const SkinImageSet& downImages) const;

    // A selected item beyond the item count becomes 1; the painter sets the height.
    std::string addComboBox(plat::Hwnd host, int32_t x, int32_t y, int32_t width,
        const std::vector<SkinItem>& items, int32_t selectedItem, SkinCallback onClick, int32_t state,
        const SkinImageSet& boxImages, const SkinFont& font) const;

    // Height 18, width 0; state 2 when checked is 1, else 0.
    std::string addCheckBox(plat::Hwnd host, int32_t x, int32_t y, const std::string& text, int32_t radio,
        SkinCallback onClick, int32_t checked, const SkinImageSet& images, const SkinFont& font,
        const std::string& group) const;

    std::string addButton(plat::Hwnd host, int32_t x, int32_t y, int32_t width, int32_t height,
        const std::string& text, SkinCallback onClick, int32_t state, const SkinImageSet& images,
        const SkinFont& font, int32_t borderColour, int32_t iconLayout) const;

    // borderOn is stored as given; without a background colour (backColourGiven 0) the
    // label stores -1, no fill.
    std::string addLabel(plat::Hwnd host, int32_t x, int32_t y, int32_t width, int32_t height,
        const std::string& text, SkinCallback onClick, const SkinFont& font, int32_t borderOn,
        int32_t backColour, int32_t backColourGiven, int32_t borderColour, int32_t centred,
        SkinCallback onHover = nullptr) const;
};
