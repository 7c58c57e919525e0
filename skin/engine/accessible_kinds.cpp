// Each kind's accessible nodes and actions (accessible_kinds.h).
#include "skin/engine/accessible_kinds.h"

#include "skin/engine/control_repaint.h"
#include "skin/engine/list_geometry.h"
#include "skin/engine/skin_kind_traits.h"

#include <algorithm>
#include <cstddef>
#include <string>

using plat::AccessibleAction;
using plat::AccessibleNode;
using plat::AccessibleRole;

SkinAccessibleTarget skinAccessibleTarget(uint32_t key)
{
    const uint32_t kindCode = key >> 27;
    if (kindCode == 0 || kindCode > static_cast<uint32_t>(skinKindCount))
        return {};
    SkinAccessibleTarget target;
    target.control.kind = static_cast<SkinKind>(kindCode - 1);
    target.control.number = static_cast<int32_t>((key >> 17) & static_cast<uint32_t>(accessibleMaxNumber));
    target.part = key & accessibleMaxPart;
    return target;
}

namespace {

// --- describing -------------------------------------------------------------------------

const SkinAccessibleLabel* labelOf(const SkinWindowRecord& window, SkinKind kind, int32_t number)
{
    for (const SkinAccessibleLabel& label : window.accessibleLabels) {
        if (label.control == SkinControlRef { kind, number })
            return &label;
    }
    return nullptr;
}

// The given name, else the control's own text.
std::string nameOf(
    const SkinWindowRecord& window, SkinKind kind, int32_t number, const std::string& own, bool on = false)
{
    const SkinAccessibleLabel* label = labelOf(window, kind, number);
    if (!label)
        return own;
    if (on && !label->nameOn.empty())
        return label->nameOn;
    return label->name.empty() ? own : label->name;
}

plat::Rect boundsOf(const SkinRect& r) { return plat::rectFromSize(r.x, r.y, r.width, r.height); }

// A control's node: role, name, bounds, enabled unless disabled, focusable and focused
// for the kinds that take input.
template <class Record>
AccessibleNode controlNode(const SkinWindowRecord& window, int32_t number, const Record& record,
    AccessibleRole role, std::string name, int32_t state, bool takesInput)
{
    AccessibleNode node;
    node.key = skinAccessibleKey(Record::kind, number);
    node.role = role;
    node.name = std::move(name);
    node.bounds = boundsOf(record.rect);
    node.states = plat::AccessibleVisible;
    if (state != skinStateDisabled)
        node.states |= plat::AccessibleEnabled;
    if (takesInput && state != skinStateDisabled) {
        node.states |= plat::AccessibleFocusable;
        if (window.keyboardFocus == SkinControlRef { Record::kind, number })
            node.states |= plat::AccessibleFocused;
    }
    return node;
}

template <class Record> const Record* recordAt(const SkinWindowRecord& window, int32_t number)
{
    return window.controls.at<Record>(number);
}

void describeLabel(const SkinWindowRecord& window, int32_t number, std::vector<AccessibleNode>& nodes)
{
    const SkinLabel* label = recordAt<SkinLabel>(window, number);
    if (!label)
        return;
    const bool clicks = label->onClick != skinNothing;
    AccessibleNode node = controlNode(window, number, *label, AccessibleRole::Label,
        nameOf(window, SkinKind::Label, number, label->text), skinStateNormal, clicks);
    if (clicks)
        node.actions = { AccessibleAction::Click };
    const SkinAccessibleLabel* given = labelOf(window, SkinKind::Label, number);
    if (given && given->live)
        node.live = plat::AccessibleLive::Polite;
    nodes.push_back(std::move(node));
}

void describeTextBlock(const SkinWindowRecord& window, int32_t number, std::vector<AccessibleNode>& nodes)
{
    if (const SkinTextBlock* block = recordAt<SkinTextBlock>(window, number))
        nodes.push_back(controlNode(window, number, *block, AccessibleRole::Label,
            nameOf(window, SkinKind::TextBlock, number, block->text), skinStateNormal, false));
}

void describeButton(const SkinWindowRecord& window, int32_t number, std::vector<AccessibleNode>& nodes)
{
    const SkinButton* button = recordAt<SkinButton>(window, number);
    if (!button)
        return;
    AccessibleNode node = controlNode(window, number, *button, AccessibleRole::PushButton,
        nameOf(window, SkinKind::Button, number, button->text), button->state, true);
    if (button->state == skinStatePressed)
        node.states |= plat::AccessiblePressed;
    node.actions = { AccessibleAction::Click };
    nodes.push_back(std::move(node));
}

// A picture that takes clicks is a button; one that does not is decoration and left out.
void describePicture(const SkinWindowRecord& window, int32_t number, std::vector<AccessibleNode>& nodes)
{
    const SkinPicture* picture = recordAt<SkinPicture>(window, number);
    if (!picture || picture->onClick == skinNothing)
        return;
    AccessibleNode node = controlNode(window, number, *picture, AccessibleRole::PushButton,
        nameOf(window, SkinKind::Picture, number, ""), skinStateNormal, true);
    node.actions = { AccessibleAction::Click };
    nodes.push_back(std::move(node));
}

void describeCheckBox(const SkinWindowRecord& window, int32_t number, std::vector<AccessibleNode>& nodes)
{
    const SkinCheckBox* box = recordAt<SkinCheckBox>(window, number);
    if (!box)
        return;
    AccessibleNode node = controlNode(window, number, *box,
        box->radio != 0 ? AccessibleRole::RadioButton : AccessibleRole::CheckBox,
        nameOf(window, SkinKind::CheckBox, number, box->text), box->state, true);
    if (box->state == skinStatePressed)
        node.states |= plat::AccessibleChecked;
    node.actions = { AccessibleAction::Click };
    nodes.push_back(std::move(node));
}

template <class Record>
void describeToggle(const SkinWindowRecord& window, int32_t number, std::vector<AccessibleNode>& nodes)
{
    const Record* toggle = recordAt<Record>(window, number);
    if (!toggle)
        return;
    const bool on = toggle->value == 1;
    AccessibleNode node = controlNode(window, number, *toggle, AccessibleRole::ToggleButton,
        nameOf(window, Record::kind, number, "", on), toggle->state, true);
    if (on)
        node.states |= plat::AccessibleChecked;
    node.actions = { AccessibleAction::Click };
    nodes.push_back(std::move(node));
}

template <class Record>
void describeValued(const SkinWindowRecord& window, int32_t number, std::vector<AccessibleNode>& nodes,
    AccessibleRole role, plat::AccessibleValue value, int32_t state, bool takesInput)
{
    const Record* record = recordAt<Record>(window, number);
    AccessibleNode node = controlNode(
        window, number, *record, role, nameOf(window, Record::kind, number, ""), state, takesInput);
    node.value = value;
    nodes.push_back(std::move(node));
}

void describeProgressBar(const SkinWindowRecord& window, int32_t number, std::vector<AccessibleNode>& nodes)
{
    if (const SkinProgressBar* bar = recordAt<SkinProgressBar>(window, number))
        describeValued<SkinProgressBar>(window, number, nodes, AccessibleRole::ProgressBar,
            { bar->value, 0, 100 }, skinStateNormal, false);
}

void describeSlider(const SkinWindowRecord& window, int32_t number, std::vector<AccessibleNode>& nodes)
{
    if (const SkinSlider* slider = recordAt<SkinSlider>(window, number))
        describeValued<SkinSlider>(
            window, number, nodes, AccessibleRole::Slider, { slider->value, 0, 100 }, slider->state, true);
}

void describeSpinBox(const SkinWindowRecord& window, int32_t number, std::vector<AccessibleNode>& nodes)
{
    if (const SkinSpinBox* spin = recordAt<SkinSpinBox>(window, number))
        describeValued<SkinSpinBox>(window, number, nodes, AccessibleRole::SpinButton,
            { spin->value, spin->minimum, spin->maximum }, spin->state, true);
}

void describeRating(const SkinWindowRecord& window, int32_t number, std::vector<AccessibleNode>& nodes)
{
    if (const SkinRating* rating = recordAt<SkinRating>(window, number))
        describeValued<SkinRating>(window, number, nodes, AccessibleRole::Slider,
            { static_cast<double>(rating->value), 0, 5 }, rating->state, true);
}

// An item of a list box or combo box list.
AccessibleNode itemNode(SkinKind kind, int32_t number, uint32_t part, const SkinItem& item, bool selected,
    plat::Rect bounds, bool shown)
{
    AccessibleNode node;
    node.key = skinAccessibleKey(kind, number, part);
    node.role = AccessibleRole::ListItem;
    node.name = item.text;
    node.bounds = bounds;
    node.states = plat::AccessibleEnabled | plat::AccessibleSelectable;
    if (shown)
        node.states |= plat::AccessibleVisible;
    if (selected)
        node.states |= plat::AccessibleSelected;
    return node;
}

void describeComboBox(const SkinWindowRecord& window, int32_t number, std::vector<AccessibleNode>& nodes)
{
    const SkinComboBox* combo = recordAt<SkinComboBox>(window, number);
    if (!combo)
        return;
    const int32_t count = static_cast<int32_t>(combo->items.size());
    const std::string shown = combo->selectedItem >= 1 && combo->selectedItem <= count
        ? combo->items[static_cast<std::size_t>(combo->selectedItem) - 1].text
        : std::string();
    AccessibleNode node = controlNode(window, number, *combo, AccessibleRole::ComboBox,
        nameOf(window, SkinKind::ComboBox, number, shown), combo->state, true);
    node.actions = { AccessibleAction::Click };
    const bool open = combo->state == skinStatePressed;
    AccessibleNode list;
    list.key = skinAccessibleKey(SkinKind::ComboBox, number, accessibleListPart);
    list.role = AccessibleRole::List;
    list.states = plat::AccessibleEnabled | (open ? plat::AccessibleVisible : 0u);
    const SkinRect& r = combo->rect;
    list.bounds = plat::rectFromSize(r.x, r.y + comboListTop, r.width, comboItemHeight * comboVisibleItems);
    for (int32_t i = 1; i <= count && static_cast<uint32_t>(i) < accessibleListPart; ++i) {
        const int32_t place = i - combo->topItem;
        const bool visible = open && place >= 1 && place <= comboVisibleItems;
        list.children.push_back(itemNode(SkinKind::ComboBox, number, static_cast<uint32_t>(i),
            combo->items[static_cast<std::size_t>(i) - 1], i == combo->selectedItem,
            plat::rectFromSize(
                r.x, r.y + comboListTop + comboItemHeight * (place - 1), r.width, comboItemHeight),
            visible));
        list.children.back().actions = { AccessibleAction::Select };
    }
    node.children.push_back(std::move(list));
    nodes.push_back(std::move(node));
}

void describeListBox(const SkinWindowRecord& window, int32_t number, std::vector<AccessibleNode>& nodes)
{
    const SkinListBox* list = recordAt<SkinListBox>(window, number);
    if (!list)
        return;
    AccessibleNode node = controlNode(window, number, *list, AccessibleRole::List,
        nameOf(window, SkinKind::ListBox, number, ""), list->state, true);
    const int32_t rowHeight = listBoxRowHeight(*list, window.textStyle.fontSize);
    const int32_t rows = listBoxRows(*list, window.textStyle.fontSize);
    const int32_t count = static_cast<int32_t>(list->items.size());
    const SkinRect& r = list->rect;
    for (int32_t i = 1; i <= count && static_cast<uint32_t>(i) <= accessibleMaxPart; ++i) {
        const int32_t place = i - list->topItem;
        node.children.push_back(itemNode(SkinKind::ListBox, number, static_cast<uint32_t>(i),
            list->items[static_cast<std::size_t>(i) - 1], i == list->selectedItem,
            plat::rectFromSize(r.x, r.y + rowHeight * (place - 1), r.width - arrowSide, rowHeight),
            place >= 1 && place <= rows));
        node.children.back().actions = { AccessibleAction::Select, AccessibleAction::Activate };
    }
    nodes.push_back(std::move(node));
}

// A list view's row r, cell c (0 the row itself) as a part.
uint32_t listViewPart(const SkinListView& list, int32_t row, int32_t column)
{
    return static_cast<uint32_t>(row) * (static_cast<uint32_t>(std::max(list.columnCount, 0)) + 1)
        + static_cast<uint32_t>(column);
}

void describeListView(const SkinWindowRecord& window, int32_t number, std::vector<AccessibleNode>& nodes)
{
    const SkinListView* list = recordAt<SkinListView>(window, number);
    if (!list)
        return;
    AccessibleNode table = controlNode(window, number, *list, AccessibleRole::Table,
        nameOf(window, SkinKind::ListView, number, ""), list->state, true);
    const SkinRect& r = list->rect;
    const int32_t shownRows = clickableRows(r.height, list->rowHeight);
    const int32_t count = static_cast<int32_t>(list->rows.size());
    for (int32_t i = 1; i <= count && listViewPart(*list, i, list->columnCount) <= accessibleMaxPart; ++i) {
        const SkinListRow& row = list->rows[static_cast<std::size_t>(i) - 1];
        const int32_t place = i - list->rowOffset;
        const bool visible = place >= 1 && place <= shownRows;
        const int32_t top = r.y + list->rowHeight * (place - 1);
        AccessibleNode rowNode;
        rowNode.key = skinAccessibleKey(SkinKind::ListView, number, listViewPart(*list, i, 0));
        rowNode.role = AccessibleRole::TableRow;
        rowNode.bounds = plat::rectFromSize(r.x, top, r.width - arrowSide, list->rowHeight);
        rowNode.states = plat::AccessibleEnabled | plat::AccessibleSelectable
            | (visible ? plat::AccessibleVisible : 0u)
            | (i == list->selectedRow ? plat::AccessibleSelected : 0u);
        if (row.hasCheckBox != 0 && row.checked != 0)
            rowNode.states |= plat::AccessibleChecked;
        rowNode.actions = { AccessibleAction::Select, AccessibleAction::Activate };
        int32_t left = r.x;
        for (int32_t c = 1; c <= list->columnCount; ++c) {
            const std::string text = static_cast<std::size_t>(c) <= row.cellTexts.size()
                ? row.cellTexts[static_cast<std::size_t>(c) - 1]
                : "";
            if (!text.empty())
                rowNode.name += (rowNode.name.empty() ? "" : " ") + text;
            const int32_t width = static_cast<std::size_t>(c) <= list->columnWidths.size()
                ? list->columnWidths[static_cast<std::size_t>(c) - 1]
                : 0;
            const bool columnShown = c > list->columnOffset;
            AccessibleNode cell;
            cell.key = skinAccessibleKey(SkinKind::ListView, number, listViewPart(*list, i, c));
            cell.role = AccessibleRole::TableCell;
            cell.name = text;
            cell.bounds = plat::rectFromSize(left, top, columnShown ? width : 0, list->rowHeight);
            cell.states = plat::AccessibleEnabled | (visible && columnShown ? plat::AccessibleVisible : 0u);
            if (columnShown)
                left += width;
            rowNode.children.push_back(std::move(cell));
        }
        table.children.push_back(std::move(rowNode));
    }
    nodes.push_back(std::move(table));
}

// The window's tabs make one tab list, described with its first tab.
void describePageTabs(const SkinWindowRecord& window, int32_t number, std::vector<AccessibleNode>& nodes)
{
    const auto& tabs = window.controls.of<SkinPageTab>();
    if (number != 1 || tabs.empty())
        return;
    AccessibleNode list;
    list.key = skinAccessibleKey(SkinKind::PageTab, 1, accessibleListPart);
    list.role = AccessibleRole::PageTabList;
    int32_t n = 0;
    for (const SkinPageTab& tab : tabs) {
        if (++n > accessibleMaxNumber)
            break;
        AccessibleNode node = controlNode(window, n, tab, AccessibleRole::PageTab,
            nameOf(window, SkinKind::PageTab, n, tab.caption), tab.state, true);
        node.states |= plat::AccessibleSelectable;
        if (tab.state == skinStatePressed)
            node.states |= plat::AccessibleSelected;
        node.actions = { AccessibleAction::Select };
        const plat::Rect b = node.bounds;
        list.bounds = n == 1
            ? b
            : plat::Rect { std::min(list.bounds.left, b.left), std::min(list.bounds.top, b.top),
                  std::max(list.bounds.right, b.right), std::max(list.bounds.bottom, b.bottom) };
        list.children.push_back(std::move(node));
    }
    nodes.push_back(std::move(list));
}

void describeNothing(const SkinWindowRecord&, int32_t, std::vector<AccessibleNode>&) { }

// --- acting -----------------------------------------------------------------------------

// The kind's own press and release steps at a point, as a click there.
template <class Record> bool clickAt(PointerEvent event, int32_t x, int32_t y)
{
    event.x = x;
    event.y = y;
    constexpr SkinKindTraits traits = skinKindTraits<Record>;
    bool took = false;
    if constexpr (namesPointerStep<traits.press>)
        took = traits.press(event);
    if (!eventWindow(event))
        return took;
    if constexpr (namesPointerStep<traits.release>)
        took = traits.release(event) || took;
    return took;
}

template <class Record> Record* liveRecord(const PointerEvent& event, int32_t number)
{
    SkinWindowRecord* window = skinWindowOf(event.window, event.host);
    return window ? window->controls.at<Record>(number) : nullptr;
}

bool isClick(AccessibleAction action)
{
    return action == AccessibleAction::Click || action == AccessibleAction::Press;
}

// The control itself clicked at its centre; disabled controls take nothing, as the
// pointer's steps leave them alone.
template <class Record>
bool actOnControl(const PointerEvent& event, int32_t number, uint32_t part, AccessibleAction action)
{
    const Record* record = liveRecord<Record>(event, number);
    if (!record || part != 0 || !isClick(action))
        return false;
    if constexpr (requires { record->state; }) {
        if (record->state == skinStateDisabled)
            return false;
    }
    const SkinRect r = record->rect;
    clickAt<Record>(event, r.x + r.width / 2, r.y + r.height / 2);
    return true;
}

bool actOnLabel(const PointerEvent& event, int32_t number, uint32_t part, AccessibleAction action)
{
    const SkinLabel* label = liveRecord<SkinLabel>(event, number);
    return label && label->onClick != skinNothing && actOnControl<SkinLabel>(event, number, part, action);
}

bool actOnPicture(const PointerEvent& event, int32_t number, uint32_t part, AccessibleAction action)
{
    const SkinPicture* picture = liveRecord<SkinPicture>(event, number);
    return picture && picture->onClick != skinNothing
        && actOnControl<SkinPicture>(event, number, part, action);
}

bool actOnPageTab(const PointerEvent& event, int32_t number, uint32_t part, AccessibleAction action)
{
    const SkinPageTab* tab = liveRecord<SkinPageTab>(event, number);
    if (!tab || part != 0 || tab->state == skinStateDisabled
        || (action != AccessibleAction::Select && !isClick(action)))
        return false;
    const SkinRect r = tab->rect;
    clickAt<SkinPageTab>(event, r.x + r.width / 2, r.y + r.height / 2);
    return true;
}

bool actOnComboBox(const PointerEvent& event, int32_t number, uint32_t part, AccessibleAction action)
{
    SkinComboBox* combo = liveRecord<SkinComboBox>(event, number);
    if (!combo || combo->state == skinStateDisabled)
        return false;
    if (part == 0)
        return actOnControl<SkinComboBox>(event, number, part, action);
    const int32_t item = static_cast<int32_t>(part);
    if (action != AccessibleAction::Select || part == accessibleListPart
        || item > static_cast<int32_t>(combo->items.size()))
        return false;
    // What a click on the item of the open list leaves: chosen, closed, onClick.
    combo->selectedItem = item;
    combo->state = skinStateHover;
    const SkinCallback onClick = combo->onClick;
    onClick(event.window, number, 0);
    if (liveRecord<SkinComboBox>(event, number))
        repaintControl<SkinComboBox>(event.window, number);
    return true;
}

bool actOnListBox(const PointerEvent& event, int32_t number, uint32_t part, AccessibleAction action)
{
    SkinListBox* list = liveRecord<SkinListBox>(event, number);
    const int32_t item = static_cast<int32_t>(part);
    if (!list || list->state == skinStateDisabled || item < 1
        || item > static_cast<int32_t>(list->items.size()))
        return false;
    const SkinWindowRecord* window = skinWindowOf(event.window, event.host);
    const int32_t rows = listBoxRows(*list, window->textStyle.fontSize);
    if (rows <= 0)
        return false;
    // Scrolled just enough to show the item, as the keys scroll.
    if (item <= list->topItem)
        list->topItem = item - 1;
    else if (item > list->topItem + rows)
        list->topItem = item - rows;
    if (action == AccessibleAction::Select) {
        list->selectedItem = item;
        repaintControl<SkinListBox>(event.window, number);
        return true;
    }
    if (action != AccessibleAction::Activate)
        return false;
    const int32_t rowHeight = listBoxRowHeight(*list, window->textStyle.fontSize);
    const SkinRect r = list->rect;
    clickAt<SkinListBox>(
        event, r.x + (r.width - arrowSide) / 2, r.y + rowHeight * (item - list->topItem - 1) + rowHeight / 2);
    return true;
}

bool actOnListView(const PointerEvent& event, int32_t number, uint32_t part, AccessibleAction action)
{
    SkinListView* list = liveRecord<SkinListView>(event, number);
    if (!list || list->state == skinStateDisabled || part == 0)
        return false;
    const uint32_t stride = static_cast<uint32_t>(std::max(list->columnCount, 0)) + 1;
    const int32_t row = static_cast<int32_t>(part / stride);
    if (part % stride != 0 || row < 1 || row > static_cast<int32_t>(list->rows.size()))
        return false;
    const int32_t rows = clickableRows(list->rect.height, list->rowHeight);
    if (rows <= 0)
        return false;
    if (row <= list->rowOffset)
        list->rowOffset = row - 1;
    else if (row > list->rowOffset + rows)
        list->rowOffset = row - rows;
    if (action == AccessibleAction::Select) {
        list->selectedRow = row;
        repaintControl<SkinListView>(event.window, number);
        return true;
    }
    if (action != AccessibleAction::Activate)
        return false;
    const SkinRect r = list->rect;
    clickAt<SkinListView>(event, r.x + (r.width - arrowSide) / 2,
        r.y + list->rowHeight * (row - list->rowOffset - 1) + list->rowHeight / 2);
    return true;
}

bool actOnNothing(const PointerEvent&, int32_t, uint32_t, AccessibleAction) { return false; }

} // namespace

