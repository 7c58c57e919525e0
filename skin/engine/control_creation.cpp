// The creation operations of SkinEngine: each builds one complete control record from
// its arguments and the kind's fixed sizes and defaults, names it with a fresh
// ControlId and appends a copy to the host's window. addEdit also creates the native
// "Edit" child; addPageTab adopts the application's page window. Nothing repaints: a
// new control first shows at the next whole-window paint.
#include "platform/core/edit_control.h"
#include "platform/core/geometry.h"
#include "platform/core/messages.h"
#include "platform/core/window.h"
#include "skin/controls/skin_control_routines.h"
#include "skin/controls/skin_lookup.h"
#include "skin/engine/control_id.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/skin_globals.h"
#include "skin/engine/skin_registry.h"
#include "skin/engine/window_procedure.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace {

const std::string noId = "-1";

// Flags named no... are stored the other way round, by their lowest bit.
int32_t inverted(int32_t noFlag) { return (noFlag & 1) == 0 ? 1 : 0; }

// The first window record of the host, destroyed or not; -1 when there is none.
int32_t hostWindowNumber(plat::Hwnd host) { return skinLookup().findSkinWindow(host, 0, 0); }

// Names the finished record with an id no control of its kind in the window has yet
// and appends a copy. Returns the number of the new control, or -1 for an unknown host
// (nothing appended).
template <class Record> int32_t appendNamed(plat::Hwnd host, Record& record)
{
    SkinRegistry* registry = skinGlobals().registry;
    const int32_t windowNumber = hostWindowNumber(host);
    SkinWindowRecord* window = registry ? registry->window(windowNumber) : nullptr;
    if (!window)
        return -1;
    std::vector<const std::string*> taken;
    for (const Record& existing : window->controls.of<Record>())
        taken.push_back(&existing.id);
    record.id = uniqueControlId(taken);
    return appendControl(*registry, windowNumber, record);
}

template <class Record> std::string appendOrNoId(plat::Hwnd host, Record& record)
{
    return appendNamed(host, record) > 0 ? record.id : noId;
}

// The styles of the native entry child for each edit type; -1 for a type without one.
int64_t editStyle(int32_t editType, int32_t readOnly, int32_t centred)
{
    uint32_t style = plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_TABSTOP | plat::ES_NOHIDESEL;
    if (centred != 0)
        style |= plat::ES_CENTER;
    if (readOnly != 0)
        style |= plat::ES_READONLY;
    switch (editType) {
    case 0:
        return style | plat::ES_WANTRETURN | plat::ES_AUTOHSCROLL;
    case 1:
        return style | plat::ES_MULTILINE | plat::WS_VSCROLL | plat::ES_AUTOVSCROLL;
    case 2:
        return style | plat::ES_WANTRETURN | plat::ES_PASSWORD;
    default:
        return -1;
    }
}

} // namespace

std::string SkinEngine::addPageTab(plat::Hwnd host, const std::string& caption, const SkinImage& icon,
    const SkinFont& font, plat::Hwnd pageWindow, SkinCallback onSelect) const
{
    SkinPageTab tab;
    tab.caption = caption;
    tab.icon = icon;
    tab.rect = SkinRect { 0, 0, 32, 32 };
    tab.pageWindow = pageWindow;
    tab.onSelect = skinCallbackOrNothing(onSelect);
    tab.state = skinStateNormal;
    tab.font = font;
    const int32_t windowNumber = hostWindowNumber(host);
    if (appendNamed(host, tab) < 0)
        return noId;
    if (pageWindow != 0 && plat::isWindow(pageWindow)) {
        const SkinWindowRecord* window = skinGlobals().registry->window(windowNumber);
        const int32_t captionHeight = window ? window->frameStyle.captionHeight : 0;
        plat::Rect bounds;
        plat::getWindowRect(host, bounds);
        plat::setParent(pageWindow, host);
        plat::moveWindow(
            pageWindow, 3, captionHeight + 3, bounds.width() - 6, bounds.height() - captionHeight - 6, 0);
        plat::showWindow(pageWindow, plat::SW_HIDE);
    }
    return tab.id;
}

