// One node's ATK object; see accessible_node.h. Sections: the types, what every node
// answers (AtkObject, AtkComponent, AtkAction), then AtkValue, AtkText, AtkSelection;
// tables and cells are in accessible_table.cpp.
#include "platform/backend/gtk/accessible_node.h"

#include "platform/backend/gtk/accessible_mirror.h"
#include "platform/backend/gtk/accessible_node_state.h"

#include <algorithm>
#include <cstring>

extern "C" {

// --- the types -------------------------------------------------------------------------

struct QuorlinNodeAccessible {
    // Must be the first member, since GObject treats a pointer to the instance as a pointer to its
    // parent type.
    AtkObject parent;
    // GObject allocates instances as zeroed memory and runs no C++ constructors, so the state,
    // which holds a std::string, lives on the heap: made in quorlin_node_accessible_init and
    // deleted in finalizeNode.
    plat::gtk::NodeState* state;
};
struct QuorlinNodeAccessibleClass {
    AtkObjectClass parent;
};
// The subtypes add one interface each and nothing to the instance.
using QuorlinValueNodeAccessible = QuorlinNodeAccessible;
using QuorlinValueNodeAccessibleClass = QuorlinNodeAccessibleClass;
using QuorlinTextNodeAccessible = QuorlinNodeAccessible;
using QuorlinTextNodeAccessibleClass = QuorlinNodeAccessibleClass;
using QuorlinSelectionNodeAccessible = QuorlinNodeAccessible;
using QuorlinSelectionNodeAccessibleClass = QuorlinNodeAccessibleClass;
using QuorlinTableNodeAccessible = QuorlinNodeAccessible;
using QuorlinTableNodeAccessibleClass = QuorlinNodeAccessibleClass;
using QuorlinCellNodeAccessible = QuorlinNodeAccessible;
using QuorlinCellNodeAccessibleClass = QuorlinNodeAccessibleClass;

// Declared ahead because the type macros below take these functions by name.
static void quorlinComponentInit(AtkComponentIface* iface);
static void quorlinActionInit(AtkActionIface* iface);
static void quorlinValueInit(AtkValueIface* iface);
static void quorlinTextInit(AtkTextIface* iface);
static void quorlinSelectionInit(AtkSelectionIface* iface);

// Every node gets AtkComponent and AtkAction from this base type; the types below inherit both. As
// interfaces are fixed per type, a role that needs a further interface needs a type of its own.
G_DEFINE_TYPE_WITH_CODE(QuorlinNodeAccessible, quorlin_node_accessible, ATK_TYPE_OBJECT,
    G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, quorlinComponentInit)
        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, quorlinActionInit))
G_DEFINE_TYPE_WITH_CODE(QuorlinValueNodeAccessible, quorlin_value_node_accessible,
    quorlin_node_accessible_get_type(), G_IMPLEMENT_INTERFACE(ATK_TYPE_VALUE, quorlinValueInit))
G_DEFINE_TYPE_WITH_CODE(QuorlinTextNodeAccessible, quorlin_text_node_accessible,
    quorlin_node_accessible_get_type(), G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, quorlinTextInit))
G_DEFINE_TYPE_WITH_CODE(QuorlinSelectionNodeAccessible, quorlin_selection_node_accessible,
    quorlin_node_accessible_get_type(), G_IMPLEMENT_INTERFACE(ATK_TYPE_SELECTION, quorlinSelectionInit))
// A table selects its rows as a list does.
G_DEFINE_TYPE_WITH_CODE(QuorlinTableNodeAccessible, quorlin_table_node_accessible,
    quorlin_selection_node_accessible_get_type(),
    G_IMPLEMENT_INTERFACE(ATK_TYPE_TABLE, plat::gtk::initNodeTable))
G_DEFINE_TYPE_WITH_CODE(QuorlinCellNodeAccessible, quorlin_cell_node_accessible,
    quorlin_node_accessible_get_type(),
    G_IMPLEMENT_INTERFACE(ATK_TYPE_TABLE_CELL, plat::gtk::initNodeTableCell))

} // extern "C"

