// Pop-up menus and message boxes as GTK runs them: a GtkMenu built from the core's
// MenuEntry tree, or a GtkMessageDialog, each run in a nested main loop until the
// user is done. The GtkBackend calls them; UI thread only.
#pragma once

#include "platform/backend/backend.h"

#include <gtk/gtk.h>
#include <string>
#include <vector>

namespace plat::gtk {

// Shows the menu with its top-left corner at the screen point and waits. Returns the
// chosen command's id, or 0 when the menu was dismissed or could not be shown (the
// pointer is grabbed elsewhere). `shown` points at the menu while it runs.
uint32_t runPopupMenu(const std::vector<MenuEntry>& entries, Point screenPoint, GtkWidget*& shown);

// Shows the box (GBK texts) above `parent` (may be null) and waits. Returns IDOK,
// IDCANCEL, IDYES or IDNO; closing the box without a button answers the type's
// negative button (IDNO for Yes/No, IDCANCEL where there is one, IDOK for OK alone).
// `shown` points at the dialog while it runs.
int32_t runMessageBox(GtkWindow* parent, const std::string& gbkText, const std::string& gbkCaption,
    uint32_t type, GtkWidget*& shown);

} // namespace plat::gtk
