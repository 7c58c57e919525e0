// Pop-up menus: the application builds them with Win32's calls and flag values, and
// trackPopupMenu runs one modally through the backend. A menu is turned into the
// backend's MenuEntry tree at every pop-up, so a command that changed a caption or a
// check mark is seen the next time the menu opens. UI thread only.
#pragma once

#include "platform/core/handles.h"

#include <cstdint>
#include <string>

namespace plat {

// Entry flags of appendMenu / modifyMenu.
constexpr uint32_t MF_STRING = 0x0000;
constexpr uint32_t MF_ENABLED = 0x0000;
constexpr uint32_t MF_UNCHECKED = 0x0000;
constexpr uint32_t MF_BYCOMMAND = 0x0000;
constexpr uint32_t MF_GRAYED = 0x0001;
constexpr uint32_t MF_DISABLED = 0x0002;
constexpr uint32_t MF_CHECKED = 0x0008;
constexpr uint32_t MF_POPUP = 0x0010;
constexpr uint32_t MF_BYPOSITION = 0x0400;
constexpr uint32_t MF_SEPARATOR = 0x0800;

// getMenuState / checkMenuItem for an entry that does not exist.
constexpr uint32_t MENU_ITEM_NOT_FOUND = 0xFFFFFFFFu;

// trackPopupMenu flags. Alignment and button flags are accepted and left to the
// backend's placement.
constexpr uint32_t TPM_LEFTALIGN = 0x0000;
constexpr uint32_t TPM_RIGHTBUTTON = 0x0002;
constexpr uint32_t TPM_CENTERALIGN = 0x0004;
constexpr uint32_t TPM_RIGHTALIGN = 0x0008;
constexpr uint32_t TPM_BOTTOMALIGN = 0x0020;
constexpr uint32_t TPM_NONOTIFY = 0x0080;
constexpr uint32_t TPM_RETURNCMD = 0x0100;

// An empty pop-up menu; never fails.
Hmenu createPopupMenu();
// Frees the menu and, as Win32 does, every submenu reachable from it. 1, or 0 for a
// dead handle.
int32_t destroyMenu(Hmenu menu);
int32_t isMenu(Hmenu menu);

// Appends an entry. MF_STRING: `idOrSubmenu` is the command id and `text` the
// caption (GBK); MF_POPUP: `idOrSubmenu` is a live menu shown as a submenu;
// MF_SEPARATOR: a line, text and id ignored. MF_CHECKED, MF_GRAYED and MF_DISABLED
// combine with the first two. 1, or 0 for a dead menu or submenu, or a menu made its
// own submenu.
int32_t appendMenu(Hmenu menu, uint32_t flags, uint32_t idOrSubmenu, const std::string& text);
// Replaces one entry, found by command id (MF_BYCOMMAND, submenus searched too) or by
// position from 0 (MF_BYPOSITION), with the entry `flags`, `idOrSubmenu` and `text`
// describe (as appendMenu). 1, or 0 when there is no such entry.
int32_t modifyMenu(
    Hmenu menu, uint32_t position, uint32_t flags, uint32_t idOrSubmenu, const std::string& text);
// Changes only the caption of the entry with the command id (submenus searched). 1/0.
int32_t setMenuItemText(Hmenu menu, uint32_t id, const std::string& text);
// Sets (MF_CHECKED) or clears the check mark of an entry (MF_BYCOMMAND or
// MF_BYPOSITION). Returns the previous state, MF_CHECKED or MF_UNCHECKED, or
// MENU_ITEM_NOT_FOUND.
uint32_t checkMenuItem(Hmenu menu, uint32_t position, uint32_t flags);
// Enables (MF_ENABLED) or greys (MF_GRAYED / MF_DISABLED) an entry. Returns its
// previous MF_GRAYED | MF_DISABLED bits, or MENU_ITEM_NOT_FOUND.
uint32_t enableMenuItem(Hmenu menu, uint32_t position, uint32_t flags);
// The entry's MF_CHECKED, MF_GRAYED | MF_DISABLED, MF_SEPARATOR and MF_POPUP bits, or
// MENU_ITEM_NOT_FOUND.
uint32_t getMenuState(Hmenu menu, uint32_t position, uint32_t flags);
// The entry's caption (empty for a separator or a missing entry).
std::string getMenuString(Hmenu menu, uint32_t position, uint32_t flags);
// Entries at the menu's top level; -1 for a dead menu.
int32_t getMenuItemCount(Hmenu menu);

// Shows the menu at the screen point and waits for the user. With TPM_RETURNCMD the
// chosen command id is returned (0 when dismissed) and nothing is sent; otherwise a
// chosen command is posted to `owner` as WM_COMMAND (wParam = id, lParam = 0) and the
// result is 1. A choice the backend reports that is not an enabled command of the
// menu counts as dismissed. 0 for a dead menu or owner, or without a backend.
int32_t trackPopupMenu(Hmenu menu, uint32_t flags, int32_t x, int32_t y, Hwnd owner);

} // namespace plat
