// The records of the skin registry: one SkinWindowRecord per skinned host window,
// holding its frame and text settings, caption buttons, hooks, back buffer and, by
// kind, its controls. Every record owns its texts, images and sub-records by value, so
// copying a record is a deep copy. Field order follows the records' cell order.
// Painters, the pointer code and the control operations read and write these fields.
#pragma once

#include "platform/core/handles.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// An encoded picture (PNG or JPEG), decoded when painted; empty selects the kind's
// built-in picture.
using SkinImage = std::vector<uint8_t>;

// Application callbacks: plain functions of 32-bit integers, results ignored. A stored
// callback is never null; skinCallbackOrNothing turns a missing one into skinNothing.
using SkinCallback = void (*)(int32_t windowNumber, int32_t controlNumber, int32_t detail);
using SkinMessageHook = void (*)(int32_t windowNumber, int32_t message, int32_t wParam, int32_t lParam);
using SkinAfterPaintHook = void (*)(int32_t windowNumber, int32_t memoryDc);

void skinNothing(int32_t, int32_t, int32_t);
void skinNothingMessage(int32_t, int32_t, int32_t, int32_t);
void skinNothingAfterPaint(int32_t, int32_t);
SkinCallback skinCallbackOrNothing(SkinCallback callback);
SkinMessageHook skinCallbackOrNothing(SkinMessageHook hook);
SkinAfterPaintHook skinCallbackOrNothing(SkinAfterPaintHook hook);

// Host-relative pixels. Containment is inclusive on all four edges.
struct SkinRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    bool contains(int32_t px, int32_t py) const
    {
        return x <= px && px <= x + width && y <= py && py <= y + height;
    }
    bool operator==(const SkinRect&) const = default;
};

// Window states.
constexpr int32_t skinWindowNormal = 0;
constexpr int32_t skinWindowMaximised = 3;
constexpr int32_t skinWindowDestroyed = -1;

// Control states (kinds with a state cell).
constexpr int32_t skinStateNormal = 0;
constexpr int32_t skinStateHover = 1;
constexpr int32_t skinStatePressed = 2; // also open, current or checked
constexpr int32_t skinStateDisabled = -1;

// Off-screen buffer of the last whole-window paint: all platform handles.
struct SkinBackBuffer {
    plat::Hdc windowDc = 0;
    plat::Hdc memoryDc = 0;
    plat::Hbitmap bitmap = 0;
    plat::Hgdiobj previousObject = 0;
};

struct SkinFrameStyle {
    SkinImage backgroundImage; // stretched over the caption band
    int32_t backgroundColour = 0;
    int32_t captionHeight = 0;
    int32_t noResize = 0;
    int32_t noMinimize = 0;
    int32_t noMaximize = 0;
    int32_t noClose = 0;
    int32_t noDrag = 0;
    int32_t noTitle = 0;
    int32_t noFrameLine = 0;
    int32_t noBackgroundColour = 0;
    int32_t noBackgroundImage = 0;
};

struct SkinCaptionButton {
    SkinRect rect;
    int32_t state = skinStateNormal;
    SkinImage imageNormal;
    SkinImage imageHover;
    SkinImage imagePressed;
};

// Caption buttons, in the order of SkinWindowRecord::captionButtons (numbers 1 to 3).
constexpr int32_t captionMinimise = 1;
constexpr int32_t captionMaximise = 2;
constexpr int32_t captionClose = 3;

struct SkinTextStyle {
    int32_t fontSize = 0;
    std::string fontName;
    int32_t textColour = 0;
    int32_t textAlpha = 0;
    int32_t lineColour = 0;
    int32_t lineAlpha = 0;
    int32_t lineWidth = 0;
    int32_t fillAlpha = 0;
    int32_t controlAlpha = 0;
};

struct SkinWindowHooks {
    SkinMessageHook messageHook = skinNothingMessage;
    SkinAfterPaintHook afterPaintHook = skinNothingAfterPaint;
    SkinCallback captionHook = skinNothing;
};

// --- Shared control sub-records ------------------------------------------------------

struct SkinOffset {
    int32_t dx = 0;
    int32_t dy = 0;
};

