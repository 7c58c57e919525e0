// The "Edit" class: GBK text with byte positions that never split a character,
// selections as Win32 sets them, typed input (refused when read-only), the parent's
// notifications, the colour request and its brush, and password mode drawing no text.
#include "platform/core/edit_control.h"
#include "platform/core/focus.h"
#include "platform/core/message_payload.h"
#include "platform/core/paint.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_objects.h"
#include "window_test_fixture.h"

namespace plattest {
namespace {

using namespace plat;

// What the parent answers to a colour request; brush 0 leaves the defaults.
struct ColourAnswer {
    Hbrush brush = 0;
    Colorref text = 0;
    Colorref back = 0;
};
ColourAnswer gAnswer;

Lresult parentProc(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam)
{
    messageLog().push_back(Logged { window, message, wParam, lParam });
    if ((message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC) && gAnswer.brush != 0) {
        setTextColor(wParam, gAnswer.text);
        setBkColor(wParam, gAnswer.back);
        return static_cast<Lresult>(gAnswer.brush);
    }
    return defWindowProc(window, message, wParam, lParam);
}

constexpr uint32_t childStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_NOHIDESEL;

class EditTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        gAnswer = ColourAnswer {};
        WindowClass windowClass;
        windowClass.className = "EditParent";
        windowClass.windowProc = parentProc;
        ASSERT_NE(registerClass(windowClass), 0u);
        parent = createWindow(0, "EditParent", "", WS_POPUP | WS_VISIBLE, 50, 50, 400, 200, 0, 0, nullptr);
        ASSERT_NE(parent, 0u);
    }
    void TearDown() override
    {
        if (gAnswer.brush)
            deleteObject(gAnswer.brush);
        gAnswer = ColourAnswer {};
        WindowSystemTest::TearDown();
    }

    Hwnd makeEdit(const std::string& text, uint32_t style = 0, Rect rect = { 10, 10, 210, 40 })
    {
        return createWindow(0, "Edit", text, childStyle | style, rect.left, rect.top, rect.width(),
            rect.height(), parent, 0, nullptr);
    }

    struct Selection {
        int32_t start;
        int32_t end;
        friend bool operator==(const Selection&, const Selection&) = default;
    };
    Selection selection(Hwnd edit)
    {
        int32_t start = -7;
        int32_t end = -7;
        PayloadBinding startToken(PayloadKind::Integer, &start);
        PayloadBinding endToken(PayloadKind::Integer, &end);
        Lresult packed
            = sendMessage(edit, EM_GETSEL, static_cast<Wparam>(startToken.token()), endToken.token());
        EXPECT_EQ(packed & 0xFFFF, start);
        EXPECT_EQ((static_cast<uint32_t>(packed) >> 16) & 0xFFFF, static_cast<uint32_t>(end));
        return Selection { start, end };
    }
    void setSelection(Hwnd edit, int32_t start, int32_t end)
    {
        sendMessage(edit, EM_SETSEL, static_cast<Wparam>(start), end);
    }
    void replaceSelection(Hwnd edit, const std::string& text)
    {
        PayloadBinding token(PayloadKind::Text, &text);
        sendMessage(edit, EM_REPLACESEL, 1, token.token());
    }
    std::vector<Logged> parentMessages(uint32_t message)
    {
        std::vector<Logged> found;
        for (const Logged& entry : messageLog()) {
            if (entry.window == parent && entry.message == message)
                found.push_back(entry);
        }
        return found;
    }
    Colorref pixel(Hwnd edit, int32_t x, int32_t y) { return backend.windowPixel(edit, x, y); }

    Hwnd parent = 0;
};

// "网络广播abc": four two-byte characters, then three single bytes; 11 bytes.
const std::string chinese = "网络广播abc";

TEST_F(EditTest, TheTextCountsBytesOfGbk)
{
    Hwnd edit = makeEdit(chinese);
    ASSERT_NE(edit, 0u);
    ASSERT_EQ(chinese.size(), 11u);
    EXPECT_EQ(getWindowTextLength(edit), 11);
    EXPECT_EQ(getWindowText(edit), chinese);
    EXPECT_EQ(selection(edit), (Selection { 0, 0 }));

    // A buffer that would end inside a character takes only whole ones.
    std::string buffer;
    PayloadBinding token(PayloadKind::TextBuffer, &buffer);
    EXPECT_EQ(sendMessage(edit, WM_GETTEXT, 4, token.token()), 2);
    EXPECT_EQ(buffer, "网");

    ASSERT_EQ(setWindowText(edit, "电台"), 1);
    EXPECT_EQ(getWindowText(edit), "电台");
    EXPECT_EQ(getWindowTextLength(edit), 4);
}

