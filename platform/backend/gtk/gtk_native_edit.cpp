// The native side of an Edit window; see gtk_native_edit.h.
//
// Who changes what:
//   core changed (update)          -> the widget shows the core's text and selection
//   user typed / deleted / pasted  -> the difference goes to the core as a selection
//                                     and typed bytes (backspace for a deletion); the
//                                     widget then follows the core (a read-only edit,
//                                     or a character GBK lacks, undoes the change)
//   user moved the caret/selection -> EM_SETSEL with the byte positions
//   the widget took the focus      -> the core's focus moves to the edit
#include "platform/backend/gtk/gtk_native_edit.h"

#include "platform/backend/gtk/desktop_theme.h"
#include "platform/backend/gtk/native_text.h"
#include "platform/core/edit_control.h"
#include "platform/core/focus.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/gdi/colorref.h"
#include "platform/gdi/font.h"
#include "platform/text/code_page.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace plat::gtk {

namespace {

GtkNativeEdit* self(gpointer data) { return static_cast<GtkNativeEdit*>(data); }

std::string cssColour(Colorref colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", redOf(colour), greenOf(colour), blueOf(colour));
    return text;
}

// A CSS string literal of the UTF-8 text.
std::string cssString(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        if (c == '\n' || c == '\r')
            continue;
        quoted += c;
    }
    return quoted + "\"";
}

// The declarations of the edit's font and colours.
std::string cssDeclarations(const NativeEditInfo& info)
{
    std::string css;
    FontDescription font;
    if (info.font != 0 && getFontDescription(info.font, font)) {
        if (!font.faceName.empty())
            css += "font-family: " + cssString(gbkToUtf8(font.faceName)) + ";";
        if (font.height != 0)
            css += "font-size: " + std::to_string(std::clamp(std::abs(font.height), 1, 512)) + "px;";
        if (font.weight != 0)
            css += "font-weight: " + std::to_string(std::clamp((font.weight + 50) / 100 * 100, 100, 900))
                + ";";
        if (font.italic)
            css += "font-style: italic;";
        if (font.underline || font.strikeOut) {
            css += "text-decoration-line:";
            css += font.underline ? " underline" : "";
            css += font.strikeOut ? " line-through" : "";
            css += ";";
        }
    }
    if (info.textColour != CLR_INVALID)
        css += "color: " + cssColour(info.textColour) + ";";
    if (info.backgroundColour != CLR_INVALID)
        css += "background-color: " + cssColour(info.backgroundColour) + "; background-image: none;";
    return css;
}

} // namespace

// --- construction --------------------------------------------------------------------------

GtkNativeEdit::GtkNativeEdit(const NativeEditInfo& info, GtkFixed* fixed, Point position)
    : m_edit(info.edit)
    , m_multiLine((info.style & ES_MULTILINE) != 0)
    , m_core(info)
    , m_css(gtk_css_provider_new())
{
    loadDesktopTheme();
    if (m_multiLine) {
        m_text = gtk_text_view_new();
        m_outer = gtk_scrolled_window_new(nullptr, nullptr);
        gtk_container_add(GTK_CONTAINER(m_outer), m_text);
        m_buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_text));
        // The core wraps at any character, as the edit does.
        gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(m_text), GTK_WRAP_CHAR);
        g_signal_connect(m_buffer, "changed", G_CALLBACK(onBufferChanged), this);
        g_signal_connect(m_buffer, "mark-set", G_CALLBACK(onMarkSet), this);
        gtk_widget_show(m_text);
    } else {
        m_text = gtk_entry_new();
        m_outer = m_text;
        // The rectangle decides the width, not a count of characters.
        gtk_entry_set_width_chars(GTK_ENTRY(m_text), 1);
        g_signal_connect(m_text, "changed", G_CALLBACK(onEntryChanged), this);
        // Enter types CR, as a single-line edit hands it to its parent.
        g_signal_connect(m_text, "activate", G_CALLBACK(onEntryActivate), this);
        g_signal_connect(m_text, "notify::cursor-position", G_CALLBACK(onEntrySelection), this);
        g_signal_connect(m_text, "notify::selection-bound", G_CALLBACK(onEntrySelection), this);
    }
    g_object_ref_sink(m_outer);
    gtk_style_context_add_provider(gtk_widget_get_style_context(m_text), GTK_STYLE_PROVIDER(m_css.get()),
        GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_signal_connect(m_text, "focus-in-event", G_CALLBACK(onFocusIn), this);
    applyCoreState();
    place(fixed, position, info.rect.width(), info.rect.height());
}

GtkNativeEdit::~GtkNativeEdit()
{
    *m_alive = false;
    if (m_idle)
        g_source_remove(m_idle);
    g_signal_handlers_disconnect_by_data(m_text, this);
    if (m_buffer)
        g_signal_handlers_disconnect_by_data(m_buffer, this);
    gtk_widget_destroy(m_outer);
    g_object_unref(m_outer);
}

// --- the widget's state ------------------------------------------------------------------------