// A cell left 0 or empty takes the window's SkinTextStyle value.
struct SkinFont {
    std::string name;
    int32_t size = 0;
    int32_t style = 0; // 1 bold, 2 italic, 4 underline, 8 strike-out
    SkinOffset offset;
    int32_t colourNormal = 0;
    int32_t colourHover = 0;
    int32_t colourPressed = 0;
    int32_t colourDisabled = 0;
};

struct SkinImageSet {
    SkinImage normal;
    SkinImage hover;
    SkinImage pressed;
    SkinImage disabled;
    int32_t noFrame = 0;
};

// Item of a combo box or list box; only text is shown.
struct SkinItem {
    int32_t value = 0;
    std::string text;
    int32_t value2 = 0;
    std::string text2;
};

struct SkinListRow {
    float rowValue = 0; // kept for the application, read and written as a float
    std::vector<SkinImage> cellImages;
    int32_t hasCheckBox = 0;
    int32_t checked = 0;
    int32_t rowBackColour = 0;
    int32_t rowTextColour = 0;
    std::vector<std::string> cellTexts;
    std::string rowTag;
};

// --- The seventeen control kinds -----------------------------------------------------

enum class SkinKind : int32_t {
    Label = 0,
    Button = 1,
    ListView = 2,
    CheckBox = 3,
    ComboBox = 4,
    ScrollBar = 5,
    TextBlock = 6,
    Picture = 7,
    ProgressBar = 8,
    ListBox = 9,
    Slider = 10,
    Edit = 11,
    PageTab = 12,
    SwitchControl = 13,
    StarToggle = 14,
    SpinBox = 15,
    Rating = 16,
};
constexpr int32_t skinKindCount = 17;

struct SkinLabel {
    static constexpr SkinKind kind = SkinKind::Label;
    std::string id;
    SkinRect rect;
    std::string text;
    SkinCallback onClick = skinNothing;
    SkinFont font;
    int32_t borderOn = 0;
    int32_t borderColour = 0;
    int32_t backColour = -1; // -1 = no fill
    int32_t centred = 0;
    SkinCallback onHover = skinNothing;
};

struct SkinButton {
    static constexpr SkinKind kind = SkinKind::Button;
    std::string id;
    SkinRect rect;
    std::string text;
    SkinFont font;
    SkinImageSet images;
    SkinCallback onClick = skinNothing;
    int32_t state = skinStateNormal;
    int32_t iconLayout = 0;
    int32_t borderColour = 0;
};

struct SkinListView {
    static constexpr SkinKind kind = SkinKind::ListView;
    std::string id;
    SkinRect rect;
    std::vector<SkinListRow> rows;
    int32_t selectedRow = 0;
    int32_t selectedColumn = 0;
    SkinCallback onClick = skinNothing;
    int32_t columnCount = 0;
    std::vector<int32_t> columnWidths;
    int32_t rowHeight = 0;
    int32_t gridOn = 0;
    int32_t rowOffset = 0;
    int32_t columnOffset = 0;
    int32_t gridColour = 0;
    int32_t backColour = 0;
    int32_t reserved = 0; // the last creation argument; read by nothing
    int32_t state = skinStateNormal;
    SkinFont font;
};

struct SkinCheckBox {
    static constexpr SkinKind kind = SkinKind::CheckBox;
    std::string id;
    SkinRect rect;
    std::string text;
    int32_t radio = 0;
    SkinFont font;
    SkinImageSet images;
    SkinCallback onClick = skinNothing;
    int32_t state = skinStateNormal; // 0 unchecked, 1 unchecked after a click, 2 checked
    std::string group;
};

struct SkinComboBox {
    static constexpr SkinKind kind = SkinKind::ComboBox;
    std::string id;
    SkinRect rect;
    std::vector<SkinItem> items;
    int32_t selectedItem = 0;
    SkinFont font;
    SkinImageSet boxImages;
    SkinImageSet arrowImages;
    SkinCallback onClick = skinNothing;
    int32_t state = skinStateNormal; // 2 = open
    int32_t topItem = 0;
};

struct SkinScrollBar {
    static constexpr SkinKind kind = SkinKind::ScrollBar;
    std::string id;
    SkinRect rect;
    SkinImageSet upImages;
    SkinImageSet downImages;
    SkinCallback onScroll = skinNothing;
    int32_t state = skinStateNormal;
    int32_t pressedPart = 0; // -1 upper arrow, 1 lower arrow
};