std::string SkinEngine::addListView(plat::Hwnd host, int32_t x, int32_t y, int32_t width, int32_t height,
    const std::vector<SkinListRow>& rows, SkinCallback onClick, int32_t columnCount,
    const std::vector<int32_t>& columnWidths, int32_t rowHeight, const SkinFont& font, int32_t noGrid,
    int32_t backColour, int32_t gridColour, int32_t reserved) const
{
    SkinListView list;
    list.rect = SkinRect { x, y, width, height };
    list.rows = rows;
    list.onClick = skinCallbackOrNothing(onClick);
    list.columnCount = columnCount;
    list.columnWidths = columnWidths;
    if (columnCount > 0 && list.columnWidths.size() < static_cast<std::size_t>(columnCount))
        list.columnWidths.resize(static_cast<std::size_t>(columnCount), 0);
    list.rowHeight = rowHeight;
    list.gridOn = inverted(noGrid);
    list.gridColour = gridColour;
    list.backColour = backColour;
    list.reserved = reserved;
    list.font = font;
    return appendOrNoId(host, list);
}

std::string SkinEngine::addEdit(plat::Hwnd host, int32_t x, int32_t y, int32_t width, int32_t height,
    const std::string& initialText, int32_t editType, int32_t readOnly, int32_t centred, int32_t sideLine,
    SkinCallback onChar, int32_t noBorder, int32_t borderColour, int32_t backColour, int32_t textColour,
    int32_t fontSize, const std::string& fontName) const
{
    // The window comes first here: an unknown host must not get a child window.
    const int32_t windowNumber = hostWindowNumber(host);
    const SkinWindowRecord* window
        = windowNumber > 0 ? skinGlobals().registry->window(windowNumber) : nullptr;
    if (!window)
        return noId;

    SkinEdit edit;
    edit.rect = SkinRect { x, y, width, height };
    edit.editType = editType;
    edit.sideLine = sideLine;
    edit.borderOn = inverted(noBorder);
    edit.borderColour = borderColour;
    edit.backColour = backColour != 0 ? backColour : window->frameStyle.backgroundColour;
    edit.textColour = textColour != 0 ? textColour : window->textStyle.textColour;
    const int32_t size = fontSize != 0 ? fontSize : window->textStyle.fontSize;
    const std::string face = fontName.empty() ? window->textStyle.fontName : fontName;

    const int64_t style = editStyle(editType, readOnly, centred);
    if (style >= 0) {
        // Single-line entries sit centred on the text's height; the multi-line one fills
        // the frame inside a 2-pixel margin.
        const int32_t k = static_cast<int32_t>(std::trunc(height / 2.0 - size / 2.0));
        const bool multiLine = editType == 1;
        const int32_t childY = multiLine ? y + 2 : y + k;
        const int32_t childHeight = multiLine ? height - 4 : height - k - 1;
        edit.editWindow = plat::createWindow(0, plat::editClassName, initialText,
            static_cast<uint32_t>(style), x + 2, childY, width - 4, childHeight, host, 0, nullptr);
        if (edit.editWindow != 0)
            applyEditFont(edit.editWindow, face, size, 1, 0, 0, 0, 0, 0, 0);
    }
    edit.onChar = skinCallbackOrNothing(onChar);
    // Making the child sent messages, which may have purged the registry: the window is
    // found again by its host.
    return appendOrNoId(host, edit);
}

std::string SkinEngine::addSlider(plat::Hwnd host, int32_t x, int32_t y, int32_t width, float value,
    SkinCallback onChange, int32_t noBorder, int32_t backColour, int32_t borderColour, int32_t fillColour,
    const SkinImage& thumbImage) const
{
    SkinSlider slider;
    slider.rect = SkinRect { x, y, width, 17 };
    slider.value = value;
    slider.thumbImage = thumbImage;
    slider.onChange = skinCallbackOrNothing(onChange);
    slider.borderOn = inverted(noBorder);
    slider.borderColour = borderColour;
    slider.backColour = backColour;
    slider.fillColour = fillColour;
    return appendOrNoId(host, slider);
}