TEST_F(EditTest, SelectionsSnapToCharacterStartsAndFollowWin32Rules)
{
    Hwnd edit = makeEdit(chinese);
    struct Case {
        const char* name;
        int32_t start;
        int32_t end;
        Selection expected;
    };
    const Case cases[] = {
        { "all", 0, -1, { 0, 11 } },
        { "inside characters snap to their starts", 3, 5, { 2, 4 } },
        { "reversed", 6, 1, { 0, 6 } },
        { "the single bytes", 8, 10, { 8, 10 } },
        { "past the end", 20, 30, { 11, 11 } },
        { "caret only", 4, 4, { 4, 4 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setSelection(edit, c.start, c.end);
        EXPECT_EQ(selection(edit), c.expected);
    }
    // Start -1 drops the selection and keeps the caret where it was (at the end given).
    setSelection(edit, 2, 6);
    setSelection(edit, -1, 0);
    EXPECT_EQ(selection(edit), (Selection { 6, 6 }));
    setSelection(edit, 6, 2);
    setSelection(edit, -1, 0);
    EXPECT_EQ(selection(edit), (Selection { 2, 2 }));
    // Without tokens the result still packs both positions.
    setSelection(edit, 2, 8);
    EXPECT_EQ(sendMessage(edit, EM_GETSEL, 0, 0), (8 << 16) | 2);
}

TEST_F(EditTest, TypedBytesInsertAtTheSelection)
{
    Hwnd edit = makeEdit(chinese);
    setSelection(edit, 4, 4);
    nativeEditTyped(edit, "电台");
    EXPECT_EQ(getWindowText(edit), "网络电台广播abc");
    EXPECT_EQ(selection(edit), (Selection { 8, 8 }));

    sendMessage(edit, WM_CHAR, 0x08, 0); // backspace takes the whole character
    EXPECT_EQ(getWindowText(edit), "网络电广播abc");
    EXPECT_EQ(selection(edit), (Selection { 6, 6 }));

    setSelection(edit, 0, 6); // a selection is replaced by what is typed
    sendMessage(edit, WM_CHAR, 'x', 0);
    EXPECT_EQ(getWindowText(edit), "x广播abc");
    setSelection(edit, 1, 5);
    sendMessage(edit, WM_CHAR, 0x08, 0); // and deleted by a backspace
    EXPECT_EQ(getWindowText(edit), "xabc");

    // A lead byte followed by something that is no trail byte is dropped.
    setSelection(edit, 0, 0);
    sendMessage(edit, WM_CHAR, 0xB5, 0);
    sendMessage(edit, WM_CHAR, 0x0D, 0); // CR: ignored by a single-line edit
    EXPECT_EQ(getWindowText(edit), "xabc");
    sendMessage(edit, WM_CHAR, 0x08, 0); // at position 0: nothing before
    EXPECT_EQ(getWindowText(edit), "xabc");
}

TEST_F(EditTest, TheParentHearsOfChangesAndTypedCharacters)
{
    Hwnd edit = makeEdit("");
    setWindowLong(edit, GWL_ID, 33);
    messageLog().clear();
    nativeEditTyped(edit, "a电");
    std::vector<Logged> changes = parentMessages(WM_COMMAND);
    ASSERT_EQ(changes.size(), 2u); // "a", then the complete two-byte character
    EXPECT_EQ(changes[0].wParam, (EN_CHANGE << 16) | 33u);
    EXPECT_EQ(changes[0].lParam, static_cast<Lparam>(edit));
    std::vector<Logged> chars = parentMessages(WM_CHAR);
    ASSERT_EQ(chars.size(), 3u); // every byte typed
    EXPECT_EQ(chars[0].wParam, static_cast<Wparam>('a'));
    EXPECT_EQ(chars[1].wParam, static_cast<Wparam>(static_cast<unsigned char>("电"[0])));
    EXPECT_EQ(chars[2].lParam, static_cast<Lparam>(edit));
}

TEST_F(EditTest, ReadOnlyRefusesTypedInputButNotTheProgram)
{
    Hwnd edit = makeEdit(chinese, ES_READONLY);
    setSelection(edit, 0, 4);
    nativeEditTyped(edit, "x");
    sendMessage(edit, WM_CHAR, 0x08, 0);
    EXPECT_EQ(getWindowText(edit), chinese);
    EXPECT_TRUE(parentMessages(WM_COMMAND).empty());
    EXPECT_EQ(parentMessages(WM_CHAR).size(), 2u); // still reported as typed

    replaceSelection(edit, "节目"); // the program's own change goes through
    EXPECT_EQ(getWindowText(edit), "节目广播abc");
    EXPECT_EQ(selection(edit), (Selection { 4, 4 }));

    EXPECT_EQ(sendMessage(edit, EM_SETREADONLY, 0, 0), 1);
    EXPECT_EQ(getWindowLong(edit, GWL_STYLE) & static_cast<int32_t>(ES_READONLY), 0);
    nativeEditTyped(edit, "x");
    EXPECT_EQ(getWindowText(edit), "节目x广播abc");
    sendMessage(edit, EM_SETREADONLY, 1, 0);
    EXPECT_NE(getWindowLong(edit, GWL_STYLE) & static_cast<int32_t>(ES_READONLY), 0);
    EXPECT_NE(backend.editStates().at(edit).style & ES_READONLY, 0u);
    nativeEditTyped(edit, "y");
    EXPECT_EQ(getWindowText(edit), "节目x广播abc");
}

TEST_F(EditTest, MultiLineEditsTakeReturnAsCrLf)
{
    Hwnd edit = makeEdit("ab", ES_MULTILINE | WS_VSCROLL | ES_AUTOVSCROLL);
    setSelection(edit, 1, 1);
    sendMessage(edit, WM_CHAR, '\r', 0);
    EXPECT_EQ(getWindowText(edit), "a\r\nb");
    sendMessage(edit, WM_CHAR, 0x08, 0);
    EXPECT_EQ(getWindowText(edit), "ab"); // the line break goes as one
}

TEST_F(EditTest, TheColourRequestReachesTheParentAndItsBrushIsUsed)
{
    gAnswer = ColourAnswer { createSolidBrush(rgb(200, 0, 0)), rgb(0, 0, 255), rgb(0, 160, 0) };
    Hwnd edit = makeEdit("abc");
    pumpMessages();
    std::vector<Logged> requests = parentMessages(WM_CTLCOLOREDIT);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].lParam, static_cast<Lparam>(edit));
    EXPECT_TRUE(parentMessages(WM_CTLCOLORSTATIC).empty());

    EXPECT_EQ(pixel(edit, 199, 29), rgb(200, 0, 0)); // the brush fills what text leaves
    EXPECT_EQ(pixel(edit, 0, 1), rgb(0, 160, 0)); // a character cell: the background colour
    EXPECT_EQ(pixel(edit, 4, 10), rgb(0, 0, 255)); // the character itself: the text colour

    // A read-only edit asks as a static control does.
    messageLog().clear();
    sendMessage(edit, EM_SETREADONLY, 1, 0);
    pumpMessages();
    EXPECT_FALSE(parentMessages(WM_CTLCOLORSTATIC).empty());
    EXPECT_TRUE(parentMessages(WM_CTLCOLOREDIT).empty());
}