struct SkinTextBlock {
    static constexpr SkinKind kind = SkinKind::TextBlock;
    std::string id;
    SkinRect rect;
    std::string text;
    SkinCallback onClick = skinNothing;
    SkinFont font;
    int32_t borderOn = 0;
    int32_t borderColour = 0;
    int32_t backColour = 0; // 0 = no fill
};

struct SkinPicture {
    static constexpr SkinKind kind = SkinKind::Picture;
    std::string id;
    SkinRect rect;
    SkinCallback onClick = skinNothing;
    int32_t borderOn = 0;
    int32_t backColour = 0; // 0 = no fill
    int32_t borderColour = 0;
    SkinImage image;
};

struct SkinProgressBar {
    static constexpr SkinKind kind = SkinKind::ProgressBar;
    std::string id;
    SkinRect rect;
    SkinCallback onClick = skinNothing;
    int32_t borderOn = 0;
    int32_t backColour = 0;
    int32_t borderColour = 0;
    SkinImage barImage;
    int32_t showPercent = 0;
    SkinFont font;
    float value = 0;
};

struct SkinListBox {
    static constexpr SkinKind kind = SkinKind::ListBox;
    std::string id;
    SkinRect rect;
    std::vector<SkinItem> items;
    int32_t selectedItem = 0;
    SkinCallback onClick = skinNothing;
    int32_t borderOn = 0;
    int32_t borderColour = 0;
    int32_t backColour = 0;
    SkinFont font;
    int32_t state = skinStateNormal;
    int32_t topItem = 0;
};

struct SkinSlider {
    static constexpr SkinKind kind = SkinKind::Slider;
    std::string id;
    SkinRect rect;
    float value = 0; // 0 to 100
    SkinImage thumbImage;
    SkinCallback onChange = skinNothing;
    int32_t borderOn = 0;
    int32_t borderColour = 0;
    int32_t backColour = 0;
    int32_t state = skinStateNormal;
    int32_t fillColour = 0;
};

struct SkinEdit {
    static constexpr SkinKind kind = SkinKind::Edit;
    std::string id;
    SkinRect rect;
    int32_t editType = 0; // 0 single line, 1 multi-line with scroll bar, 2 password
    int32_t sideLine = 0;
    SkinCallback onChar = skinNothing;
    int32_t borderOn = 0;
    int32_t borderColour = 0;
    int32_t backColour = 0;
    int32_t textColour = 0;
    plat::Hwnd editWindow = 0; // not owned: destroyed with its host
    plat::Hbrush backBrush = 0;
};

struct SkinPageTab {
    static constexpr SkinKind kind = SkinKind::PageTab;
    std::string id;
    std::string caption;
    SkinImage icon;
    SkinRect rect;
    plat::Hwnd pageWindow = 0; // not owned
    SkinCallback onSelect = skinNothing;
    int32_t state = skinStateNormal; // 2 = current
    SkinFont font;
};

struct SkinSwitch {
    static constexpr SkinKind kind = SkinKind::SwitchControl;
    std::string id;
    SkinRect rect;
    int32_t value = 0; // 1 = on
    SkinCallback onChange = skinNothing;
    int32_t state = skinStateNormal;
    SkinImage imageOff;
    SkinImage imageOn;
};

struct SkinStarToggle {
    static constexpr SkinKind kind = SkinKind::StarToggle;
    std::string id;
    SkinRect rect;
    int32_t value = 0; // 1 = star filled
    SkinCallback onChange = skinNothing;
    int32_t state = skinStateNormal;
    SkinImage faceImage;
};

struct SkinSpinBox {
    static constexpr SkinKind kind = SkinKind::SpinBox;
    std::string id;
    SkinRect rect;
    SkinCallback onChange = skinNothing;
    SkinImage image;
    float minimum = 0;
    float maximum = 0;
    float value = 0;
    float step = 0;
    int32_t state = skinStateNormal;
    SkinFont font;
};

