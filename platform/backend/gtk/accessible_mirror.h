// The ATK side of one top-level window's accessible tree: the window's answer to
// WM_GETACCESSIBLETREE kept by key, one ATK object per node (accessible_node.h),
// read again when the window reports a change and announced as ATK signals
// (children-changed, state-change, accessible-name, text and value changes). Owned by
// the accessible of the window's GtkFixed (accessible_fixed.h); UI thread only.
#pragma once

#include "platform/core/accessible.h"

#include <atk/atk.h>
#include <map>
#include <string>
#include <vector>

namespace plat::gtk {

class AccessibleMirror {
public:
    struct Entry {
        AccessibleNode node; // without its children
        std::string nameUtf8;
        uint32_t parent = 0;
        int32_t index = 0; // among the parent's children
        std::vector<uint32_t> children;
        AtkObject* object = nullptr; // owned; the root's is the fixed's accessible, not owned
    };

    // `root` is the fixed's accessible, which reports `nativeChildren` native children
    // before the nodes.
    AccessibleMirror(AtkObject* root, Hwnd window);
    ~AccessibleMirror();
    AccessibleMirror(const AccessibleMirror&) = delete;
    AccessibleMirror& operator=(const AccessibleMirror&) = delete;

    Hwnd window() const { return m_window; }
    // Reads the tree the first time it is needed.
    void ensureRead();
    // Reads the tree again and announces what changed since the last reading; nothing
    // when it was never read (nobody has seen it).
    void refresh();

    // Null for a key the tree no longer has.
    const Entry* entry(uint32_t key) const;
    int32_t childCount(uint32_t key) const;
    // The child object (no reference added), or null.
    AtkObject* child(uint32_t key, int32_t index) const;
    // The number of native children before the root's nodes.
    int32_t nativeChildCount() const;
    // Where the window's top-left corner is on the screen.
    bool windowOrigin(int32_t& x, int32_t& y) const;

private:
    void read(std::map<uint32_t, Entry>& entries) const;
    void announce(std::map<uint32_t, Entry>& previous);

    AtkObject* m_root;
    Hwnd m_window;
    bool m_read = false;
    std::map<uint32_t, Entry> m_entries;
};

} // namespace plat::gtk
