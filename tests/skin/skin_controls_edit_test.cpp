// The text-box operations on a real "Edit" child: text, insertion, caret, focus, font,
// colours and read-only; and the routines behind them (readWindowText, applyEditFont).
#include "platform/core/edit_control.h"
#include "platform/core/focus.h"
#include "platform/core/message_payload.h"
#include "platform/core/message_queue.h"
#include "platform/core/paint.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_objects.h"
#include "tests/skin/skin_controls_fixture.h"

namespace {

using skintest::repaintLog;
using skintest::SkinControlsTest;

class EditOperationsTest : public SkinControlsTest {
protected:
    void SetUp() override
    {
        SkinControlsTest::SetUp();
        host = skinnedHost();
        child = plat::createWindow(0, plat::editClassName, "电台ab",
            plat::WS_CHILD | plat::WS_VISIBLE | plat::ES_AUTOHSCROLL, 12, 12, 100, 24, host, 0, nullptr);
        ASSERT_NE(child, 0u);
        SkinEdit edit;
        edit.editWindow = child;
        edit.backColour = 0x00FFFFFF;
        edit.textColour = 0x00606060;
        add(host, SkinEdit {}, "other");
        add(host, edit, "e");
    }
    int32_t selectionStart() { return plat::sendMessage(child, plat::EM_GETSEL, 0, 0) & 0xFFFF; }

