// What a window tells assistive technology about the controls it draws itself: a
// backend-neutral tree of nodes. A window procedure answers WM_GETACCESSIBLETREE by
// filling the tree, performs WM_ACCESSIBLEACTION as the pointer would, and calls
// notifyAccessibleChange when something shown changed; the backend maps the tree onto
// the desktop's accessibility API (ATK under GTK). UI thread only.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/handles.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat {

enum class AccessibleRole : uint8_t {
    Panel,
    PushButton,
    CheckBox,
    RadioButton,
    ToggleButton,
    Label,
    PageTabList,
    PageTab,
    Slider,
    ProgressBar,
    SpinButton,
    ComboBox,
    List,
    ListItem,
    Table,
    TableRow,
    TableCell
};

// A node's states, as bits of AccessibleNode::states.
enum AccessibleState : uint32_t {
    AccessibleEnabled = 1u << 0,
    AccessibleChecked = 1u << 1,
    AccessibleSelected = 1u << 2,
    AccessibleFocused = 1u << 3,
    AccessibleFocusable = 1u << 4,
    AccessibleVisible = 1u << 5,
    AccessiblePressed = 1u << 6,
    AccessibleSelectable = 1u << 7
};

// What a node can be asked to do. The values are WM_ACCESSIBLEACTION's lParam; Select
// selects a row or tab (the list's or tab list's selection).
enum class AccessibleAction : int32_t { Click = 1, Press = 2, Activate = 3, Select = 4 };
// "click", "press", "activate", "select": the action's name as ATK and the outlines give it.
const char* accessibleActionName(AccessibleAction action);

// What notifyAccessibleChange reports changed about a node.
enum class AccessibleChange : uint8_t { Name, State, Value, Children, Text };

// A status text that changes by itself is read out when it changes, without taking
// the focus ("polite").
enum class AccessibleLive : uint8_t { Off, Polite };

struct AccessibleValue {
    double current = 0;
    double minimum = 0;
    double maximum = 0;
};

struct AccessibleNode {
    // Stable within the window for as long as the control lives; 0 is the window itself
    // (the root), never a control.
    uint32_t key = 0;
    AccessibleRole role = AccessibleRole::Panel;
    std::string name; // GBK; a label's name is its text
    uint32_t states = AccessibleEnabled | AccessibleVisible;
    Rect bounds; // window coordinates
    std::optional<AccessibleValue> value; // sliders, progress bars, spin buttons
    std::vector<AccessibleAction> actions;
    AccessibleLive live = AccessibleLive::Off;
    std::vector<AccessibleNode> children; // in reading order
};

// Bounds on what a window may answer; getAccessibleTree drops what lies beyond them.
constexpr size_t accessibleMaxNodes = 20000;
constexpr int32_t accessibleMaxDepth = 8;
constexpr size_t accessibleMaxNameBytes = 1024;

// The root a WM_GETACCESSIBLETREE's lParam stands for, or null for a stale token. The
// procedure fills its children (trees are asked of top-level windows; the root's own
// role and name are not shown, the window's title names it).
AccessibleNode* accessibleTreeFrom(Lparam token);

// Asks the window (WM_GETACCESSIBLETREE) for its tree. 1 and `root` filled (key 0,
// the window's own node) when the procedure answered; 0 for a dead window or one that
// has no tree (DefWindowProc's answer: `root` is then an empty panel). The answer is
// made sound before it is returned: nodes with key 0 or a key met before are dropped
// with their children, as is everything past the bounds above; names are cut to the
// limit on a character boundary; a value's range is ordered and its current value
// kept inside it.
int32_t getAccessibleTree(Hwnd window, AccessibleNode& root);

// Performs the action on the window's node `key` now (sendMessage of
// WM_ACCESSIBLEACTION): the procedure's answer, 1 when done, 0 when the node or
// action is unknown or the window is dead.
Lresult performAccessibleAction(Hwnd window, uint32_t key, AccessibleAction action);
// The same, queued (postMessage): for a backend that is asked from inside a native
// handler, so the action runs from the message loop as a pointer click would. 1 when
// queued, 0 for a dead window.
int32_t requestAccessibleAction(Hwnd window, uint32_t key, AccessibleAction action);

// A window procedure reports that node `key` of `window` changed; the backend reads
// the tree again and announces the change. Nothing happens for a dead window or
// without a backend.
void notifyAccessibleChange(Hwnd window, uint32_t key, AccessibleChange change);

// The node `key` within `root` (root itself for 0), or null.
const AccessibleNode* findAccessibleNode(const AccessibleNode& root, uint32_t key);
// The first node, depth first, of the role and name (GBK), or null.
const AccessibleNode* findAccessibleNode(
    const AccessibleNode& root, AccessibleRole role, const std::string& name);

} // namespace plat