std::string GtkNativeEdit::widgetText() const
{
    if (!m_buffer)
        return gtk_entry_get_text(GTK_ENTRY(m_text));
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_bounds(m_buffer, &start, &end);
    gchar* text = gtk_text_buffer_get_text(m_buffer, &start, &end, TRUE);
    std::string result = text ? text : "";
    g_free(text);
    return result;
}

void GtkNativeEdit::widgetSelection(int32_t& anchor, int32_t& caret) const
{
    if (!m_buffer) {
        gint bound = 0;
        g_object_get(m_text, "selection-bound", &bound, nullptr);
        caret = gtk_editable_get_position(GTK_EDITABLE(m_text));
        anchor = bound;
        return;
    }
    GtkTextIter iter;
    gtk_text_buffer_get_iter_at_mark(m_buffer, &iter, gtk_text_buffer_get_insert(m_buffer));
    caret = gtk_text_iter_get_offset(&iter);
    gtk_text_buffer_get_iter_at_mark(m_buffer, &iter, gtk_text_buffer_get_selection_bound(m_buffer));
    anchor = gtk_text_iter_get_offset(&iter);
}

void GtkNativeEdit::selectInWidget(int32_t start, int32_t end)
{
    if (!m_buffer) {
        gtk_editable_select_region(GTK_EDITABLE(m_text), start, end);
        return;
    }
    GtkTextIter caret;
    GtkTextIter anchor;
    gtk_text_buffer_get_iter_at_offset(m_buffer, &caret, end);
    gtk_text_buffer_get_iter_at_offset(m_buffer, &anchor, start);
    gtk_text_buffer_select_range(m_buffer, &caret, &anchor);
}

void GtkNativeEdit::setWidgetText(const std::string& utf8)
{
    if (m_buffer)
        gtk_text_buffer_set_text(m_buffer, utf8.c_str(), static_cast<gint>(utf8.size()));
    else
        gtk_entry_set_text(GTK_ENTRY(m_text), utf8.c_str());
}

void GtkNativeEdit::applyStyle()
{
    uint32_t style = m_core.style;
    bool editable = (style & ES_READONLY) == 0;
    if (m_buffer) {
        GtkTextView* view = GTK_TEXT_VIEW(m_text);
        gtk_text_view_set_editable(view, editable);
        gtk_text_view_set_justification(view,
            (style & ES_CENTER)      ? GTK_JUSTIFY_CENTER
                : (style & ES_RIGHT) ? GTK_JUSTIFY_RIGHT
                                     : GTK_JUSTIFY_LEFT);
        GtkScrolledWindow* scrolled = GTK_SCROLLED_WINDOW(m_outer);
        gtk_scrolled_window_set_policy(
            scrolled, GTK_POLICY_NEVER, (style & WS_VSCROLL) ? GTK_POLICY_ALWAYS : GTK_POLICY_EXTERNAL);
        gtk_scrolled_window_set_shadow_type(scrolled, (style & WS_BORDER) ? GTK_SHADOW_IN : GTK_SHADOW_NONE);
    } else {
        GtkEntry* entry = GTK_ENTRY(m_text);
        gtk_editable_set_editable(GTK_EDITABLE(entry), editable);
        gtk_entry_set_visibility(entry, (style & ES_PASSWORD) == 0);
        gtk_entry_set_alignment(entry, (style & ES_CENTER) ? 0.5f : (style & ES_RIGHT) ? 1.0f : 0.0f);
        gtk_entry_set_has_frame(entry, (style & WS_BORDER) != 0);
    }
    std::string declarations = cssDeclarations(m_core);
    // An entry keeps to the edit's rectangle, however small, rather than to the theme's
    // height.
    std::string css = m_buffer
        ? "textview, textview text {" + declarations + "}"
        : "entry { min-height: 0; padding-top: 0; padding-bottom: 0;" + declarations + "}";
    if (css != m_cssText) {
        m_cssText = css;
        gtk_css_provider_load_from_data(m_css.get(), css.c_str(), static_cast<gssize>(css.size()), nullptr);
    }
}

void GtkNativeEdit::applyCoreState()
{
    ++m_applying;
    applyStyle();
    EditTextMap core = mapCoreText(m_core.text, m_multiLine);
    if (widgetText() != core.utf8)
        setWidgetText(core.utf8);
    int32_t start = core.characterAt(m_core.selectionStart);
    int32_t end = core.characterAt(m_core.selectionEnd);
    int32_t anchor = 0;
    int32_t caret = 0;
    widgetSelection(anchor, caret);
    if (std::min(anchor, caret) != start || std::max(anchor, caret) != end)
        selectInWidget(start, end);
    --m_applying;
}

void GtkNativeEdit::showCoreState()
{
    // Changing the widget inside its own change signal is left for the idle.
    if (m_reporting > 0) {
        if (m_idle == 0)
            m_idle = g_idle_add(applyLater, this);
        return;
    }
    applyCoreState();
}

gboolean GtkNativeEdit::applyLater(gpointer data)
{
    GtkNativeEdit* edit = self(data);
    edit->m_idle = 0;
    edit->applyCoreState();
    return G_SOURCE_REMOVE;
}