std::string SkinEngine::addListBox(plat::Hwnd host, int32_t x, int32_t y, int32_t width, int32_t height,
    const std::vector<SkinItem>& items, int32_t selectedItem, SkinCallback onClick, const SkinFont& font,
    int32_t noBorder, int32_t backColour, int32_t borderColour) const
{
    SkinListBox list;
    list.rect = SkinRect { x, y, width, height };
    list.items = items;
    list.selectedItem = selectedItem;
    list.onClick = skinCallbackOrNothing(onClick);
    list.borderOn = inverted(noBorder);
    list.borderColour = borderColour;
    list.backColour = backColour;
    list.font = font;
    return appendOrNoId(host, list);
}

std::string SkinEngine::addStarToggle(plat::Hwnd host, int32_t x, int32_t y, int32_t value,
    const SkinImage& faceImage, SkinCallback onChange) const
{
    SkinStarToggle star;
    star.rect = SkinRect { x, y, 30, 30 };
    star.value = value;
    star.onChange = skinCallbackOrNothing(onChange);
    star.faceImage = faceImage;
    return appendOrNoId(host, star);
}

std::string SkinEngine::addSwitch(plat::Hwnd host, int32_t x, int32_t y, int32_t width, int32_t height,
    int32_t value, const SkinImage& onImage, const SkinImage& offImage, SkinCallback onChange) const
{
    SkinSwitch toggle;
    toggle.rect = SkinRect { x, y, width != 0 ? width : 70, height != 0 ? height : 30 };
    toggle.value = value;
    toggle.onChange = skinCallbackOrNothing(onChange);
    toggle.imageOff = offImage;
    toggle.imageOn = onImage;
    return appendOrNoId(host, toggle);
}

std::string SkinEngine::addRating(plat::Hwnd host, int32_t x, int32_t y, int32_t value,
    const SkinImage& backImage, SkinCallback onChange) const
{
    SkinRating rating;
    rating.rect = SkinRect { x, y, 119, 30 };
    rating.value = std::clamp(value, 0, 5);
    rating.onChange = skinCallbackOrNothing(onChange);
    rating.backImage = backImage;
    return appendOrNoId(host, rating);
}

std::string SkinEngine::addSpinBox(plat::Hwnd host, int32_t x, int32_t y, float minimum, float maximum,
    float value, float step, const SkinImage& image, SkinCallback onChange, const SkinFont& font) const
{
    SkinSpinBox spin;
    spin.rect = SkinRect { x, y, 50, 30 };
    spin.onChange = skinCallbackOrNothing(onChange);
    spin.image = image;
    spin.minimum = minimum;
    spin.maximum = maximum;
    spin.value = value;
    // A step too small to move the value would leave the arrows dead.
    spin.step = std::fabs(static_cast<double>(step)) <= 0.0000001 ? 1.0f : step;
    spin.font = font;
    return appendOrNoId(host, spin);
}

std::string SkinEngine::addProgressBar(plat::Hwnd host, int32_t x, int32_t y, int32_t width, float value,
    const SkinImage& barImage, SkinCallback onClick, int32_t noBorder, int32_t backColour,
    int32_t borderColour, int32_t noPercent, const SkinFont& font) const
{
    SkinProgressBar bar;
    bar.rect = SkinRect { x, y, width, 0 };
    bar.onClick = skinCallbackOrNothing(onClick);
    bar.borderOn = inverted(noBorder);
    bar.backColour = backColour;
    bar.borderColour = borderColour;
    bar.barImage = barImage;
    bar.showPercent = inverted(noPercent);
    bar.font = font;
    bar.value = value;
    return appendOrNoId(host, bar);
}

std::string SkinEngine::addPicture(plat::Hwnd host, int32_t x, int32_t y, int32_t width, int32_t height,
    const SkinImage& image, SkinCallback onClick, int32_t borderOn, int32_t backColour,
    int32_t borderColour) const
{
    SkinPicture picture;
    picture.rect = SkinRect { x, y, width, height };
    picture.onClick = skinCallbackOrNothing(onClick);
    picture.borderOn = borderOn;
    picture.backColour = backColour;
    picture.borderColour = borderColour;
    picture.image = image;
    return appendOrNoId(host, picture);
}

