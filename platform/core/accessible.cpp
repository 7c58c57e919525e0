// The accessible tree's message helpers and its cleaning; see accessible.h.
#include "platform/core/accessible.h"

#include "platform/backend/backend.h"
#include "platform/core/message_payload.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/window_record.h"
#include "platform/core/window_system.h"
#include "platform/text/code_page.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace plat {

namespace {

// Names past the bound are cut at a whole character.
void cutName(std::string& name)
{
    if (name.size() > accessibleMaxNameBytes)
        name.resize(wholeCharacters(name, accessibleMaxNameBytes));
}

// NaN and both infinities give the fallback. NaN has to go before std::clamp, whose comparisons
// with it are all false and would pass it through.
double finiteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

// Repairs the range first, then the current value against it. Minimum 100, maximum 0, current 130
// becomes 0..100 with current 100; a maximum of NaN collapses the range onto the minimum.
void orderValue(AccessibleValue& value)
{
    value.minimum = finiteOr(value.minimum, 0);
    value.maximum = finiteOr(value.maximum, value.minimum);
    // std::clamp is undefined when its lower bound exceeds the upper one, so the swap must come
    // before it.
    if (value.maximum < value.minimum)
        std::swap(value.minimum, value.maximum);
    value.current = std::clamp(finiteOr(value.current, value.minimum), value.minimum, value.maximum);
}

// One instance goes by reference through the whole recursion, so key uniqueness and the node count
// hold across the tree, not per parent.
struct Cleaning {
    std::set<uint32_t> keys;
    size_t nodes = 0;
};

// Keeps the children that are sound, depth first, within the bounds.
void cleanChildren(AccessibleNode& node, int32_t depth, Cleaning& cleaning)
{
    std::vector<AccessibleNode> kept;
    for (AccessibleNode& child : node.children) {
        // The root's children are depth 1. Once the node limit is reached, the outer levels stop
        // at their next child too.
        if (depth > accessibleMaxDepth || cleaning.nodes >= accessibleMaxNodes)
            break;
        // Skipping a child skips its subtree unread, so the keys below it are not recorded and may
        // still be used by later nodes.
        if (child.key == 0 || !cleaning.keys.insert(child.key).second)
            continue;
        ++cleaning.nodes;
        cutName(child.name);
        if (child.value)
            orderValue(*child.value);
        // The child's own key and count are entered before this, so a descendant repeating an
        // ancestor's key is dropped. The move below must come last, as it empties the child.
        cleanChildren(child, depth + 1, cleaning);
        kept.push_back(std::move(child));
    }
    node.children = std::move(kept);
}

// Tests a node before its children. The result points into the caller's tree and is valid only
// while that tree lives unchanged.
const AccessibleNode* findNode(const AccessibleNode& node, const auto& matches)
{
    if (matches(node))
        return &node;
    for (const AccessibleNode& child : node.children) {
        if (const AccessibleNode* found = findNode(child, matches))
            return found;
    }
    return nullptr;
}

} // namespace

AccessibleNode* accessibleTreeFrom(Lparam token)
{
    // The binding was made from a writable root.
    return const_cast<AccessibleNode*>(
        static_cast<const AccessibleNode*>(payloadFor(token, PayloadKind::AccessibleTree)));
}

int32_t getAccessibleTree(Hwnd window, AccessibleNode& root)
{
    // Cleared first, so both failure returns leave an empty panel.
    root = AccessibleNode {};
    if (!findWindow(window))
        return 0;
    // The procedure fills this local, so a half-filled tree with a 0 answer never reaches the
    // caller. Declared before the binding, it also outlives it.
    AccessibleNode answer;
    PayloadBinding binding(PayloadKind::AccessibleTree, &answer);
    if (sendMessage(window, WM_GETACCESSIBLETREE, 0, binding.token()) == 0)
        return 0;
    // Whatever key the procedure wrote, the root gets 0, which cleanChildren refuses to any other
    // node.
    answer.key = 0;
    cutName(answer.name);
    if (answer.value)
        orderValue(*answer.value);
    Cleaning cleaning;
    cleanChildren(answer, 1, cleaning);
    root = std::move(answer);
    return 1;
}

Lresult performAccessibleAction(Hwnd window, uint32_t key, AccessibleAction action)
{
    return sendMessage(window, WM_ACCESSIBLEACTION, key, static_cast<Lparam>(action));
}

int32_t requestAccessibleAction(Hwnd window, uint32_t key, AccessibleAction action)
{
    return postMessage(window, WM_ACCESSIBLEACTION, key, static_cast<Lparam>(action));
}

const char* accessibleActionName(AccessibleAction action)
{
    switch (action) {
    case AccessibleAction::Click:
        return "click";
    case AccessibleAction::Press:
        return "press";
    case AccessibleAction::Activate:
        return "activate";
    case AccessibleAction::Select:
        return "select";
    }
    // Reached only by a value outside the enumeration, such as a cast 0.
    return "";
}

void notifyAccessibleChange(Hwnd window, uint32_t key, AccessibleChange change)
{
    Backend* backend = installedBackend();
    if (!backend || !findWindow(window))
        return;
    backend->accessibleChanged(window, key, change);
}

const AccessibleNode* findAccessibleNode(const AccessibleNode& root, uint32_t key)
{
    return findNode(root, [key](const AccessibleNode& node) { return node.key == key; });
}

// Names compare byte for byte. In a tree from getAccessibleTree, a name longer than
// accessibleMaxNameBytes matches nothing, since names there are cut.
const AccessibleNode* findAccessibleNode(
    const AccessibleNode& root, AccessibleRole role, const std::string& name)
{
    return findNode(root, [&](const AccessibleNode& node) { return node.role == role && node.name == name; });
}

} // namespace plat