const SkinKindAccess labelAccess { describeLabel, actOnLabel };
const SkinKindAccess buttonAccess { describeButton, actOnControl<SkinButton> };
const SkinKindAccess listViewAccess { describeListView, actOnListView };
const SkinKindAccess checkBoxAccess { describeCheckBox, actOnControl<SkinCheckBox> };
const SkinKindAccess comboBoxAccess { describeComboBox, actOnComboBox };
const SkinKindAccess textBlockAccess { describeTextBlock, actOnNothing };
const SkinKindAccess pictureAccess { describePicture, actOnPicture };
const SkinKindAccess progressBarAccess { describeProgressBar, actOnNothing };
const SkinKindAccess listBoxAccess { describeListBox, actOnListBox };
const SkinKindAccess sliderAccess { describeSlider, actOnNothing };
const SkinKindAccess pageTabAccess { describePageTabs, actOnPageTab };
const SkinKindAccess switchAccess { describeToggle<SkinSwitch>, actOnControl<SkinSwitch> };
const SkinKindAccess starToggleAccess { describeToggle<SkinStarToggle>, actOnControl<SkinStarToggle> };
const SkinKindAccess spinBoxAccess { describeSpinBox, actOnNothing };
const SkinKindAccess ratingAccess { describeRating, actOnNothing };
const SkinKindAccess noAccess { describeNothing, actOnNothing };
