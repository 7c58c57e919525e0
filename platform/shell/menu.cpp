// Pop-up menus; see menu.h.
#include "platform/shell/menu.h"

#include "platform/backend/backend.h"
#include "platform/core/handle_counter.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/process_state.h"
#include "platform/core/window.h"
#include "platform/core/window_system.h"

#include <map>
#include <set>
#include <vector>

namespace plat {

namespace {

struct MenuItem {
    uint32_t flags = 0; // MF_* as given, MF_BYPOSITION cleared
    uint32_t id = 0; // command id (commands only)
    Hmenu submenu = 0; // MF_POPUP only
    std::string text; // GBK
};

struct Menu {
    std::vector<MenuItem> items;
};

// Deeper nesting than this is not shown; it also bounds every walk.
constexpr int32_t maxMenuDepth = 16;

std::map<Hmenu, Menu>& menus()
{
    static ProcessState<std::map<Hmenu, Menu>> table;
    return table.get();
}

Menu* findMenu(Hmenu handle)
{
    auto it = menus().find(handle);
    return it == menus().end() ? nullptr : &it->second;
}

// `target` is `from` or reachable through its submenus.
bool reaches(Hmenu from, Hmenu target, int32_t depth = 0)
{
    if (from == target)
        return true;
    Menu* menu = findMenu(from);
    if (!menu || depth >= maxMenuDepth)
        return false;
    for (const MenuItem& item : menu->items) {
        if ((item.flags & MF_POPUP) && reaches(item.submenu, target, depth + 1))
            return true;
    }
    return false;
}

// Builds the item appendMenu / modifyMenu describe for `owner`, or false when refused.
bool makeItem(Hmenu owner, uint32_t flags, uint32_t idOrSubmenu, const std::string& text, MenuItem& out)
{
    out = MenuItem {};
    out.flags = flags & ~MF_BYPOSITION;
    if (flags & MF_SEPARATOR) {
        out.flags = MF_SEPARATOR;
        return true;
    }
    if (flags & MF_POPUP) {
        // A menu inside itself would open without end.
        if (!findMenu(idOrSubmenu) || reaches(idOrSubmenu, owner))
            return false;
        out.submenu = idOrSubmenu;
    } else {
        out.id = idOrSubmenu;
    }
    out.text = text;
    return true;
}

MenuItem* findByCommand(Hmenu handle, uint32_t id, int32_t depth)
{
    Menu* menu = findMenu(handle);
    if (!menu || depth > maxMenuDepth)
        return nullptr;
    for (MenuItem& item : menu->items) {
        if (item.flags & MF_SEPARATOR)
            continue;
        if (item.flags & MF_POPUP) {
            if (MenuItem* found = findByCommand(item.submenu, id, depth + 1))
                return found;
        } else if (item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

MenuItem* findItem(Hmenu handle, uint32_t position, uint32_t flags)
{
    if (flags & MF_BYPOSITION) {
        Menu* menu = findMenu(handle);
        if (!menu || position >= menu->items.size())
            return nullptr;
        return &menu->items[position];
    }
    return findByCommand(handle, position, 0);
}

void buildEntries(
    Hmenu handle, int32_t depth, std::vector<MenuEntry>& out, std::set<uint32_t>& commands, bool enabled)
{
    Menu* menu = findMenu(handle);
    if (!menu || depth > maxMenuDepth)
        return;
    for (const MenuItem& item : menu->items) {
        MenuEntry entry;
        entry.text = item.text;
        entry.checked = (item.flags & MF_CHECKED) != 0;
        entry.disabled = (item.flags & (MF_GRAYED | MF_DISABLED)) != 0;
        if (item.flags & MF_SEPARATOR) {
            entry.kind = MenuEntry::Kind::Separator;
            entry.text.clear();
        } else if (item.flags & MF_POPUP) {
            entry.kind = MenuEntry::Kind::Submenu;
            buildEntries(item.submenu, depth + 1, entry.children, commands, enabled && !entry.disabled);
        } else {
            entry.kind = MenuEntry::Kind::Command;
            entry.id = item.id;
            if (enabled && !entry.disabled)
                commands.insert(item.id);
        }
        out.push_back(std::move(entry));
    }
}

void destroyTree(Hmenu handle, int32_t depth)
{
    Menu* menu = findMenu(handle);
    if (!menu)
        return;
    std::vector<Hmenu> submenus;
    for (const MenuItem& item : menu->items) {
        if (item.flags & MF_POPUP)
            submenus.push_back(item.submenu);
    }
    menus().erase(handle);
    if (depth >= maxMenuDepth)
        return;
    for (Hmenu submenu : submenus)
        destroyTree(submenu, depth + 1);
}

} // namespace

Hmenu createPopupMenu()
{
    Hmenu handle = newHandle();
    menus()[handle] = Menu {};
    return handle;
}

int32_t destroyMenu(Hmenu menu)
{
    if (!findMenu(menu))
        return 0;
    destroyTree(menu, 0);
    return 1;
}

int32_t isMenu(Hmenu menu) { return findMenu(menu) ? 1 : 0; }

int32_t appendMenu(Hmenu handle, uint32_t flags, uint32_t idOrSubmenu, const std::string& text)
{
    Menu* menu = findMenu(handle);
    MenuItem item;
    if (!menu || !makeItem(handle, flags, idOrSubmenu, text, item))
        return 0;
    menu->items.push_back(std::move(item));
    return 1;
}

int32_t modifyMenu(
    Hmenu handle, uint32_t position, uint32_t flags, uint32_t idOrSubmenu, const std::string& text)
{
    MenuItem* item = findItem(handle, position, flags);
    MenuItem replacement;
    if (!item || !makeItem(handle, flags, idOrSubmenu, text, replacement))
        return 0;
    *item = std::move(replacement);
    return 1;
}

int32_t setMenuItemText(Hmenu handle, uint32_t id, const std::string& text)
{
    MenuItem* item = findByCommand(handle, id, 0);
    if (!item)
        return 0;
    item->text = text;
    return 1;
}

uint32_t checkMenuItem(Hmenu handle, uint32_t position, uint32_t flags)
{
    MenuItem* item = findItem(handle, position, flags);
    if (!item)
        return MENU_ITEM_NOT_FOUND;
    uint32_t previous = item->flags & MF_CHECKED;
    item->flags = (item->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

uint32_t enableMenuItem(Hmenu handle, uint32_t position, uint32_t flags)
{
    MenuItem* item = findItem(handle, position, flags);
    if (!item)
        return MENU_ITEM_NOT_FOUND;
    constexpr uint32_t greyBits = MF_GRAYED | MF_DISABLED;
    uint32_t previous = item->flags & greyBits;
    item->flags = (item->flags & ~greyBits) | (flags & greyBits);
    return previous;
}

uint32_t getMenuState(Hmenu handle, uint32_t position, uint32_t flags)
{
    MenuItem* item = findItem(handle, position, flags);
    if (!item)
        return MENU_ITEM_NOT_FOUND;
    return item->flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_POPUP);
}

std::string getMenuString(Hmenu handle, uint32_t position, uint32_t flags)
{
    MenuItem* item = findItem(handle, position, flags);
    if (!item || (item->flags & MF_SEPARATOR))
        return std::string();
    return item->text;
}

int32_t getMenuItemCount(Hmenu handle)
{
    Menu* menu = findMenu(handle);
    return menu ? static_cast<int32_t>(menu->items.size()) : -1;
}

int32_t trackPopupMenu(Hmenu handle, uint32_t flags, int32_t x, int32_t y, Hwnd owner)
{
    Backend* backend = installedBackend();
    if (!findMenu(handle) || !isWindow(owner) || !backend)
        return 0;
    std::vector<MenuEntry> entries;
    std::set<uint32_t> commands;
    buildEntries(handle, 0, entries, commands, true);
    uint32_t choice = backend->trackPopupMenu(owner, entries, Point { x, y });
    if (choice != 0 && !commands.contains(choice))
        choice = 0;
    if (flags & TPM_RETURNCMD)
        return static_cast<int32_t>(choice);
    if (choice != 0)
        postMessage(owner, WM_COMMAND, choice, 0);
    return 1;
}

} // namespace plat