    plat::Hwnd host = 0;
    plat::Hwnd child = 0;
};

TEST_F(EditOperationsTest, TextIsTheChildsText)
{
    EXPECT_EQ(controls.editGetText(host, "e"), "电台ab");
    EXPECT_EQ(controls.editSetText(host, "e", "新闻广播"), 1);
    EXPECT_EQ(plat::getWindowText(child), "新闻广播");
    EXPECT_EQ(controls.editGetText(host, "e"), "新闻广播");
    EXPECT_EQ(controls.editSetText(host, "e", ""), 1);
    EXPECT_EQ(controls.editGetText(host, "e"), "");
    // A box whose child was never made reads as empty and changes nothing.
    EXPECT_EQ(controls.editGetText(host, "other"), "");
    EXPECT_EQ(controls.editSetText(host, "other", "x"), 1);
    EXPECT_TRUE(repaintLog().empty());
}

TEST_F(EditOperationsTest, InsertSplitsAtTheBytePosition)
{
    struct Case {
        const char* name;
        int32_t position;
        int32_t result;
        std::string text;
    };
    // "电台ab" is 6 bytes: two two-byte characters, then a and b.
    const Case cases[] = {
        { "at 0 prepends", 0, 1, "X电台ab" },
        { "at the length appends", 6, 1, "电台abX" },
        { "between characters", 2, 1, "电X台ab" },
        { "between single bytes", 5, 1, "电台aXb" },
        { "inside a character splits before it", 3, 1, "电X台ab" },
        { "inside the first character", 1, 1, "X电台ab" },
        { "past the end", 7, 0, "电台ab" },
        { "negative", -1, 0, "电台ab" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controls.editSetText(host, "e", "电台ab");
        EXPECT_EQ(controls.editInsertText(host, "e", "X", c.position), c.result);
        EXPECT_EQ(controls.editGetText(host, "e"), c.text);
    }
    controls.editSetText(host, "e", "");
    EXPECT_EQ(controls.editInsertText(host, "e", "首", 0), 1);
    EXPECT_EQ(controls.editGetText(host, "e"), "首");
}

TEST_F(EditOperationsTest, CaretGoesAfterTheLastCharacterWhenNoPositionIsGiven)
{
    EXPECT_EQ(controls.editSetCaret(host, "e", 0, 0), 1);
    EXPECT_EQ(selectionStart(), 6);
    EXPECT_EQ(controls.editGetCaret(host, "e"), 6);
    EXPECT_EQ(controls.editSetCaret(host, "e", 2, 1), 1);
    EXPECT_EQ(controls.editGetCaret(host, "e"), 2);
    // The selection collapses at the caret.
    plat::sendMessage(child, plat::EM_SETSEL, 1, 5);
    EXPECT_EQ(controls.editGetCaret(host, "e"), 0); // 1 snaps to the start of 电
    EXPECT_EQ(controls.editSetCaret(host, "e", 4, 1), 1);
    int32_t start = -1, end = -1;
    plat::PayloadBinding startBinding(plat::PayloadKind::Integer, &start);
    plat::PayloadBinding endBinding(plat::PayloadKind::Integer, &end);
    plat::sendMessage(
        child, plat::EM_GETSEL, static_cast<plat::Wparam>(startBinding.token()), endBinding.token());
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 4);
}

TEST_F(EditOperationsTest, FocusGoesToTheChild)
{
    plat::setFocus(host);
    EXPECT_EQ(controls.editFocus(host, "e"), 1);
    EXPECT_EQ(plat::getFocus(), child);
}

TEST_F(EditOperationsTest, SetFontWithAnEmptyNameUsesAndHandsBackTheWindowsDefault)
{
    const plat::Hfont before = static_cast<plat::Hfont>(plat::sendMessage(child, plat::WM_GETFONT, 0, 0));
    windowOf(host).textStyle.fontName = "黑体";
    std::string face;
    EXPECT_EQ(controls.editSetFont(host, "e", face, 16, 1, 1, 0, 1, 7, 90), 1);
    EXPECT_EQ(face, "黑体");

    const plat::Hfont font = static_cast<plat::Hfont>(plat::sendMessage(child, plat::WM_GETFONT, 0, 0));
    ASSERT_NE(font, before);
    plat::FontDescription description;
    ASSERT_EQ(plat::getFontDescription(font, description), 1);
    EXPECT_EQ(description.faceName, "黑体");
    EXPECT_EQ(description.height, 16);
    EXPECT_EQ(description.width, 7);
    EXPECT_EQ(description.escapement, 90);
    EXPECT_EQ(description.orientation, 0);
    EXPECT_EQ(description.weight, 700);
    EXPECT_EQ(description.italic, 1u);
    EXPECT_EQ(description.underline, 0u);
    EXPECT_EQ(description.strikeOut, 1u);
    EXPECT_EQ(description.charSet, 134u);

    // A name given is kept, and the font it replaces is deleted.
    std::string song = "宋体";
    EXPECT_EQ(controls.editSetFont(host, "e", song, 12, 0, 0, 1, 0, 0, 0), 1);
    EXPECT_EQ(song, "宋体");
    EXPECT_EQ(plat::getObjectType(font), 0u);
    const plat::Hfont second = static_cast<plat::Hfont>(plat::sendMessage(child, plat::WM_GETFONT, 0, 0));
    ASSERT_EQ(plat::getFontDescription(second, description), 1);
    EXPECT_EQ(description.weight, 0);
    EXPECT_EQ(description.underline, 1u);
}

TEST_F(EditOperationsTest, SetFontOnABoxWithoutAChildMakesNoFont)
{
    std::string face = "宋体";
    EXPECT_EQ(controls.editSetFont(host, "other", face, 12, 0, 0, 0, 0, 0, 0), 0);
}

TEST_F(EditOperationsTest, ApplyEditFontDefaultsTheHeightToTwenty)
{
    const plat::Hfont font = applyEditFont(child, "宋体", 33, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_NE(font, 0u);
    plat::FontDescription description;
    ASSERT_EQ(plat::getFontDescription(font, description), 1);
    EXPECT_EQ(description.height, 20);
    EXPECT_EQ(static_cast<plat::Hfont>(plat::sendMessage(child, plat::WM_GETFONT, 0, 0)), font);
    EXPECT_EQ(applyEditFont(0, "宋体", 12, 1, 0, 0, 0, 0, 0, 0), 0u);
}

TEST_F(EditOperationsTest, SetColorsStoresThemAndInvalidatesTheChild)
{
    plat::validateRect(child, nullptr);
    EXPECT_EQ(controls.editSetColors(host, "e", 0x000000FF, 0x00EFEFEC), 1);
    const SkinEdit& edit = control<SkinEdit>(host, 2);
    EXPECT_EQ(edit.textColour, 0x000000FF);
    EXPECT_EQ(edit.backColour, 0x00EFEFEC);
    plat::Rect dirty;
    EXPECT_EQ(plat::getUpdateRect(child, &dirty, 0), 1);
    EXPECT_EQ(dirty, plat::rectFromSize(0, 0, 100, 24));
    EXPECT_TRUE(repaintLog().empty());
}

TEST_F(EditOperationsTest, ReadOnlyOnlyForFlagOne)
{
    auto readOnly = [&] { return (plat::getWindowLong(child, plat::GWL_STYLE) & plat::ES_READONLY) != 0; };
    EXPECT_EQ(controls.editSetReadOnly(host, "e", 1), 1);
    EXPECT_TRUE(readOnly());
    EXPECT_EQ(controls.editSetReadOnly(host, "e", 2), 1);
    EXPECT_FALSE(readOnly());
    controls.editSetReadOnly(host, "e", 1);
    EXPECT_EQ(controls.editSetReadOnly(host, "e", 0), 1);
    EXPECT_FALSE(readOnly());
}

TEST_F(EditOperationsTest, ReadWindowTextCopiesTheWholeText)
{
    EXPECT_EQ(readWindowText(child), "电台ab");
    plat::setWindowText(child, "");
    EXPECT_EQ(readWindowText(child), "");
    EXPECT_EQ(readWindowText(0), "");
    plat::setWindowText(host, "标题");
    EXPECT_EQ(readWindowText(host), "标题");
}

} // namespace