struct SkinRating {
    static constexpr SkinKind kind = SkinKind::Rating;
    std::string id;
    SkinRect rect;
    int32_t value = 0; // 0 to 5 stars
    SkinCallback onChange = skinNothing;
    int32_t state = skinStateNormal;
    SkinImage backImage;
};

// The seventeen kinds' records in kind order: the one list every per-kind table and
// dispatch is made from (the control table below, the traits in skin_kind_traits.h).
using SkinKindRecords = std::tuple<SkinLabel, SkinButton, SkinListView, SkinCheckBox, SkinComboBox,
    SkinScrollBar, SkinTextBlock, SkinPicture, SkinProgressBar, SkinListBox, SkinSlider, SkinEdit,
    SkinPageTab, SkinSwitch, SkinStarToggle, SkinSpinBox, SkinRating>;

static_assert(std::tuple_size_v<SkinKindRecords> == skinKindCount, "one record per kind");
static_assert(
    []<std::size_t... k>(std::index_sequence<k...>) {
        return ((std::tuple_element_t<k, SkinKindRecords>::kind == static_cast<SkinKind>(k)) && ...);
    }(std::make_index_sequence<skinKindCount>()),
    "SkinKindRecords lists the records in the order of their SkinKind codes");

template <class Kinds> struct SkinArraysOf;
template <class... Records> struct SkinArraysOf<std::tuple<Records...>> {
    using type = std::tuple<std::vector<Records>...>;
};

// One array per kind, in kind order; a control's number is its 1-based position.
class SkinControlTable {
public:
    template <class Record> std::vector<Record>& of()
    {
        return std::get<static_cast<std::size_t>(Record::kind)>(m_arrays);
    }
    template <class Record> const std::vector<Record>& of() const
    {
        return std::get<static_cast<std::size_t>(Record::kind)>(m_arrays);
    }
    // The control of that kind with that number, or null outside 1..count.
    template <class Record> Record* at(int32_t number)
    {
        auto& array = of<Record>();
        if (number < 1 || static_cast<std::size_t>(number) > array.size())
            return nullptr;
        return &array[static_cast<std::size_t>(number) - 1];
    }
    template <class Record> const Record* at(int32_t number) const
    {
        return const_cast<SkinControlTable*>(this)->at<Record>(number);
    }
    // Number of controls of a kind given by its code; 0 for a code that names no kind.
    int32_t count(SkinKind kind) const;

private:
    SkinArraysOf<SkinKindRecords>::type m_arrays;
};

// One control of a window: its kind and its number within the kind.
struct SkinControlRef {
    SkinKind kind = SkinKind::Label;
    int32_t number = 0;
    bool operator==(const SkinControlRef&) const = default;
};

// The names a control's picture stands for (a picture button shows no caption): `name`,
// and for a switch or star toggle that is on, `nameOn`; `live` marks a status label
// whose changes are read out.
struct SkinAccessibleLabel {
    SkinControlRef control;
    std::string name;
    std::string nameOn;
    bool live = false;
};

struct SkinWindowRecord {
    plat::Hwnd hostWindow = 0;
    uint32_t gdiplusToken = 0;
    plat::WndProc previousWindowProc = nullptr;
    int32_t windowState = skinWindowNormal;
    int32_t borderCursor = 0; // 0 arrow, 1 W-E, 2 N-S, 3 NW-SE, 4 NE-SW resize
    int32_t panelMode = 0;
    SkinBackBuffer backBuffer;
    SkinFrameStyle frameStyle;
    std::array<SkinCaptionButton, 3> captionButtons; // minimise, maximise, close
    SkinControlTable controls;
    SkinTextStyle textStyle;
    SkinWindowHooks hooks;
    // The list the keys move: the last list view, list box or combo box pressed; with
    // keyControl 0, the window's first one.
    SkinKind keyKind = SkinKind::ListView;
    int32_t keyControl = 0;
    // Every control in the order it was added: the accessible tree's reading order and
    // the Tab order.
    std::vector<SkinControlRef> creationOrder;
    // What assistive technology is told beyond the records (skin_accessible_names.h).
    std::vector<SkinAccessibleLabel> accessibleLabels;
    // The control with the keyboard focus (Tab); number 0 when none has it.
    SkinControlRef keyboardFocus;
};