TEST_F(EditTest, TheBackendLearnsTheColoursTheEditPaintedWith)
{
    Hwnd edit = makeEdit("abc");
    // Before the first paint nothing is known.
    EXPECT_EQ(backend.editStates().at(edit).textColour, CLR_INVALID);
    EXPECT_EQ(backend.editStates().at(edit).backgroundColour, CLR_INVALID);
    pumpMessages();
    EXPECT_EQ(backend.editStates().at(edit).textColour, rgb(0, 0, 0));
    EXPECT_EQ(backend.editStates().at(edit).backgroundColour, rgb(255, 255, 255));

    // The parent's answer: its brush is the background, the context's text colour the text.
    gAnswer = ColourAnswer { createSolidBrush(rgb(20, 40, 60)), rgb(250, 250, 0), rgb(0, 160, 0) };
    invalidateRect(edit, nullptr, 1);
    pumpMessages();
    EXPECT_EQ(backend.editStates().at(edit).textColour, rgb(250, 250, 0));
    EXPECT_EQ(backend.editStates().at(edit).backgroundColour, rgb(20, 40, 60));
}

TEST_F(EditTest, AParentThatDoesNotAnswerLeavesTheSystemColours)
{
    Hwnd edit = makeEdit("abc");
    Hwnd readOnly = makeEdit("abc", ES_READONLY, { 10, 50, 210, 80 });
    pumpMessages();
    EXPECT_EQ(pixel(edit, 199, 29), rgb(255, 255, 255));
    EXPECT_EQ(pixel(edit, 4, 10), rgb(0, 0, 0));
    EXPECT_EQ(pixel(readOnly, 199, 29), rgb(240, 240, 240));
}