namespace plat::gtk {

// The cast is unchecked, so `object` must be one of the node types above. The fixed's own
// accessible is not one, although it stands at the root of the same tree.
NodeState& nodeStateOf(gpointer object) { return *reinterpret_cast<QuorlinNodeAccessible*>(object)->state; }

// The test for a live node that the answers below go through. It gives null both after the object
// was detached from its mirror and when the tree has no entry for its key; callers then give an
// empty or defunct answer. A non-null result also means that `state.mirror` can be used.
const AccessibleMirror::Entry* nodeEntryOf(gpointer object)
{
    NodeState& state = nodeStateOf(object);
    return state.mirror ? state.mirror->entry(state.key) : nullptr;
}

namespace {

NodeState& stateOf(gpointer object) { return nodeStateOf(object); }
const AccessibleMirror::Entry* entryOf(gpointer object) { return nodeEntryOf(object); }

enum class NodeType { Plain, Value, Text, Selection, Table, Cell };

// Decides which interfaces a role's object offers. announce also relies on it, through
// sameAccessibleNodeType, to tell whether an object can be kept when its role changes. Roles not
// listed get only what the base type offers.
NodeType nodeTypeFor(AccessibleRole role)
{
    switch (role) {
    case AccessibleRole::Slider:
    case AccessibleRole::ProgressBar:
    case AccessibleRole::SpinButton:
        return NodeType::Value;
    case AccessibleRole::Label:
        return NodeType::Text;
    case AccessibleRole::List:
    case AccessibleRole::PageTabList:
        return NodeType::Selection;
    case AccessibleRole::Table:
        return NodeType::Table;
    case AccessibleRole::TableCell:
        return NodeType::Cell;
    default:
        return NodeType::Plain;
    }
}

// --- AtkObject ----------------------------------------------------------------------------

const gchar* nodeName(AtkObject* object) { return entryOf(object) ? stateOf(object).nameUtf8.c_str() : ""; }

// Unlike nodeChild, this adds no reference, as ATK's get_parent expects. A node directly under the
// root has parent key 0, whose entry holds the fixed's accessible, so the walk upwards passes from
// the nodes into the GTK tree.
AtkObject* nodeParent(AtkObject* object)
{
    const AccessibleMirror::Entry* entry = entryOf(object);
    if (!entry)
        return nullptr;
    const AccessibleMirror::Entry* parent = stateOf(object).mirror->entry(entry->parent);
    return parent ? parent->object : nullptr;
}

// Has to agree with fixedChild: with 2 native children, the root's first node reports index 2.
// Deeper nodes use their index among the siblings unchanged.
gint nodeIndexInParent(AtkObject* object)
{
    const AccessibleMirror::Entry* entry = entryOf(object);
    if (!entry)
        return -1;
    // The root's nodes come after its native children.
    return entry->index + (entry->parent == 0 ? stateOf(object).mirror->nativeChildCount() : 0);
}

gint nodeChildCount(AtkObject* object)
{
    NodeState& state = stateOf(object);
    return entryOf(object) ? state.mirror->childCount(state.key) : 0;
}

// ATK's ref_child hands a reference to the caller, so one is added here.
AtkObject* nodeChild(AtkObject* object, gint index)
{
    NodeState& state = stateOf(object);
    AtkObject* child = entryOf(object) ? state.mirror->child(state.key, index) : nullptr;
    return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

AtkRole nodeRole(AtkObject* object)
{
    const AccessibleMirror::Entry* entry = entryOf(object);
    return entry ? atkRoleFor(entry->node.role) : ATK_ROLE_UNKNOWN;
}

AtkStateSet* nodeStates(AtkObject* object)
{
    AtkStateSet* set = atk_state_set_new();
    const AccessibleMirror::Entry* entry = entryOf(object);
    // A defunct object reports that single state and nothing else, as there is no entry left to
    // read flags from.
    if (!entry) {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    // Walks the flags one bit at a time up to AccessibleSelectable, the same bound as in announce.
    for (uint32_t bit = 1; bit <= AccessibleSelectable; bit <<= 1) {
        if (entry->node.states & bit)
            atk_state_set_add_state(set, atkStateFor(static_cast<AccessibleState>(bit)));
    }
    // The tree has no flags of its own for SENSITIVE and SHOWING. They follow Enabled and Visible,
    // both here and in the changes that announce sends.
    if (entry->node.states & AccessibleEnabled)
        atk_state_set_add_state(set, ATK_STATE_SENSITIVE);
    if (entry->node.states & AccessibleVisible)
        atk_state_set_add_state(set, ATK_STATE_SHOWING);
    // CHECKABLE comes from the role, not from a flag, so a box that is not checked can still be
    // told from a control that cannot be checked.
    AccessibleRole role = entry->node.role;
    if (role == AccessibleRole::CheckBox || role == AccessibleRole::RadioButton
        || role == AccessibleRole::ToggleButton)
        atk_state_set_add_state(set, ATK_STATE_CHECKABLE);
    return set;
}

AtkAttributeSet* nodeAttributes(AtkObject* object)
{
    const AccessibleMirror::Entry* entry = entryOf(object);
    // Null is the empty attribute set, since AtkAttributeSet is a GSList.
    if (!entry || entry->node.live != AccessibleLive::Polite)
        return nullptr;
    AtkAttributeSet* set = nullptr;
    for (const char* name : { "live", "container-live" }) {
        // Allocated with GLib because the caller frees the set with atk_attribute_set_free, which
        // uses g_free on the strings and on the attribute.
        auto* attribute = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
        attribute->name = g_strdup(name);
        attribute->value = g_strdup("polite");
        set = g_slist_append(set, attribute);
    }
    return set;
}

// --- AtkComponent ----------------------------------------------------------------------------

void nodeExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType type)
{
    *x = *y = *width = *height = 0;
    // The results were zeroed above, so a defunct node reports an empty rectangle and not the
    // caller's leftover values.
    const AccessibleMirror::Entry* entry = entryOf(component);
    if (!entry)
        return;
    const Rect& bounds = entry->node.bounds;
    int32_t left = bounds.left;
    int32_t top = bounds.top;
    if (type == ATK_XY_SCREEN) {
        int32_t originX = 0;
        int32_t originY = 0;
        // If the origin cannot be found, both offsets stay 0 and the result is in window
        // coordinates.
        stateOf(component).mirror->windowOrigin(originX, originY);
        left += originX;
        top += originY;
    } else if (type == ATK_XY_PARENT) {
        // Node bounds are all relative to the window, so the parent's corner is subtracted: a node
        // at left 130 in a parent at left 100 reports 30. Any type other than screen and parent
        // gets the window coordinates as they are.
        if (const AccessibleMirror::Entry* parent = stateOf(component).mirror->entry(entry->parent)) {
            left -= parent->node.bounds.left;
            top -= parent->node.bounds.top;
        }
    }
    *x = left;
    *y = top;
    *width = bounds.width();
    *height = bounds.height();
}

// --- AtkAction ------------------------------------------------------------------------------

gint actionCount(AtkAction* action)
{
    const AccessibleMirror::Entry* entry = entryOf(action);
    return entry ? static_cast<gint>(entry->node.actions.size()) : 0;
}

const gchar* actionNameAt(AtkAction* action, gint index)
{
    const AccessibleMirror::Entry* entry = entryOf(action);
    // The sign is tested before the cast to size_t, where -1 would become a very large number.
    if (!entry || index < 0 || static_cast<size_t>(index) >= entry->node.actions.size())
        return nullptr;
    return accessibleActionName(entry->node.actions[static_cast<size_t>(index)]);
}

// The index refers to the same list that actionCount and actionNameAt read. The window is
// addressed by the node's key, and its answer is passed back as the result.
gboolean doAction(AtkAction* action, gint index)
{
    const AccessibleMirror::Entry* entry = entryOf(action);
    if (!entry || index < 0 || static_cast<size_t>(index) >= entry->node.actions.size())
        return FALSE;
    NodeState& state = stateOf(action);
    return requestAccessibleAction(
               state.mirror->window(), state.key, entry->node.actions[static_cast<size_t>(index)])
        ? TRUE
        : FALSE;
}

// --- AtkValue ---------------------------------------------------------------------------------

AccessibleValue valueOf(gpointer object)
{
    // A defunct node and a node without a value both give a default-made AccessibleValue, so the
    // callers need no case of their own.
    const AccessibleMirror::Entry* entry = entryOf(object);
    return entry && entry->node.value ? *entry->node.value : AccessibleValue {};
}

void valueAndText(AtkValue* object, gdouble* value, gchar** text)
{
    *value = valueOf(object).current;
    // ATK lets the caller pass null when it does not want the text. There is no textual form to
    // offer, so a wanted one is set to null.
    if (text)
        *text = nullptr;
}

AtkRange* valueRange(AtkValue* object)
{
    AccessibleValue value = valueOf(object);
    // The caller owns the new range and frees it; the null is its optional description.
    return atk_range_new(value.minimum, value.maximum, nullptr);
}

void setDouble(GValue* out, double value)
{
    // g_value_init requires zeroed memory, and the caller's GValue may be uninitialised.
    memset(out, 0, sizeof(GValue));
    g_value_init(out, G_TYPE_DOUBLE);
    g_value_set_double(out, value);
}

// These three serve ATK's older GValue calls and read the same entry as valueAndText and
// valueRange, so both ways give the same numbers.
void currentValue(AtkValue* object, GValue* out) { setDouble(out, valueOf(object).current); }
void minimumValue(AtkValue* object, GValue* out) { setDouble(out, valueOf(object).minimum); }
void maximumValue(AtkValue* object, GValue* out) { setDouble(out, valueOf(object).maximum); }

// --- AtkText ------------------------------------------------------------------------------------
// Offsets count characters of the UTF-8 name.

const std::string& textOf(gpointer object)
{
    // Static, so that a reference to it can be returned for a defunct object.
    static const std::string none;
    return entryOf(object) ? stateOf(object).nameUtf8 : none;
}

gint characterCount(AtkText* text)
{
    const std::string& value = textOf(text);
    // Counts characters, not bytes. Every offset below is checked against this count, which keeps
    // them in step with the lengths in the text signals of announce.
    return static_cast<gint>(g_utf8_strlen(value.c_str(), static_cast<gssize>(value.size())));
}

gchar* textBetween(AtkText* text, gint start, gint end)
{
    const std::string& value = textOf(text);
    gint count = characterCount(text);
    // Offsets out of range are pulled in, and a negative end means the end of the text. For 5
    // characters, (2, -1) gives characters 2 to 4, and (4, 2) gives an empty string because the
    // end is raised to the start.
    start = std::clamp(start, 0, count);
    end = (end < 0 || end > count) ? count : std::max(end, start);
    // Returns a new string, which the caller frees with g_free.
    return g_utf8_substring(value.c_str(), start, end);
}

gunichar characterAt(AtkText* text, gint offset)
{
    // Checked first, because g_utf8_offset_to_pointer does not check bounds and would walk past
    // the end of the string.
    if (offset < 0 || offset >= characterCount(text))
        return 0;
    return g_utf8_get_char(g_utf8_offset_to_pointer(textOf(text).c_str(), offset));
}

// A constant: the nodes with AtkText are labels, for which the tree carries no caret.
gint caretOffset(AtkText*) { return 0; }

// --- AtkSelection ----------------------------------------------------------------------------------

// The index (among the node's children) of the `n`th selected child, or -1.
gint selectedChildIndex(gpointer object, gint n)
{
    NodeState& state = stateOf(object);
    const AccessibleMirror::Entry* entry = entryOf(object);
    if (!entry)
        return -1;
    // With the children at 1 and 4 selected, n = 0 gives 1, n = 1 gives 4 and n = 2 gives -1.
    gint seen = 0;
    for (size_t i = 0; i < entry->children.size(); ++i) {
        const AccessibleMirror::Entry* child = state.mirror->entry(entry->children[i]);
        // The order of the tests matters: `seen` goes up only when the child exists and is
        // selected, so it counts selected children and not positions.
        if (child && (child->node.states & AccessibleSelected) && seen++ == n)
            return static_cast<gint>(i);
    }
    return -1;
}

// Here `index` counts all children, whereas in refSelection it is the place among the selected
// ones. The request goes to the child's own key. The mirror's flags are not touched, so
// childSelected reports the new state only after the tree has been read again.
gboolean addSelection(AtkSelection* selection, gint index)
{
    NodeState& state = stateOf(selection);
    const AccessibleMirror::Entry* entry = entryOf(selection);
    if (!entry || index < 0 || static_cast<size_t>(index) >= entry->children.size())
        return FALSE;
    return requestAccessibleAction(
               state.mirror->window(), entry->children[static_cast<size_t>(index)], AccessibleAction::Select)
        ? TRUE
        : FALSE;
}

AtkObject* refSelection(AtkSelection* selection, gint n)
{
    // Turns the place among the selected children into an index among all children, which is what
    // the mirror's child() takes.
    gint index = selectedChildIndex(selection, n);
    if (index < 0)
        return nullptr;
    NodeState& state = stateOf(selection);
    AtkObject* child = state.mirror->child(state.key, index);
    return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

gint selectionCount(AtkSelection* selection)
{
    gint count = 0;
    // Asks for the first, second and further selected child until -1 comes back. Each question
    // scans from the start, so the cost grows with the number of selected children times the
    // length of the list.
    while (selectedChildIndex(selection, count) >= 0)
        ++count;
    return count;
}

gboolean childSelected(AtkSelection* selection, gint index)
{
    NodeState& state = stateOf(selection);
    const AccessibleMirror::Entry* entry = entryOf(selection);
    if (!entry || index < 0 || static_cast<size_t>(index) >= entry->children.size())
        return FALSE;
    // The child may have no entry under its key, so the result is tested before its flags are
    // read.
    const AccessibleMirror::Entry* child = state.mirror->entry(entry->children[static_cast<size_t>(index)]);
    return child && (child->node.states & AccessibleSelected) ? TRUE : FALSE;
}

void finalizeNode(GObject* object)
{
    // The C++ state goes before the parent class is called, since the instance that points to it
    // is freed after the finalize chain.
    delete reinterpret_cast<QuorlinNodeAccessible*>(object)->state;
    G_OBJECT_CLASS(quorlin_node_accessible_parent_class)->finalize(object);
}

} // namespace

// --- public ------------------------------------------------------------------------------------------

AtkObject* newAccessibleNodeObject(AccessibleMirror* mirror, uint32_t key, AccessibleRole role)
{
    // Stays in place for NodeType::Plain, whose case below changes nothing.
    GType type = quorlin_node_accessible_get_type();
    switch (nodeTypeFor(role)) {
    case NodeType::Value:
        type = quorlin_value_node_accessible_get_type();
        break;
    case NodeType::Text:
        type = quorlin_text_node_accessible_get_type();
        break;
    case NodeType::Selection:
        type = quorlin_selection_node_accessible_get_type();
        break;
    case NodeType::Table:
        type = quorlin_table_node_accessible_get_type();
        break;
    case NodeType::Cell:
        type = quorlin_cell_node_accessible_get_type();
        break;
    case NodeType::Plain:
        break;
    }
    // Creating the object runs quorlin_node_accessible_init, whichever subtype was chosen, so the
    // state exists when it is filled in below. The new reference belongs to the caller, which
    // keeps it in its entry.
    auto* object = static_cast<AtkObject*>(g_object_new(type, nullptr));
    NodeState& state = stateOf(object);
    // A bare pointer that does not keep the mirror alive. The mirror therefore detaches each node
    // object before it releases it, both in announce and in its destructor.
    state.mirror = mirror;
    state.key = key;
    return object;
}

// Compares node types, not roles: CheckBox and PushButton are both plain and count as the same,
// while List and Table do not.
bool sameAccessibleNodeType(AccessibleRole before, AccessibleRole after)
{
    return nodeTypeFor(before) == nodeTypeFor(after);
}

// From here on nodeEntryOf returns null for the object, so it answers as defunct for whoever still
// holds a reference.
void detachAccessibleNodeObject(AtkObject* object) { stateOf(object).mirror = nullptr; }

// The object keeps its own copy of the name. The pointer that nodeName hands out thus survives the
// rebuilding of the mirror's entries and is good until the next name is set or the object is
// finalized.
void setAccessibleNodeName(AtkObject* object, const std::string& utf8) { stateOf(object).nameUtf8 = utf8; }

AtkRole atkRoleFor(AccessibleRole role)
{
    // There is no default case, so that compilers can warn when a role is added to the enum
    // without a line here. A value outside the enum ends at ATK_ROLE_UNKNOWN.
    switch (role) {
    case AccessibleRole::Panel:
        return ATK_ROLE_PANEL;
    case AccessibleRole::PushButton:
        return ATK_ROLE_PUSH_BUTTON;
    case AccessibleRole::CheckBox:
        return ATK_ROLE_CHECK_BOX;
    case AccessibleRole::RadioButton:
        return ATK_ROLE_RADIO_BUTTON;
    case AccessibleRole::ToggleButton:
        return ATK_ROLE_TOGGLE_BUTTON;
    case AccessibleRole::Label:
        return ATK_ROLE_LABEL;
    case AccessibleRole::PageTabList:
        return ATK_ROLE_PAGE_TAB_LIST;
    case AccessibleRole::PageTab:
        return ATK_ROLE_PAGE_TAB;
    case AccessibleRole::Slider:
        return ATK_ROLE_SLIDER;
    case AccessibleRole::ProgressBar:
        return ATK_ROLE_PROGRESS_BAR;
    case AccessibleRole::SpinButton:
        return ATK_ROLE_SPIN_BUTTON;
    case AccessibleRole::ComboBox:
        return ATK_ROLE_COMBO_BOX;
    case AccessibleRole::List:
        return ATK_ROLE_LIST;
    case AccessibleRole::ListItem:
        return ATK_ROLE_LIST_ITEM;
    case AccessibleRole::Table:
        return ATK_ROLE_TABLE;
    case AccessibleRole::TableRow:
        return ATK_ROLE_TABLE_ROW;
    case AccessibleRole::TableCell:
        return ATK_ROLE_TABLE_CELL;
    }
    return ATK_ROLE_UNKNOWN;
}

// Expects a single flag, not a combination: two flags together match no case and give
// ATK_STATE_INVALID. Both callers pass one bit at a time.
AtkStateType atkStateFor(AccessibleState state)
{
    switch (state) {
    case AccessibleEnabled:
        return ATK_STATE_ENABLED;
    case AccessibleChecked:
        return ATK_STATE_CHECKED;
    case AccessibleSelected:
        return ATK_STATE_SELECTED;
    case AccessibleFocused:
        return ATK_STATE_FOCUSED;
    case AccessibleFocusable:
        return ATK_STATE_FOCUSABLE;
    case AccessibleVisible:
        return ATK_STATE_VISIBLE;
    case AccessiblePressed:
        return ATK_STATE_PRESSED;
    case AccessibleSelectable:
        return ATK_STATE_SELECTABLE;
    }
    return ATK_STATE_INVALID;
}

} // namespace plat::gtk

// --- class and interface set-up -----------------------------------------------------------------------

extern "C" {

// GObject runs the initialisers from the base type down, so this also creates the state for every
// subtype.
static void quorlin_node_accessible_init(QuorlinNodeAccessible* self)
{
    self->state = new plat::gtk::NodeState;
}

// Subtypes start from a copy of this class, so they inherit these functions and the finalizer
// without setting them again.
static void quorlin_node_accessible_class_init(QuorlinNodeAccessibleClass* klass)
{
    using namespace plat::gtk;
    G_OBJECT_CLASS(klass)->finalize = finalizeNode;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = nodeName;
    atk->get_parent = nodeParent;
    atk->get_index_in_parent = nodeIndexInParent;
    atk->get_n_children = nodeChildCount;
    atk->ref_child = nodeChild;
    atk->get_role = nodeRole;
    atk->ref_state_set = nodeStates;
    atk->get_attributes = nodeAttributes;
}

// These initialisers are empty but have to exist, as the type macros refer to them. What sets the
// subtypes apart is the interface each one adds.
static void quorlin_value_node_accessible_init(QuorlinValueNodeAccessible*) { }
static void quorlin_value_node_accessible_class_init(QuorlinValueNodeAccessibleClass*) { }
static void quorlin_text_node_accessible_init(QuorlinTextNodeAccessible*) { }
static void quorlin_text_node_accessible_class_init(QuorlinTextNodeAccessibleClass*) { }
static void quorlin_selection_node_accessible_init(QuorlinSelectionNodeAccessible*) { }
static void quorlin_selection_node_accessible_class_init(QuorlinSelectionNodeAccessibleClass*) { }
static void quorlin_table_node_accessible_init(QuorlinTableNodeAccessible*) { }
static void quorlin_table_node_accessible_class_init(QuorlinTableNodeAccessibleClass*) { }
static void quorlin_cell_node_accessible_init(QuorlinCellNodeAccessible*) { }
static void quorlin_cell_node_accessible_class_init(QuorlinCellNodeAccessibleClass*) { }

// Extents are enough: ATK's defaults for position, size and point tests are worked out from them.
static void quorlinComponentInit(AtkComponentIface* iface) { iface->get_extents = plat::gtk::nodeExtents; }

static void quorlinActionInit(AtkActionIface* iface)
{
    iface->do_action = plat::gtk::doAction;
    iface->get_n_actions = plat::gtk::actionCount;
    iface->get_name = plat::gtk::actionNameAt;
}

// Fills both the newer calls (value and text, range) and the older ones that return one GValue
// each, as a client may use either.
static void quorlinValueInit(AtkValueIface* iface)
{
    iface->get_value_and_text = plat::gtk::valueAndText;
    iface->get_range = plat::gtk::valueRange;
    iface->get_current_value = plat::gtk::currentValue;
    iface->get_minimum_value = plat::gtk::minimumValue;
    iface->get_maximum_value = plat::gtk::maximumValue;
}

static void quorlinTextInit(AtkTextIface* iface)
{
    iface->get_text = plat::gtk::textBetween;
    iface->get_character_count = plat::gtk::characterCount;
    iface->get_character_at_offset = plat::gtk::characterAt;
    iface->get_caret_offset = plat::gtk::caretOffset;
}

// The functions for removing and clearing a selection are not set, and ATK answers FALSE for them.
// The table type inherits this interface and so selects its children in the same way.
static void quorlinSelectionInit(AtkSelectionIface* iface)
{
    iface->add_selection = plat::gtk::addSelection;
    iface->ref_selection = plat::gtk::refSelection;
    iface->get_selection_count = plat::gtk::selectionCount;
    iface->is_child_selected = plat::gtk::childSelected;
}

} // extern "C"
