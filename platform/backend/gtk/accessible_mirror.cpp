// One window's accessible tree on the ATK side; see accessible_mirror.h. Sections:
// reading the tree, announcing the differences, what the objects ask.
#include "platform/backend/gtk/accessible_mirror.h"

#include "platform/backend/gtk/accessible_node.h"
#include "platform/core/window.h"
#include "platform/text/code_page.h"

#include <algorithm>
#include <gtk/gtk.h>
#include <set>

namespace plat::gtk {

namespace {

// Turns the nested answer into a flat map in which parents and children refer to each other by
// key. A root with children 5 and 6 gives entry 0 with the list {5, 6}, and entries 5 and 6 with
// parent 0 and indexes 0 and 1. If a key occurs twice, the node visited later replaces the earlier
// entry.
void flatten(
    AccessibleNode& node, uint32_t parent, int32_t index, std::map<uint32_t, AccessibleMirror::Entry>& out)
{
    AccessibleMirror::Entry entry;
    entry.parent = parent;
    entry.index = index;
    for (const AccessibleNode& child : node.children)
        entry.children.push_back(child.key);
    // The children are taken out before the node itself is moved: the entry keeps a node without
    // children, and the recursion below still has them to walk.
    std::vector<AccessibleNode> children = std::move(node.children);
    node.children.clear();
    // Must come before the move on the next line, which empties `node.name`. ATK strings are
    // UTF-8, while the window's names are GBK.
    entry.nameUtf8 = gbkToUtf8(node.name);
    entry.node = std::move(node);
    // Copied now, because the entry is moved into the map before the recursion needs the key as
    // the children's parent.
    uint32_t key = entry.node.key;
    out[key] = std::move(entry);
    for (size_t i = 0; i < children.size(); ++i)
        flatten(children[i], key, static_cast<int32_t>(i), out);
}

bool sameValue(const std::optional<AccessibleValue>& a, const std::optional<AccessibleValue>& b)
{
    // Two absent values count as equal, and one present against one absent as different. After
    // this test, checking `a` alone is enough to know that both can be dereferenced.
    if (a.has_value() != b.has_value())
        return false;
    return !a || (a->current == b->current && a->minimum == b->minimum && a->maximum == b->maximum);
}

} // namespace

// Only stores its arguments; the window is first asked in ensureRead.
AccessibleMirror::AccessibleMirror(AtkObject* root, Hwnd window)
    : m_root(root)
    , m_window(window)
{
}

AccessibleMirror::~AccessibleMirror()
{
    // Key 0 is the root, whose object is the fixed's accessible that owns this mirror, so it is
    // neither detached nor released here.
    for (auto& [key, entry] : m_entries) {
        if (key == 0 || !entry.object)
            continue;
        // Detached before the signal, so that a listener asking back already gets the defunct
        // answers. Others may hold references to the object, which then lives on without a mirror.
        detachAccessibleNodeObject(entry.object);
        atk_object_notify_state_change(entry.object, ATK_STATE_DEFUNCT, TRUE);
        g_object_unref(entry.object);
    }
}

// --- reading --------------------------------------------------------------------------------

void AccessibleMirror::read(std::map<uint32_t, Entry>& entries) const
{
    AccessibleNode root;
    getAccessibleTree(m_window, root);
    flatten(root, 0, 0, entries);
}

void AccessibleMirror::ensureRead()
{
    if (m_read)
        return;
    // Set before the reading, so that a call that comes back here while the window answers returns
    // at once.
    m_read = true;
    read(m_entries);
    for (auto& [key, entry] : m_entries) {
        if (key == 0) {
            entry.object = m_root;
            continue;
        }
        // No signal is sent for these objects: this is the first reading, so no listener knows of
        // an earlier tree.
        entry.object = newAccessibleNodeObject(this, key, entry.node.role);
        setAccessibleNodeName(entry.object, entry.nameUtf8);
    }
}

void AccessibleMirror::refresh()
{
    if (!m_read)
        return;
    // The old entries keep their objects until announce has either moved them to the new entries
    // or released them.
    std::map<uint32_t, Entry> previous = std::move(m_entries);
    m_entries.clear();
    read(m_entries);
    announce(previous);
}

// --- announcing ----------------------------------------------------------------------------------
// The new tree is in place before any signal goes out, so a listener that asks back
// sees it; objects of nodes that went are announced defunct and released last.

void AccessibleMirror::announce(std::map<uint32_t, Entry>& previous)
{
    std::vector<AtkObject*> gone;
    std::set<uint32_t> added; // new objects: new keys, and keys whose role needs another type
    for (auto& [key, entry] : m_entries) {
        if (key == 0) {
            entry.object = m_root;
            continue;
        }
        auto old = previous.find(key);
        // An object is reused only if its GObject type still fits, since the interfaces of an
        // instance cannot change. A Slider that becomes a ProgressBar keeps its object; one that
        // becomes a Label gets a new one.
        if (old != previous.end() && sameAccessibleNodeType(old->second.node.role, entry.node.role)) {
            entry.object = old->second.object;
            // Ownership passes to the new entry. Whatever is still non-null in `previous` after
            // this loop belongs to a node that went or was replaced, which is how `gone` is filled
            // below.
            old->second.object = nullptr;
        } else {
            entry.object = newAccessibleNodeObject(this, key, entry.node.role);
            added.insert(key);
        }
        setAccessibleNodeName(entry.object, entry.nameUtf8);
    }
    for (auto& [key, entry] : previous) {
        if (key != 0 && entry.object)
            gone.push_back(entry.object);
    }

    for (AtkObject* object : gone) {
        detachAccessibleNodeObject(object);
        atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
    }
    // Children that went, then children that came, on every parent whose list changed.
    for (auto& [key, entry] : m_entries) {
        auto old = previous.find(key);
        AtkObject* parentObject = entry.object;
        // Signal positions count all children of the accessible, and the root lists its native
        // ones first. With 2 natives, the root's node at index 1 is announced at position 3.
        int32_t offset = key == 0 ? nativeChildCount() : 0;
        // A child with the same key but a new object leaves the key list unchanged, yet listeners
        // must still drop the old object and take up the new one.
        bool renewed = std::any_of(
            entry.children.begin(), entry.children.end(), [&](uint32_t child) { return added.count(child); });
        if (old != previous.end() && old->second.children == entry.children && !renewed)
            continue;
        if (old != previous.end()) {
            std::set<uint32_t> kept(entry.children.begin(), entry.children.end());
            for (size_t i = 0; i < old->second.children.size(); ++i) {
                // Removals use the position in the old list, additions the position in the new
                // one. Going from {5, 6, 7} to {5, 7, 8} removes 6 at 1 and adds 8 at 2; 5 and 7
                // send nothing.
                uint32_t child = old->second.children[i];
                if (kept.count(child) && !added.count(child))
                    continue;
                // The object the listener knew: the one that went, or the one now elsewhere.
                auto was = previous.find(child);
                AtkObject* object = was != previous.end() ? was->second.object : nullptr;
                // A null object in `previous` means that it was handed to the new entry: the node
                // still exists but has moved to another parent, so its object is found there.
                if (!object && m_entries.count(child))
                    object = m_entries[child].object;
                if (object)
                    g_signal_emit_by_name(parentObject, "children-changed::remove",
                        static_cast<guint>(static_cast<int32_t>(i) + offset), object);
            }
        }
        // Stays empty for a parent that is new, so all of its children are announced as added.
        std::set<uint32_t> before;
        if (old != previous.end())
            before.insert(old->second.children.begin(), old->second.children.end());
        for (size_t i = 0; i < entry.children.size(); ++i) {
            uint32_t child = entry.children[i];
            if (!before.count(child) || added.count(child))
                g_signal_emit_by_name(parentObject, "children-changed::add",
                    static_cast<guint>(static_cast<int32_t>(i) + offset), m_entries[child].object);
        }
    }
    // What changed about the nodes that stayed.
    for (auto& [key, entry] : m_entries) {
        auto old = previous.find(key);
        // New objects have no earlier state that a listener could have seen, and the root is the
        // fixed's accessible, not a node object.
        if (key == 0 || old == previous.end() || added.count(key))
            continue;
        const AccessibleNode& before = old->second.node;
        const AccessibleNode& now = entry.node;
        AtkObject* object = entry.object;
        // The role can change while the object stays, as between two roles that share a node type.
        if (before.role != now.role)
            g_object_notify(G_OBJECT(object), "accessible-role");
        if (before.name != now.name) {
            // Of the node types, only the one for labels implements AtkText. Its change is sent as
            // the whole old text removed and the whole new text inserted, leaving out an empty
            // one.
            if (ATK_IS_TEXT(object)) {
                const std::string& oldText = old->second.nameUtf8;
                const std::string& newText = entry.nameUtf8;
                // ATK counts characters, not bytes: a name of two Chinese characters takes 6 bytes
                // in UTF-8 but has length 2.
                glong oldLength = g_utf8_strlen(oldText.c_str(), static_cast<gssize>(oldText.size()));
                glong newLength = g_utf8_strlen(newText.c_str(), static_cast<gssize>(newText.size()));
                if (oldLength > 0)
                    g_signal_emit_by_name(
                        object, "text-remove", 0, static_cast<gint>(oldLength), oldText.c_str());
                if (newLength > 0)
                    g_signal_emit_by_name(
                        object, "text-insert", 0, static_cast<gint>(newLength), newText.c_str());
            }
            g_object_notify(G_OBJECT(object), "accessible-name");
        }
        // Leaves just the flags that differ: 0101 before and 0110 now give 0011, so bit 1 is
        // announced as off and bit 2 as on.
        uint32_t changed = before.states ^ now.states;
        // The loop ends with AccessibleSelectable, so a flag with a higher value would go
        // unannounced unless this bound moves, together with the one in nodeStates.
        for (uint32_t bit = 1; bit <= AccessibleSelectable; bit <<= 1) {
            if (!(changed & bit))
                continue;
            bool on = (now.states & bit) != 0;
            atk_object_notify_state_change(object, atkStateFor(static_cast<AccessibleState>(bit)), on);
            // nodeStates derives SENSITIVE from Enabled and SHOWING from Visible, so each pair has
            // to be announced together.
            if (bit == AccessibleEnabled)
                atk_object_notify_state_change(object, ATK_STATE_SENSITIVE, on);
            if (bit == AccessibleVisible)
                atk_object_notify_state_change(object, ATK_STATE_SHOWING, on);
        }
        if (!sameValue(before.value, now.value) && ATK_IS_VALUE(object)) {
            g_object_notify(G_OBJECT(object), "accessible-value");
            // A value that was withdrawn has no number to send, so it is announced by the property
            // alone.
            if (now.value)
                g_signal_emit_by_name(object, "value-changed", now.value->current, nullptr);
        }
        if (before.bounds != now.bounds && ATK_IS_COMPONENT(object)) {
            AtkRectangle rectangle { now.bounds.left, now.bounds.top, now.bounds.width(),
                now.bounds.height() };
            g_signal_emit_by_name(object, "bounds-changed", &rectangle);
        }
    }
    // Released only now, because the remove signals above still pass these objects as arguments
    // and the mirror's reference may be the last.
    for (AtkObject* object : gone)
        g_object_unref(object);
}

// --- what the objects ask ---------------------------------------------------------------------------

const AccessibleMirror::Entry* AccessibleMirror::entry(uint32_t key) const
{
    auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : &it->second;
}

int32_t AccessibleMirror::childCount(uint32_t key) const
{
    const Entry* found = entry(key);
    return found ? static_cast<int32_t>(found->children.size()) : 0;
}

AtkObject* AccessibleMirror::child(uint32_t key, int32_t index) const
{
    const Entry* found = entry(key);
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (!found || index < 0 || static_cast<size_t>(index) >= found->children.size())
        return nullptr;
    const Entry* child = entry(found->children[static_cast<size_t>(index)]);
    return child ? child->object : nullptr;
}

// Counted anew on each call, so that native children added or removed in the meantime shift the
// nodes' positions correctly.
int32_t AccessibleMirror::nativeChildCount() const
{
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(m_root));
    if (!widget || !GTK_IS_CONTAINER(widget))
        return 0;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    int32_t count = static_cast<int32_t>(g_list_length(children));
    // Frees only the list; the widgets in it still belong to the container.
    g_list_free(children);
    return count;
}

// On false, `x` and `y` are left as they were. That happens when the widget is gone or its
// top-level has no GdkWindow yet.
bool AccessibleMirror::windowOrigin(int32_t& x, int32_t& y) const
{
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(m_root));
    GtkWidget* top = widget ? gtk_widget_get_toplevel(widget) : nullptr;
    GdkWindow* window = top ? gtk_widget_get_window(top) : nullptr;
    if (!window)
        return false;
    gint originX = 0;
    gint originY = 0;
    gdk_window_get_origin(window, &originX, &originY);
    x = originX;
    y = originY;
    return true;
}

} // namespace plat::gtk
