// The native side of one Edit window: a GtkEntry (single line, hidden characters for
// passwords) or a GtkTextView in a GtkScrolledWindow (multi-line), placed in its
// top-level's GtkFixed over the edit's rectangle. The core's edit model stays the
// one truth: what the user changes is handed to it as typed bytes and selections,
// and the widget then shows what the core made of it. Owned by the GtkBackend.
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend/gtk/gobject_ptr.h"

#include <gtk/gtk.h>
#include <memory>
#include <string>

namespace plat::gtk {

class GtkNativeEdit {
public:
    GtkNativeEdit(const NativeEditInfo& info, GtkFixed* fixed, Point position);
    ~GtkNativeEdit();
    GtkNativeEdit(const GtkNativeEdit&) = delete;
    GtkNativeEdit& operator=(const GtkNativeEdit&) = delete;

    // The core's text, selection, style, font or colours changed.
    void update(const NativeEditInfo& info);
    // Position in the top-level's coordinates and size.
    void place(GtkFixed* fixed, Point position, int32_t width, int32_t height);
    void setVisible(bool visible);
    void focus();
    bool hasFocus() const;
    // The core's last state as this entry knows it.
    const NativeEditInfo& coreState() const { return m_core; }

    // The entry or the text view (what takes the keyboard).
    GtkWidget* textWidget() const { return m_text; }
    // What sits in the GtkFixed: the entry, or the scrolled window.
    GtkWidget* outerWidget() const { return m_outer; }

private:
    static void onEntryChanged(GtkEditable* editable, gpointer self);
    static void onEntryActivate(GtkEntry* entry, gpointer self);
    static void onBufferChanged(GtkTextBuffer* buffer, gpointer self);
    static void onEntrySelection(GObject* object, GParamSpec* property, gpointer self);
    static void onMarkSet(GtkTextBuffer* buffer, GtkTextIter* where, GtkTextMark* mark, gpointer self);
    static gboolean onFocusIn(GtkWidget* widget, GdkEventFocus* event, gpointer self);
    static gboolean applyLater(gpointer self);

    std::string widgetText() const;
    void widgetSelection(int32_t& anchor, int32_t& caret) const;
    void selectInWidget(int32_t start, int32_t end);
    void setWidgetText(const std::string& utf8);
    // Shows the core's state; inside a signal of the widget it is left for an idle.
    void showCoreState();
    void applyCoreState();
    void applyStyle();
    // The user changed the widget's text or selection: tell the core. Returns false
    // when this object was destroyed on the way (the core's handlers may do anything).
    bool reportUserText();
    bool reportUserSelection();

    Hwnd m_edit;
    bool m_multiLine;
    NativeEditInfo m_core; // the core's last state
    GtkWidget* m_outer; // referenced
    GtkWidget* m_text;
    GtkTextBuffer* m_buffer = nullptr; // multi-line
    GObjectPtr<GtkCssProvider> m_css;
    std::string m_cssText;
    int32_t m_applying = 0; // the widget is being set from the core: its signals are ours
    int32_t m_reporting = 0; // a user change is being handed to the core
    guint m_idle = 0;
    // Cleared by the destructor; a report holds a copy to tell whether it may go on.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace plat::gtk
