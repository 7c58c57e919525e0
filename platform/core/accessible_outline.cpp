// The accessible tree as text; see accessible_outline.h.
#include "platform/core/accessible_outline.h"

#include <cstdio>

namespace plat {

namespace {

// Takes a single bit; zero or a combination of bits gives "?".
const char* stateName(uint32_t bit)
{
    switch (bit) {
    case AccessibleEnabled:
        return "enabled";
    case AccessibleChecked:
        return "checked";
    case AccessibleSelected:
        return "selected";
    case AccessibleFocused:
        return "focused";
    case AccessibleFocusable:
        return "focusable";
    case AccessibleVisible:
        return "visible";
    case AccessiblePressed:
        return "pressed";
    case AccessibleSelectable:
        return "selectable";
    default:
        return "?";
    }
}

// Shortest form of a number, as the tests write it (30, 0.5).
std::string number(double value)
{
    // %g keeps six significant digits, so 1234567 becomes 1.23457e+06; the longest result fits the
    // buffer easily.
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Writes one line for the node, then its children two spaces further in. A slider at depth 1 could
// read: slider "Volume" enabled,visible 10,20 100x16 value=30 of 0..100 actions=click.
void outline(const AccessibleNode& node, int32_t depth, std::string& out)
{
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += accessibleRoleName(node.role);
    out += " \"" + node.name + "\" ";
    std::string states;
    // Runs from the lowest bit up, so the order of the names is fixed: states 33 (1 + 32) gives
    // "enabled,visible". A state added above AccessibleSelectable needs this bound and stateName
    // extended, or it is left out.
    for (uint32_t bit = 1; bit <= AccessibleSelectable; bit <<= 1) {
        if (node.states & bit)
            states += std::string(states.empty() ? "" : ",") + stateName(bit);
    }
    // The dash keeps the states column present, so the bounds stay in the same place on the line.
    out += states.empty() ? "-" : states;
    out += " " + std::to_string(node.bounds.left) + "," + std::to_string(node.bounds.top) + " "
        + std::to_string(node.bounds.width()) + "x" + std::to_string(node.bounds.height());
    if (node.value)
        out += " value=" + number(node.value->current) + " of " + number(node.value->minimum) + ".."
            + number(node.value->maximum);
    // The first action brings the label with it, so a node without actions adds nothing here.
    for (size_t i = 0; i < node.actions.size(); ++i)
        out += std::string(i == 0 ? " actions=" : ",") + accessibleActionName(node.actions[i]);
    if (node.live == AccessibleLive::Polite)
        out += " live=polite";
    out += "\n";
    // The recursion has no depth limit of its own; a tree from getAccessibleTree is already held
    // to accessibleMaxDepth.
    for (const AccessibleNode& child : node.children)
        outline(child, depth + 1, out);
}

} // namespace

const char* accessibleRoleName(AccessibleRole role)
{
    switch (role) {
    case AccessibleRole::Panel:
        return "panel";
    case AccessibleRole::PushButton:
        return "push button";
    case AccessibleRole::CheckBox:
        return "check box";
    case AccessibleRole::RadioButton:
        return "radio button";
    case AccessibleRole::ToggleButton:
        return "toggle button";
    case AccessibleRole::Label:
        return "label";
    case AccessibleRole::PageTabList:
        return "page tab list";
    case AccessibleRole::PageTab:
        return "page tab";
    case AccessibleRole::Slider:
        return "slider";
    case AccessibleRole::ProgressBar:
        return "progress bar";
    case AccessibleRole::SpinButton:
        return "spin button";
    case AccessibleRole::ComboBox:
        return "combo box";
    case AccessibleRole::List:
        return "list";
    case AccessibleRole::ListItem:
        return "list item";
    case AccessibleRole::Table:
        return "table";
    case AccessibleRole::TableRow:
        return "table row";
    case AccessibleRole::TableCell:
        return "table cell";
    }
    // Reached only by a value outside the enumeration; a new role needs its own case above or it
    // shows as "?".
    return "?";
}

// The root is the unindented first line, and every line, the last included, ends in a newline.
std::string accessibleOutline(const AccessibleNode& root)
{
    std::string out;
    outline(root, 0, out);
    return out;
}

} // namespace plat
