// Process state and its one reset: an enrolled table is set back at every reset and
// withdrawn when it ends, and resetWindowSystem forgets one object of every kind the
// platform keeps (windows and classes, the queue, focus and capture, GDI objects and
// device contexts, the 2-D API's objects, menus, icons, cursors, tray icons, message
// payloads, procedure tokens), each looked up again through its own call afterwards.
#include "draw_test_canvas.h"
#include "icon_file_builder.h"
#include "platform/core/focus.h"
#include "platform/core/input.h"
#include "platform/core/message_payload.h"
#include "platform/core/process_state.h"
#include "platform/draw/encoding/draw_image_metadata.h"
#include "platform/draw/flat_api.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/shell/cursor.h"
#include "platform/shell/icon.h"
#include "platform/shell/menu.h"
#include "platform/shell/tray_icon.h"
#include "window_test_fixture.h"

#include <functional>

namespace plattest {
namespace {

using namespace plat;

TEST(ProcessState, AnEnrolledTableIsResetUntilItEnds)
{
    // The count taken here is a baseline, so the checks hold however many other tables the program
    // has enrolled by now.
    const size_t before = enrolledProcessStates();
    int customResets = 0;
    {
        ProcessState<std::vector<int>> plain;
        plain.get() = { 1, 2, 3 };
        // The reset function captures nothing, so it reaches the local count through this static
        // pointer. The pointer is set on the next line rather than in its initialiser, which would
        // run just once and leave a stale address if the test were repeated.
        static int* counter = nullptr;
        counter = &customResets;
        ProcessState<int> custom([](int& value) {
            value = -1;
            ++*counter;
        });
        // 7 differs both from the -1 of the custom reset and from the 0 of a plain int, so the
        // check below tells the three outcomes apart.
        custom.get() = 7;
        EXPECT_EQ(enrolledProcessStates(), before + 2);
        resetProcessState();
        EXPECT_TRUE(plain.get().empty());
        EXPECT_EQ(custom.get(), -1) << "a table's own reset replaces the plain one";
        EXPECT_EQ(customResets, 1);
    }
    // Both tables ended with the block above, so the count must be back at the baseline.
    EXPECT_EQ(enrolledProcessStates(), before) << "an ended table is withdrawn";
    // A second reset proves the withdrawal: if the ended table were still enrolled, its function
    // would run again and customResets would be 2.
    resetProcessState();
    EXPECT_EQ(customResets, 1);
}

class ProcessStateResetTest : public WindowSystemTest { };

// Whether the cached bitmap still draws, on a graphics object made for the asking (the
// test's own may be gone).
bool drawsOnAFreshContext(GpCachedBitmap cached)
{
    Hdc dc = createCompatibleDc(0);
    Hbitmap target = createCompatibleBitmap(dc, 4, 4);
    // The new bitmap gives the memory context a 4 by 4 surface to draw on. The object it displaces
    // is kept so that it can be put back before the bitmap is deleted.
    Hgdiobj previous = selectObject(dc, target);
    GpGraphics graphics {};
    // The draw is tried only when the graphics object was made, so true means that both calls
    // succeeded.
    bool drawn = gdipCreateFromHdc(dc, graphics) == GpStatus::Ok
        && gdipDrawCachedBitmap(graphics, cached, 0, 0) == GpStatus::Ok;
    (void)gdipDeleteGraphics(graphics);
    // The order matters: the graphics object using the context goes first, then the bitmap is
    // deselected, because GDI does not delete a bitmap that is still selected into a device
    // context.
    selectObject(dc, previous);
    deleteObject(target);
    deleteDc(dc);
    return drawn;
}

// One object of every kind, made before the reset; each check runs after it and
// says whether the object is still found.
struct Survivor {
    const char* kind;
    // Runs twice, once before the reset and once after, so a check must not use up or change the
    // object it looks for.
    std::function<bool()> stillFound;
};

// Works in three passes: make the objects and record a check for each, run the checks expecting
// success, then reset and run the same checks expecting failure. The handles are asserted as they
// are made, since a zero handle would pass the last pass without proving anything.
TEST_F(ProcessStateResetTest, ResetWindowSystemForgetsOneOfEveryKind)
{
    std::vector<Survivor> made;

    // Windows, classes, the queue, focus and capture.
    Hwnd window = makeWindow(10, 10, 100, 80);
    ASSERT_NE(window, 0u);
    made.push_back({ "window", [=] { return isWindow(window) != 0; } });
    // The class is looked up by name, so the check needs no handle from the test.
    made.push_back({ "window class", [] {
                        WindowClass info;
                        return getClassInfo("TestWindow", info) != 0;
                    } });
    ASSERT_NE(postMessage(window, WM_USER + 1, 0, 0), 0);
    // PM_NOREMOVE leaves the message in the queue; a removing peek in the first pass would make
    // the second one pass whatever the reset did.
    made.push_back({ "posted message", [] {
                        Msg msg;
                        return peekMessage(msg, PM_NOREMOVE) != 0;
                    } });
    setFocus(window);
    ASSERT_EQ(getFocus(), window);
    made.push_back({ "focus", [] { return getFocus() != 0; } });
    setCapture(window);
    ASSERT_EQ(getCapture(), window);
    made.push_back({ "capture", [] { return getCapture() != 0; } });

    // Message payloads and procedure tokens.
    const std::string text = "payload";
    PayloadBinding binding(PayloadKind::Text, &text);
    ASSERT_EQ(textFrom(binding.token()), &text);
    // The binding is still in scope when the second pass runs, so a null answer then comes from
    // the reset and not from the end of the binding.
    made.push_back({ "message payload", [&] { return textFrom(binding.token()) != nullptr; } });
    const int32_t token = procedureToken(loggingProc);
    ASSERT_NE(token, 0);
    made.push_back({ "procedure token", [=] { return procedureFromToken(token) != nullptr; } });

    // GDI: a brush, a bitmap, a memory device context and the window's own.
    Hbrush brush = createSolidBrush(0x123456);
    Hdc windowDc = getDc(window);
    Hdc memoryDc = createCompatibleDc(windowDc);
    Hbitmap bitmap = createCompatibleBitmap(windowDc, 8, 8);
    ASSERT_NE(brush, 0u);
    ASSERT_NE(memoryDc, 0u);
    ASSERT_NE(bitmap, 0u);
    // The first element spells out the pair type, which fixes the type of the list and lets the
    // others be plain braces. Each lambda copies its handle, because the loop variable is gone by
    // the time the check runs.
    for (auto [kind, handle] : { std::pair { "GDI brush", Handle { brush } }, { "GDI bitmap", bitmap },
             { "memory device context", memoryDc }, { "window device context", windowDc } })
        made.push_back({ kind, [handle = handle] { return getObjectType(handle) != 0; } });

    // The 2-D API: one object of each kind.
    uint32_t startupToken = 0;
    ASSERT_EQ(gdiplusStartup(startupToken), GpStatus::Ok);
    GpGraphics graphics {};
    ASSERT_EQ(gdipCreateFromHdc(windowDc, graphics), GpStatus::Ok);
    // A graphics object is probed by asking for its page unit, which draws nothing and leaves its
    // state alone.
    made.push_back({ "graphics", [=] {
                        GpUnit unit;
                        return gdipGetPageUnit(graphics, unit) == GpStatus::Ok;
                    } });
    GpPen pen {};
    ASSERT_EQ(gdipCreatePen1(0xFF000000, 1.0f, GpUnit::Pixel, pen), GpStatus::Ok);
    // Cloning serves as the lookup here and for most kinds below: a copy can only be made from a
    // source that is still found, so the status tells whether the handle is known.
    made.push_back({ "pen", [=] {
                        GpPen copy {};
                        return gdipClonePen(pen, copy) == GpStatus::Ok;
                    } });
    GpSolidFill fill {};
    ASSERT_EQ(gdipCreateSolidFill(0xFF00FF00, fill), GpStatus::Ok);
    made.push_back({ "solid brush", [=] {
                        Argb colour = 0;
                        return gdipGetSolidFillColor(fill, colour) == GpStatus::Ok;
                    } });
    GpPath path {};
    ASSERT_EQ(gdipCreatePath(GpFillMode::Alternate, path), GpStatus::Ok);
    // The line gives the path some content, as it is also the outline of the custom line cap made
    // next.
    ASSERT_EQ(gdipAddPathLine(path, 0, 0, 4, 4), GpStatus::Ok);
    made.push_back({ "path", [=] {
                        GpPath copy {};
                        return gdipClonePath(path, copy) == GpStatus::Ok;
                    } });
    GpCustomLineCap cap {};
    // The empty first handle means that the cap has no fill path; its shape comes from the stroke
    // path alone.
    ASSERT_EQ(gdipCreateCustomLineCap(GpPath {}, path, GpLineCap::Flat, 0.0f, cap), GpStatus::Ok);
    made.push_back({ "custom line cap", [=] {
                        GpCustomLineCap copy {};
                        return gdipCloneCustomLineCap(cap, copy) == GpStatus::Ok;
                    } });
    GpMatrix matrix {};
    ASSERT_EQ(gdipCreateMatrix(matrix), GpStatus::Ok);
    made.push_back({ "matrix", [=] {
                        GpMatrix copy {};
                        return gdipCloneMatrix(matrix, copy) == GpStatus::Ok;
                    } });
    GpRegion region {};
    ASSERT_EQ(gdipCreateRegion(region), GpStatus::Ok);
    made.push_back({ "region", [=] {
                        GpRegion copy {};
                        return gdipCloneRegion(region, copy) == GpStatus::Ok;
                    } });
    GpStringFormat format {};
    ASSERT_EQ(gdipCreateStringFormat(0, 0, format), GpStatus::Ok);
    made.push_back({ "string format", [=] {
                        GpStringFormat copy {};
                        return gdipCloneStringFormat(format, copy) == GpStatus::Ok;
                    } });
    GpFontFamily family {};
    ASSERT_EQ(gdipGetGenericFontFamilySansSerif(family), GpStatus::Ok);
    made.push_back({ "font family", [=] {
                        GpFontFamily copy {};
                        return gdipCloneFontFamily(family, copy) == GpStatus::Ok;
                    } });
    GpFont font {};
    ASSERT_EQ(gdipCreateFont(family, 12.0f, 0, GpUnit::Pixel, font), GpStatus::Ok);
    made.push_back({ "font", [=] {
                        GpFont copy {};
                        return gdipCloneFont(font, copy) == GpStatus::Ok;
                    } });
    GpImage image {};
    // A 2 by 2 image needs four pixels, hence the vector of 4. The image is also the source of the
    // cached bitmap below.
    ASSERT_EQ(gdipLoadImageFromBytes(pngOf(2, 2, std::vector<uint32_t>(4, 0xFFFF0000)), image), GpStatus::Ok);
    made.push_back({ "image", [=] {
                        GpImage copy {};
                        return gdipCloneImage(image, copy) == GpStatus::Ok;
                    } });
    GpImageAttributes attributes {};
    ASSERT_EQ(gdipCreateImageAttributes(attributes), GpStatus::Ok);
    made.push_back({ "image attributes", [=] {
                        GpImageAttributes copy {};
                        return gdipCloneImageAttributes(attributes, copy) == GpStatus::Ok;
                    } });
    GpCachedBitmap cached {};
    ASSERT_EQ(gdipCreateCachedBitmap(image, graphics, cached), GpStatus::Ok);
    // The reset also forgets the graphics object made above, so drawing there would fail even if
    // the cached bitmap had survived. The helper draws on a context made after the reset instead.
    made.push_back({ "cached bitmap", [=] { return drawsOnAFreshContext(cached); } });

    // The shell: a menu, an icon, a cursor, the system arrow and a tray icon.
    Hmenu menu = createPopupMenu();
    ASSERT_NE(menu, 0u);
    made.push_back({ "menu", [=] { return isMenu(menu) != 0; } });
    const std::vector<uint32_t> pixels(16 * 16, 0xFF0000FFu);
    Hicon icon = createIconFromIcoBytes(iconFile(1, { { 16, 16, 1, 32, dib32(16, 16, pixels) } }));
    ASSERT_NE(icon, 0u);
    made.push_back({ "icon", [=] { return iconImages(icon) != nullptr; } });
    // In the icon file format type 1 is an icon and type 2 a cursor. For a cursor the two fields
    // after the size hold the hot spot, here 0, 0, where the icon above has its planes and bit
    // depth.
    Hcursor cursor = createCursorFromCurBytes(iconFile(2, { { 16, 16, 0, 0, dib32(16, 16, pixels) } }));
    ASSERT_NE(cursor, 0u);
    made.push_back({ "cursor", [=] { return cursorImage(cursor) != nullptr; } });
    Hcursor arrow = loadSystemCursor(IDC_ARROW);
    ASSERT_EQ(systemCursorId(arrow), IDC_ARROW);
    made.push_back({ "system cursor", [=] { return systemCursorId(arrow) != 0; } });
    NotifyIconData tray;
    tray.window = window;
    tray.id = 1;
    tray.flags = NIF_ICON | NIF_TIP;
    tray.icon = icon;
    tray.tip = "tip";
    ASSERT_EQ(shellNotifyIcon(NIM_ADD, tray), 1);
    // The tray icon is checked from two sides: here by what the backend still shows, and below by
    // whether the platform still accepts a change to it.
    made.push_back({ "tray icon", [&] { return !backend.trayIcons().empty(); } });
    made.push_back({ "tray icon's record", [&] {
                        NotifyIconData tip = tray;
                        // Naming only the tip keeps the icon handle out of the request, so after
                        // the reset the call cannot fail merely because that icon is gone.
                        tip.flags = NIF_TIP;
                        return shellNotifyIcon(NIM_MODIFY, tip) != 0;
                    } });

    // This pass proves that each check can succeed. It asserts, because a check that fails already
    // would say nothing about the reset.
    for (const Survivor& s : made) {
        SCOPED_TRACE(s.kind);
        ASSERT_TRUE(s.stillFound()) << "not made";
    }
    resetWindowSystem();
    // Expectations instead of assertions let one run report every kind that survived.
    for (const Survivor& s : made) {
        SCOPED_TRACE(s.kind);
        EXPECT_FALSE(s.stillFound()) << "still found after the reset";
    }

    // What comes after starts afresh: the stock objects and the system arrow are made
    // again, with new handles.
    EXPECT_NE(getStockObject(WHITE_BRUSH), 0u);
    const Hcursor newArrow = loadSystemCursor(IDC_ARROW);
    EXPECT_NE(newArrow, 0u);
    // The old handle must not name the new arrow, or code still holding it would seem to work
    // after a reset.
    EXPECT_NE(newArrow, arrow);
    gdiplusShutdown(startupToken);
}

} // namespace
} // namespace plattest