// --- the core's side -----------------------------------------------------------------------------

void GtkNativeEdit::update(const NativeEditInfo& info)
{
    m_core = info;
    showCoreState();
}

void GtkNativeEdit::place(GtkFixed* fixed, Point position, int32_t width, int32_t height)
{
    GtkWidget* parent = gtk_widget_get_parent(m_outer);
    if (parent != GTK_WIDGET(fixed)) {
        if (parent)
            gtk_container_remove(GTK_CONTAINER(parent), m_outer);
        gtk_fixed_put(fixed, m_outer, position.x, position.y);
    } else {
        gtk_fixed_move(fixed, m_outer, position.x, position.y);
    }
    gtk_widget_set_size_request(m_outer, std::max(width, 1), std::max(height, 1));
}

void GtkNativeEdit::setVisible(bool visible) { gtk_widget_set_visible(m_outer, visible); }

void GtkNativeEdit::focus()
{
    if (!gtk_widget_has_focus(m_text))
        gtk_widget_grab_focus(m_text);
}

bool GtkNativeEdit::hasFocus() const { return gtk_widget_has_focus(m_text); }

// --- the user's side ------------------------------------------------------------------------------

bool GtkNativeEdit::reportUserText()
{
    Hwnd edit = m_edit;
    std::shared_ptr<bool> alive = m_alive;
    EditTextMap core = mapCoreText(m_core.text, m_multiLine);
    EditTextMap widget = mapWidgetText(widgetText(), m_multiLine);
    TextChange change = textChange(core, widget);
    int32_t anchor = 0;
    int32_t caret = 0;
    widgetSelection(anchor, caret);
    ++m_reporting;
    if (!change.none()) {
        sendMessage(edit, EM_SETSEL, static_cast<Wparam>(change.start), change.end);
        if (!*alive)
            return false;
        // Typing replaces the selection; a backspace deletes it.
        nativeEditTyped(edit, change.inserted.empty() ? std::string("\b") : bytesToType(change.inserted));
        if (!*alive)
            return false;
    }
    if (m_core.text == widget.gbk) {
        sendMessage(
            edit, EM_SETSEL, static_cast<Wparam>(widget.gbkOffsetAt(anchor)), widget.gbkOffsetAt(caret));
        if (!*alive)
            return false;
    }
    --m_reporting;
    // Whatever the core made of it is what the widget shows.
    if (m_core.text != widget.gbk && m_idle == 0)
        m_idle = g_idle_add(applyLater, this);
    return true;
}

bool GtkNativeEdit::reportUserSelection()
{
    // The widget's own text decides the positions; while it differs from the core's
    // a change of the text is on its way, and the selection comes with it.
    EditTextMap widget = mapWidgetText(widgetText(), m_multiLine);
    if (widget.gbk != m_core.text)
        return true;
    int32_t anchor = 0;
    int32_t caret = 0;
    widgetSelection(anchor, caret);
    int32_t from = widget.gbkOffsetAt(anchor);
    int32_t to = widget.gbkOffsetAt(caret);
    if (std::min(from, to) == m_core.selectionStart && std::max(from, to) == m_core.selectionEnd)
        return true;
    std::shared_ptr<bool> alive = m_alive;
    ++m_reporting;
    sendMessage(m_edit, EM_SETSEL, static_cast<Wparam>(from), to);
    if (!*alive)
        return false;
    --m_reporting;
    return true;
}

void GtkNativeEdit::onEntryChanged(GtkEditable*, gpointer data)
{
    if (self(data)->m_applying == 0)
        self(data)->reportUserText();
}

void GtkNativeEdit::onEntryActivate(GtkEntry*, gpointer data)
{
    // The edit may be destroyed by what its parent does with the key.
    nativeEditTyped(self(data)->m_edit, "\r");
}

void GtkNativeEdit::onBufferChanged(GtkTextBuffer*, gpointer data)
{
    if (self(data)->m_applying == 0)
        self(data)->reportUserText();
}

void GtkNativeEdit::onEntrySelection(GObject*, GParamSpec*, gpointer data)
{
    if (self(data)->m_applying == 0 && self(data)->m_reporting == 0)
        self(data)->reportUserSelection();
}

void GtkNativeEdit::onMarkSet(GtkTextBuffer* buffer, GtkTextIter*, GtkTextMark* mark, gpointer data)
{
    GtkNativeEdit* edit = self(data);
    if (edit->m_applying != 0 || edit->m_reporting != 0)
        return;
    if (mark == gtk_text_buffer_get_insert(buffer) || mark == gtk_text_buffer_get_selection_bound(buffer))
        edit->reportUserSelection();
}

gboolean GtkNativeEdit::onFocusIn(GtkWidget*, GdkEventFocus*, gpointer data)
{
    Hwnd edit = self(data)->m_edit;
    // The core's focus moves; nothing of this object is touched afterwards.
    if (getFocus() != edit)
        setFocus(edit);
    return FALSE;
}

} // namespace plat::gtk
