// The GtkFixed inside each top-level window, with an accessible of its own: a
// GtkContainerAccessible whose children are the native ones (the entries) followed by
// the window's self-drawn controls, as its procedure answers WM_GETACCESSIBLETREE
// (accessible_mirror.h). Nothing is asked of the window until assistive technology
// asks for the accessible. UI thread only.
#pragma once

#include "platform/core/handles.h"

typedef struct _GtkWidget GtkWidget;

namespace plat::gtk {

// A new floating GtkFixed for the top-level window `window`.
GtkWidget* newAccessibleFixed(Hwnd window);
// The window reported a change: its tree is read again from the main loop and the
// differences announced. Nothing when nobody has asked for the accessible.
void accessibleFixedChanged(GtkWidget* fixed);

} // namespace plat::gtk
