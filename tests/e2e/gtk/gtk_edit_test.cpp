// Edit windows backed by GTK entries: the native widget mirrors the core's GBK model
// (text, byte selections, style, font, the parent's colours), and what the user does
// in it, typed on the keyboard or done to the widget, goes to the core as typed bytes
// and selections, the core's refusals included.
#include "platform/core/edit_control.h"
#include "platform/core/focus.h"
#include "platform/core/message_payload.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/window.h"
#include "platform/gdi/font.h"
#include "platform/text/code_page.h"
#include "tests/e2e/gtk/gtk_test_fixture.h"

#include <gtk/gtk.h>

namespace gtke2e {
namespace {

using namespace plat;

class GtkEdits : public GtkBackendTest {
protected:
    void SetUp() override
    {
        GtkBackendTest::SetUp();
        parent = makeWindow(rectFromSize(50, 50, 300, 160));
    }

    Hwnd makeEdit(const std::string& text, uint32_t style, const Rect& rect = rectFromSize(10, 20, 200, 24))
    {
        Hwnd edit = createWindow(0, "Edit", text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
            rect.width(), rect.height(), parent, 0, nullptr);
        EXPECT_NE(edit, 0u);
        EXPECT_NE(backend().nativeWidget(edit), nullptr);
        pumpFor(50);
        return edit;
    }

    static std::pair<int32_t, int32_t> coreSelection(Hwnd edit)
    {
        int32_t start = -1;
        int32_t end = -1;
        PayloadBinding startBinding(PayloadKind::Integer, &start);
        PayloadBinding endBinding(PayloadKind::Integer, &end);
        sendMessage(edit, EM_GETSEL, static_cast<Wparam>(startBinding.token()), endBinding.token());
        return { start, end };
    }

    static std::pair<int, int> entrySelection(GtkWidget* entry)
    {
        gint start = 0;
        gint end = 0;
        if (!gtk_editable_get_selection_bounds(GTK_EDITABLE(entry), &start, &end))
            start = end = gtk_editable_get_position(GTK_EDITABLE(entry));
        return { start, end };
    }

    static std::string bufferText(GtkWidget* view)
    {
        GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
        GtkTextIter start;
        GtkTextIter end;
        gtk_text_buffer_get_bounds(buffer, &start, &end);
        gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, TRUE);
        std::string result = text;
        g_free(text);
        return result;
    }

    std::string typedToParent() const
    {
        std::string bytes;
        for (const Recorded& entry : messagesOf(WM_CHAR)) {
            if (entry.window == parent)
                bytes += static_cast<char>(entry.wParam);
        }
        return bytes;
    }

    static std::string entryText(GtkEditable* entry)
    {
        gchar* text = gtk_editable_get_chars(entry, 0, -1);
        std::string result = text;
        g_free(text);
        return result;
    }