TEST_F(EditTest, PasswordModeNeverDrawsTheText)
{
    gAnswer = ColourAnswer { createSolidBrush(rgb(255, 255, 255)), rgb(0, 0, 0), rgb(255, 255, 255) };
    Hwnd password = makeEdit("网络a", ES_PASSWORD, { 10, 10, 110, 40 });
    Hwnd stars = makeEdit("***", 0, { 10, 50, 110, 80 });
    Hwnd plain = makeEdit("网络a", 0, { 10, 90, 110, 120 });
    pumpMessages();
    EXPECT_EQ(getWindowText(password), "网络a"); // the text is kept, only not shown
    int32_t samePixels = 0;
    int32_t plainDiffers = 0;
    for (int32_t y = 0; y < 30; ++y) {
        for (int32_t x = 0; x < 100; ++x) {
            samePixels += pixel(password, x, y) == pixel(stars, x, y) ? 1 : 0;
            plainDiffers += pixel(password, x, y) != pixel(plain, x, y) ? 1 : 0;
        }
    }
    // One mark per character, drawn as the plain edit draws "***".
    EXPECT_EQ(samePixels, 3000);
    EXPECT_GT(plainDiffers, 0);
}

TEST_F(EditTest, FontsAreKeptAndTheBackendIsTold)
{
    Hwnd edit = makeEdit("abc", ES_CENTER, { 12, 14, 112, 44 });
    ASSERT_EQ(backend.editsCreated().size(), 1u);
    const NativeEditInfo& created = backend.editsCreated()[0];
    EXPECT_EQ(created.edit, edit);
    EXPECT_EQ(created.parent, parent);
    EXPECT_EQ(created.rect, (Rect { 12, 14, 112, 44 }));
    EXPECT_EQ(created.text, "abc");
    EXPECT_NE(created.style & ES_CENTER, 0u);

    EXPECT_EQ(sendMessage(edit, WM_GETFONT, 0, 0), 0);
    Hfont font = createFont(20, 0, 0, 0, 0, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
    pumpMessages();
    sendMessage(edit, WM_SETFONT, font, 1);
    // Redraw at once: nothing is left to paint.
    EXPECT_EQ(getUpdateRect(edit, nullptr, 0), 0);
    EXPECT_EQ(static_cast<Hfont>(sendMessage(edit, WM_GETFONT, 0, 0)), font);
    EXPECT_EQ(backend.editStates().at(edit).font, font);

    setSelection(edit, 1, 3);
    EXPECT_EQ(backend.editStates().at(edit).selectionStart, 1);
    EXPECT_EQ(backend.editStates().at(edit).selectionEnd, 3);
    deleteObject(font);
}

TEST_F(EditTest, AClickFocusesTheEditAndPlacesTheCaret)
{
    // 16-pixel font: "ab" cells are 8 pixels wide, "网" 16.
    Hwnd edit = makeEdit("ab网c");
    backend.click(50 + 10 + 13, 50 + 10 + 5); // in the right half of "b"
    EXPECT_EQ(getFocus(), edit);
    EXPECT_EQ(selection(edit), (Selection { 2, 2 }));
    backend.click(50 + 10 + 30, 50 + 10 + 5); // in the right half of "网"
    EXPECT_EQ(selection(edit), (Selection { 4, 4 }));
    backend.click(50 + 10 + 150, 50 + 10 + 5); // past the text
    EXPECT_EQ(selection(edit), (Selection { 5, 5 }));
}

TEST_F(EditTest, TheClassIsThereWhateverTheCaseOfItsName)
{
    Hwnd edit = createWindow(0, "EDIT", "x", childStyle, 0, 0, 50, 20, parent, 0, nullptr);
    ASSERT_NE(edit, 0u);
    EXPECT_EQ(getWindowText(edit), "x");
    WindowClass info;
    EXPECT_EQ(getClassInfo("edit", info), 1);
    EXPECT_EQ(createWindow(0, "NoSuchClass", "", childStyle, 0, 0, 5, 5, parent, 0, nullptr), 0u);
    destroyWindow(edit);
    EXPECT_EQ(sendMessage(edit, WM_GETTEXTLENGTH, 0, 0), 0);
}

} // namespace
} // namespace plattest