std::string SkinEngine::addTextBlock(plat::Hwnd host, int32_t x, int32_t y, int32_t width, int32_t height,
    const std::string& text, SkinCallback onClick, const SkinFont& font, int32_t noBorder, int32_t backColour,
    int32_t borderColour) const
{
    SkinTextBlock block;
    block.rect = SkinRect { x, y, width, height };
    block.text = text;
    block.onClick = skinCallbackOrNothing(onClick);
    block.font = font;
    block.borderOn = inverted(noBorder);
    block.borderColour = borderColour;
    block.backColour = backColour;
    return appendOrNoId(host, block);
}

std::string SkinEngine::addScrollBar(plat::Hwnd host, int32_t x, int32_t y, int32_t height,
    SkinCallback onScroll, int32_t state, const SkinImageSet& upImages, const SkinImageSet& downImages) const
{
    SkinScrollBar bar;
    // Room for both 30-pixel arrows at least.
    bar.rect = SkinRect { x, y, 30, std::max(height, 60) };
    bar.upImages = upImages;
    bar.downImages = downImages;
    bar.onScroll = skinCallbackOrNothing(onScroll);
    bar.state = state;
    bar.pressedPart = 0;
    return appendOrNoId(host, bar);
}

std::string SkinEngine::addComboBox(plat::Hwnd host, int32_t x, int32_t y, int32_t width,
    const std::vector<SkinItem>& items, int32_t selectedItem, SkinCallback onClick, int32_t state,
    const SkinImageSet& boxImages, const SkinFont& font) const
{
    SkinComboBox combo;
    combo.rect = SkinRect { x, y, width, 0 };
    combo.items = items;
    combo.selectedItem = selectedItem > static_cast<int32_t>(items.size()) ? 1 : selectedItem;
    combo.font = font;
    combo.boxImages = boxImages;
    combo.onClick = skinCallbackOrNothing(onClick);
    combo.state = state;
    return appendOrNoId(host, combo);
}

std::string SkinEngine::addCheckBox(plat::Hwnd host, int32_t x, int32_t y, const std::string& text,
    int32_t radio, SkinCallback onClick, int32_t checked, const SkinImageSet& images, const SkinFont& font,
    const std::string& group) const
{
    SkinCheckBox box;
    box.rect = SkinRect { x, y, 0, 18 };
    box.text = text;
    box.radio = radio;
    box.font = font;
    box.images = images;
    box.onClick = skinCallbackOrNothing(onClick);
    box.state = checked == 1 ? skinStatePressed : skinStateNormal;
    box.group = group;
    return appendOrNoId(host, box);
}

std::string SkinEngine::addButton(plat::Hwnd host, int32_t x, int32_t y, int32_t width, int32_t height,
    const std::string& text, SkinCallback onClick, int32_t state, const SkinImageSet& images,
    const SkinFont& font, int32_t borderColour, int32_t iconLayout) const
{
    SkinButton button;
    button.rect = SkinRect { x, y, width, height };
    button.text = text;
    button.font = font;
    button.images = images;
    button.onClick = skinCallbackOrNothing(onClick);
    button.state = state;
    button.iconLayout = iconLayout;
    button.borderColour = borderColour;
    return appendOrNoId(host, button);
}

std::string SkinEngine::addLabel(plat::Hwnd host, int32_t x, int32_t y, int32_t width, int32_t height,
    const std::string& text, SkinCallback onClick, const SkinFont& font, int32_t borderOn, int32_t backColour,
    int32_t backColourGiven, int32_t borderColour, int32_t centred, SkinCallback onHover) const
{
    SkinLabel label;
    label.rect = SkinRect { x, y, width, height };
    label.text = text;
    label.onClick = skinCallbackOrNothing(onClick);
    label.font = font;
    label.borderOn = borderOn;
    label.borderColour = borderColour;
    label.backColour = backColourGiven != 0 ? backColour : -1;
    label.centred = centred;
    label.onHover = skinCallbackOrNothing(onHover);
    return appendOrNoId(host, label);
}