    Hwnd parent = 0;
};

TEST_F(GtkEdits, EntryMirrorsTheCoresTextSelectionAndStyle)
{
    Hwnd edit = makeEdit("网络abc", WS_BORDER);
    GtkWidget* entry = backend().nativeWidget(edit);
    ASSERT_TRUE(GTK_IS_ENTRY(entry));
    EXPECT_TRUE(gtk_widget_get_visible(entry));
    EXPECT_EQ(gtk_entry_get_text(GTK_ENTRY(entry)), utf8(u8"网络abc"));
    EXPECT_TRUE(gtk_entry_get_has_frame(GTK_ENTRY(entry)));
    ASSERT_TRUE(pumpUntil([&] { return gtk_widget_get_allocated_width(entry) == 200; }));
    GtkAllocation allocation;
    gtk_widget_get_allocation(entry, &allocation);
    EXPECT_EQ(allocation.x, 10);
    EXPECT_EQ(allocation.y, 20);
    EXPECT_EQ(allocation.height, 24);

    // Byte positions: each Chinese character is two bytes, one widget character.
    sendMessage(edit, EM_SETSEL, 2, 5);
    EXPECT_EQ(entrySelection(entry), std::make_pair(1, 3));
    setWindowText(edit, "电台");
    EXPECT_EQ(gtk_entry_get_text(GTK_ENTRY(entry)), utf8(u8"电台"));
    sendMessage(edit, EM_SETREADONLY, 1, 0);
    EXPECT_FALSE(gtk_editable_get_editable(GTK_EDITABLE(entry)));
    sendMessage(edit, EM_SETREADONLY, 0, 0);
    EXPECT_TRUE(gtk_editable_get_editable(GTK_EDITABLE(entry)));

    moveWindow(edit, 30, 40, 150, 22, 1);
    EXPECT_TRUE(pumpUntil([&] {
        gtk_widget_get_allocation(entry, &allocation);
        return allocation.x == 30 && allocation.y == 40 && allocation.width == 150;
    }));
    showWindow(edit, SW_HIDE);
    EXPECT_FALSE(gtk_widget_get_visible(entry));
    showWindow(edit, SW_SHOW);
    EXPECT_TRUE(gtk_widget_get_visible(entry));

    destroyWindow(edit);
    EXPECT_EQ(backend().nativeWidget(edit), nullptr);
}

TEST_F(GtkEdits, PasswordEntryHidesItsCharacters)
{
    Hwnd edit = makeEdit("secret", ES_PASSWORD);
    EXPECT_FALSE(gtk_entry_get_visibility(GTK_ENTRY(backend().nativeWidget(edit))));
}

TEST_F(GtkEdits, EntryTakesTheParentsColoursAndTheEditsFont)
{
    behaviour().editText = rgb(255, 255, 255);
    behaviour().editBrush = rgb(20, 40, 60);
    Hwnd edit = makeEdit("abc", 0);
    GtkWidget* entry = backend().nativeWidget(edit);
    Hfont font = createFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
    sendMessage(edit, WM_SETFONT, font, 1);
    GtkStyleContext* style = gtk_widget_get_style_context(entry);
    GdkRGBA colour;
    ASSERT_TRUE(pumpUntil([&] {
        gtk_style_context_get_color(style, gtk_style_context_get_state(style), &colour);
        return colour.red == 1.0 && colour.green == 1.0 && colour.blue == 1.0;
    }));
    GdkRGBA* background = nullptr;
    gtk_style_context_get(
        style, gtk_style_context_get_state(style), GTK_STYLE_PROPERTY_BACKGROUND_COLOR, &background, nullptr);
    ASSERT_NE(background, nullptr);
    EXPECT_NEAR(background->red * 255, 20, 0.5);
    EXPECT_NEAR(background->green * 255, 40, 0.5);
    EXPECT_NEAR(background->blue * 255, 60, 0.5);
    gdk_rgba_free(background);
    // Styles are worked out at the next frame.
    PangoFontDescription* description = nullptr;
    auto fontIs = [&](const std::string& family, PangoWeight weight) {
        if (description)
            pango_font_description_free(description);
        description = nullptr;
        gtk_style_context_get(
            style, gtk_style_context_get_state(style), GTK_STYLE_PROPERTY_FONT, &description, nullptr);
        return description && pango_font_description_get_family(description) == family
            && pango_font_description_get_weight(description) == weight;
    };
    EXPECT_TRUE(pumpUntil([&] { return fontIs(utf8(u8"宋体"), PANGO_WEIGHT_BOLD); }))
        << (description ? pango_font_description_to_string(description) : "no font");
    ASSERT_NE(description, nullptr);
    // 20 pixels at 96 dots per inch.
    EXPECT_NEAR(pango_font_description_get_size(description) / double(PANGO_SCALE), 15.0, 0.01);
    setWindowText(edit, "网络电台 abc");
    pumpFor(200);
    saveScreenshot("edit-colours-and-font");
    pango_font_description_free(description);
}

struct UserEdit {
    const char* name;
    const char* start; // GBK, in the core
    int from; // the user's selection, widget characters
    int to;
    const char8_t* insert; // UTF-8; empty: the selection is deleted
    const char* expected; // GBK, in the core afterwards
    const char* typed; // the bytes the parent saw typed
    int32_t caret; // the core's caret afterwards, bytes
};

TEST_F(GtkEdits, WhatTheUserDoesInTheEntryReachesTheCoreAsTyping)
{
    const UserEdit cases[] = {
        { "insert a Chinese character", "网络abc", 2, 2, u8"台", "网络台abc", "台", 6 },
        { "insert at the start", "abc", 0, 0, u8"x", "xabc", "x", 1 },
        { "delete a Chinese character", "网络abc", 0, 1, u8"", "络abc", "\b", 0 },
        { "replace a selection", "网络abc", 1, 4, u8"电台", "网电台c", "\b电台", 6 },
        { "a character GBK lacks becomes ?", "ab", 2, 2, u8"\U0001F600", "ab?", "?", 3 },
    };
    for (const UserEdit& user : cases) {
        SCOPED_TRACE(user.name);
        recorded().clear();
        Hwnd edit = makeEdit(user.start, 0);
        GtkEditable* entry = GTK_EDITABLE(backend().nativeWidget(edit));
        recorded().clear();
        if (user.from != user.to)
            gtk_editable_delete_text(entry, user.from, user.to);
        std::string insert = utf8(user.insert);
        if (!insert.empty()) {
            gint at = user.from;
            gtk_editable_insert_text(entry, insert.c_str(), static_cast<gint>(insert.size()), &at);
            gtk_editable_set_position(entry, at);
        }
        pumpFor(50);
        EXPECT_EQ(getWindowText(edit), user.expected);
        EXPECT_EQ(typedToParent(), user.typed);
        EXPECT_EQ(coreSelection(edit).second, user.caret);
        // The widget shows what the core made of it.
        EXPECT_EQ(entryText(entry), gbkToUtf8(user.expected));
        destroyWindow(edit);
    }
}

TEST_F(GtkEdits, ReadOnlyEditRefusesTheUsersChangeAndTheEntryFollows)
{
    Hwnd edit = makeEdit("abc", ES_READONLY);
    GtkEditable* entry = GTK_EDITABLE(backend().nativeWidget(edit));
    EXPECT_FALSE(gtk_editable_get_editable(entry));
    // Whatever gets past the widget (a program's paste): the core keeps its text.
    gint at = 1;
    gtk_editable_insert_text(entry, "zz", 2, &at);
    EXPECT_TRUE(pumpUntil([&] { return entryText(entry) == "abc"; }));
    EXPECT_EQ(getWindowText(edit), "abc");
}

TEST_F(GtkEdits, ParentDestroyingTheEditWhileTheUserTypesIsSurvived)
{
    behaviour().destroyChildOnChar = true;
    Hwnd edit = makeEdit("abc", 0);
    GtkEditable* entry = GTK_EDITABLE(backend().nativeWidget(edit));
    gint at = 3;
    gtk_editable_insert_text(entry, "de", 2, &at);
    pumpFor(50);
    EXPECT_FALSE(isWindow(edit));
    EXPECT_EQ(backend().nativeWidget(edit), nullptr);
}

TEST_F(GtkEdits, EntryReachingPastTheWindowIsCutAndTheWindowKeepsItsSize)
{
    Hwnd edit = makeEdit("abc", 0, rectFromSize(250, 100, 200, 100));
    GtkWidget* entry = backend().nativeWidget(edit);
    ASSERT_TRUE(pumpUntil([&] { return gtk_widget_get_allocated_width(entry) == 50; }));
    GtkAllocation allocation;
    gtk_widget_get_allocation(entry, &allocation);
    EXPECT_EQ(allocation.x, 250);
    EXPECT_EQ(allocation.height, 60);
    pumpFor(200);
    EXPECT_EQ(nativeRect(parent), rectFromSize(50, 50, 300, 160));
    // Wholly outside: not shown at all.
    moveWindow(edit, 400, 10, 50, 20, 1);
    EXPECT_FALSE(gtk_widget_get_visible(entry));
    moveWindow(edit, 10, 10, 50, 20, 1);
    EXPECT_TRUE(gtk_widget_get_visible(entry));
}

TEST_F(GtkEdits, UsersSelectionReachesTheCoreInBytes)
{
    Hwnd edit = makeEdit("网络abc", 0);
    GtkEditable* entry = GTK_EDITABLE(backend().nativeWidget(edit));
    gtk_editable_select_region(entry, 1, 3);
    pumpFor(20);
    EXPECT_EQ(coreSelection(edit), std::make_pair(2, 5));
}

TEST_F(GtkEdits, KeyboardTypingGoesThroughTheCoreToTheParent)
{
    Hwnd edit = makeEdit("", 0);
    GtkWidget* entry = backend().nativeWidget(edit);
    ASSERT_TRUE(run("xdotool mousemove 100 82 click 1"));
    ASSERT_TRUE(pumpUntil([&] { return getFocus() == edit && gtk_widget_has_focus(entry); }));
    recorded().clear();
    ASSERT_TRUE(run("xdotool type --delay 30 ab1"));
    EXPECT_TRUE(pumpUntil([&] { return getWindowText(edit) == "ab1"; }));
    EXPECT_EQ(typedToParent(), "ab1");
    EXPECT_EQ(coreSelection(edit), std::make_pair(3, 3));
    ASSERT_TRUE(run("xdotool key BackSpace"));
    EXPECT_TRUE(pumpUntil([&] { return getWindowText(edit) == "ab"; }));
    // Enter changes nothing in a single line but reaches the parent as CR (a search box
    // searches on it).
    recorded().clear();
    ASSERT_TRUE(run("xdotool key Return"));
    EXPECT_TRUE(pumpUntil([&] { return typedToParent() == "\r"; }));
    EXPECT_EQ(getWindowText(edit), "ab");

    // The core moves the focus away: the entry lets go of the keyboard.
    setFocus(parent);
    EXPECT_FALSE(gtk_widget_has_focus(entry));
}

TEST_F(GtkEdits, MultiLineEditShowsLinesAndTypesLineBreaksAsCarriageReturns)
{
    Hwnd edit = makeEdit("一\r\n二", ES_MULTILINE | WS_VSCROLL, rectFromSize(10, 10, 200, 100));
    GtkWidget* view = backend().nativeWidget(edit);
    ASSERT_TRUE(GTK_IS_TEXT_VIEW(view));
    EXPECT_EQ(bufferText(view), utf8(u8"一\n二"));
    GtkScrolledWindow* scrolled = GTK_SCROLLED_WINDOW(gtk_widget_get_parent(view));
    GtkPolicyType horizontal;
    GtkPolicyType vertical;
    gtk_scrolled_window_get_policy(scrolled, &horizontal, &vertical);
    EXPECT_EQ(vertical, GTK_POLICY_ALWAYS);

    // Everything selected, in bytes: CR LF is one step of the widget.
    sendMessage(edit, EM_SETSEL, 0, -1);
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
    GtkTextIter start;
    GtkTextIter end;
    ASSERT_TRUE(gtk_text_buffer_get_selection_bounds(buffer, &start, &end));
    EXPECT_EQ(gtk_text_iter_get_offset(&start), 0);
    EXPECT_EQ(gtk_text_iter_get_offset(&end), 3);

    recorded().clear();
    gtk_text_buffer_get_end_iter(buffer, &end);
    gtk_text_buffer_insert(buffer, &end, "\n", 1);
    pumpFor(50);
    EXPECT_EQ(getWindowText(edit), "一\r\n二\r\n");
    EXPECT_EQ(typedToParent(), "\r");
    EXPECT_EQ(bufferText(view), utf8(u8"一\n二\n"));
}

} // namespace
} // namespace gtke2e
