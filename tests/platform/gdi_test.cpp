// Device contexts, bitmaps and the pixel operations, checked pixel by pixel on known
// colours; object lifetimes of selectObject and deleteObject.
#include "platform/gdi/bitmap.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/surface.h"
#include "window_test_fixture.h"

namespace plattest {
namespace {

using namespace plat;

// A memory context with a new bitmap of the size selected, filled with `colour`.
struct MemoryCanvas {
    Hdc dc = 0;
    Hbitmap bitmap = 0;
    Hgdiobj previous = 0;
    MemoryCanvas(int32_t w, int32_t h, Colorref colour)
    {
        Hdc screen = getDc(0);
        dc = createCompatibleDc(screen);
        bitmap = createCompatibleBitmap(screen, w, h);
        releaseDc(0, screen);
        previous = selectObject(dc, bitmap);
        fill(rectFromSize(0, 0, w, h), colour);
    }
    ~MemoryCanvas()
    {
        selectObject(dc, previous);
        deleteObject(bitmap);
        deleteDc(dc);
    }
    void fill(const Rect& rect, Colorref colour)
    {
        Hbrush brush = createSolidBrush(colour);
        fillRect(dc, rect, brush);
        deleteObject(brush);
    }
};

class GdiTest : public WindowSystemTest { };

TEST_F(GdiTest, ANewCompatibleBitmapIsBlackAndAMemoryContextStartsWithTheDefaultBitmap)
{
    Hdc screen = getDc(0);
    Hdc memory = createCompatibleDc(screen);
    Hgdiobj defaultBitmap = getCurrentObject(memory, OBJ_BITMAP);
    int32_t w = 0;
    int32_t h = 0;
    ASSERT_EQ(getBitmapSize(defaultBitmap, w, h), 1);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);

    Hbitmap bitmap = createCompatibleBitmap(screen, 7, 3);
    EXPECT_EQ(selectObject(memory, bitmap), defaultBitmap);
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 7; ++x)
            EXPECT_EQ(getPixel(memory, x, y), 0u);
    }
    EXPECT_EQ(getPixel(memory, 7, 0), CLR_INVALID);
    EXPECT_EQ(getPixel(memory, 0, -1), CLR_INVALID);
    EXPECT_EQ(getPixel(screen, 0, 0), CLR_INVALID);

    // Zero sizes give the shared default bitmap; negative sizes nothing.
    EXPECT_EQ(createCompatibleBitmap(screen, 0, 18), defaultBitmap);
    EXPECT_EQ(createCompatibleBitmap(screen, -1, 5), 0u);
    EXPECT_EQ(createCompatibleBitmap(0xFFFFFF, 5, 5), 0u);
    EXPECT_EQ(createCompatibleBitmap(screen, 100000, 100000), 0u);
    EXPECT_EQ(selectObject(memory, defaultBitmap), bitmap);
    EXPECT_EQ(deleteObject(bitmap), 1);
    EXPECT_EQ(deleteDc(memory), 1);
    EXPECT_EQ(releaseDc(0, screen), 1);
}

TEST_F(GdiTest, FillsAndPixelsAreExactColourrefs)
{
    MemoryCanvas canvas(4, 4, rgb(1, 2, 3));
    EXPECT_EQ(getPixel(canvas.dc, 3, 3), rgb(1, 2, 3));
    canvas.fill(Rect { 1, 1, 3, 9 }, 0x00FF8040);
    EXPECT_EQ(getPixel(canvas.dc, 0, 0), rgb(1, 2, 3));
    EXPECT_EQ(getPixel(canvas.dc, 1, 1), 0x00FF8040u);
    EXPECT_EQ(getPixel(canvas.dc, 2, 3), 0x00FF8040u);
    EXPECT_EQ(getPixel(canvas.dc, 3, 3), rgb(1, 2, 3));
    EXPECT_EQ(setPixel(canvas.dc, 0, 3, 0x12345678), 0x00345678u);
    EXPECT_EQ(getPixel(canvas.dc, 0, 3), 0x00345678u);
    EXPECT_EQ(setPixel(canvas.dc, 4, 0, 0), CLR_INVALID);
    EXPECT_EQ(fillRect(canvas.dc, Rect { 0, 0, 1, 1 }, getStockObject(NULL_BRUSH)), 1);
    EXPECT_EQ(getPixel(canvas.dc, 0, 0), rgb(1, 2, 3));
}

TEST_F(GdiTest, BitBltCopiesClippedRectangles)
{
    struct Case {
        const char* name;
        Rect target;
        Point source;
        Point probe; // a target pixel
        Colorref expected;
    };
    // Source 4x4: left half red, right half blue. Target 6x6 green.
    const Colorref red = rgb(255, 0, 0), blue = rgb(0, 0, 255), green = rgb(0, 255, 0);
    const Case cases[] = {
        { "plain copy, red part", { 1, 1, 5, 5 }, { 0, 0 }, { 1, 1 }, red },
        { "plain copy, blue part", { 1, 1, 5, 5 }, { 0, 0 }, { 4, 4 }, blue },
        { "outside the copy", { 1, 1, 5, 5 }, { 0, 0 }, { 5, 5 }, green },
        { "from an offset", { 0, 0, 2, 2 }, { 2, 2 }, { 0, 0 }, blue },
        { "source partly outside", { 0, 0, 4, 4 }, { 2, 0 }, { 3, 0 }, green },
        { "source partly outside, inside part", { 0, 0, 4, 4 }, { 2, 0 }, { 1, 0 }, blue },
        { "negative target", { -3, -3, 1, 1 }, { 0, 0 }, { 0, 0 }, blue },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryCanvas source(4, 4, red);
        source.fill(Rect { 2, 0, 4, 4 }, blue);
        MemoryCanvas target(6, 6, green);
        EXPECT_EQ(bitBlt(target.dc, c.target.left, c.target.top, c.target.width(), c.target.height(),
                      source.dc, c.source.x, c.source.y, SRCCOPY),
            1);
        EXPECT_EQ(getPixel(target.dc, c.probe.x, c.probe.y), c.expected);
    }
}

TEST_F(GdiTest, BitBltRefusesWhatItCannotDo)
{
    MemoryCanvas source(4, 4, rgb(9, 9, 9));
    MemoryCanvas target(4, 4, 0);
    EXPECT_EQ(bitBlt(target.dc, 0, 0, 4, 4, source.dc, 0, 0, 0x00EE0086), 0); // SRCPAINT
    EXPECT_EQ(bitBlt(target.dc, 0, 0, -1, 4, source.dc, 0, 0, SRCCOPY), 0);
    EXPECT_EQ(bitBlt(target.dc, 0, 0, 4, 4, 0xFFFFFF, 0, 0, SRCCOPY), 0);
    Hdc screen = getDc(0);
    EXPECT_EQ(bitBlt(screen, 0, 0, 4, 4, source.dc, 0, 0, SRCCOPY), 0);
    releaseDc(0, screen);
    EXPECT_EQ(bitBlt(target.dc, 0, 0, 0, 4, source.dc, 0, 0, SRCCOPY), 1);
    EXPECT_EQ(getPixel(target.dc, 0, 0), 0u);
}

TEST_F(GdiTest, OverlappingCopiesOnOneSurfaceReadTheOriginalPixels)
{
    MemoryCanvas canvas(5, 1, 0);
    for (int32_t x = 0; x < 5; ++x)
        setPixel(canvas.dc, x, 0, rgb(static_cast<uint8_t>(x * 10), 0, 0));
    ASSERT_EQ(bitBlt(canvas.dc, 1, 0, 4, 1, canvas.dc, 0, 0, SRCCOPY), 1);
    const Colorref expected[] = { rgb(0, 0, 0), rgb(0, 0, 0), rgb(10, 0, 0), rgb(20, 0, 0), rgb(30, 0, 0) };
    for (int32_t x = 0; x < 5; ++x)
        EXPECT_EQ(getPixel(canvas.dc, x, 0), expected[x]) << x;
}

TEST_F(GdiTest, StretchBltScalesByNearestSampling)
{
    // Source row: four distinct pixels.
    MemoryCanvas source(4, 2, 0);
    const Colorref colours[] = { rgb(10, 0, 0), rgb(20, 0, 0), rgb(30, 0, 0), rgb(40, 0, 0) };
    for (int32_t x = 0; x < 4; ++x) {
        setPixel(source.dc, x, 0, colours[x]);
        setPixel(source.dc, x, 1, colours[x] | 0x00FF00u);
    }
    struct Case {
        const char* name;
        int32_t targetWidth;
        int32_t targetHeight;
        std::vector<int32_t> sourceColumns; // the source column each target column shows
        std::vector<int32_t> sourceRows;
    };
    const Case cases[] = {
        { "double", 8, 4, { 0, 0, 1, 1, 2, 2, 3, 3 }, { 0, 0, 1, 1 } },
        { "half", 2, 1, { 1, 3 }, { 1 } },
        { "same size", 4, 2, { 0, 1, 2, 3 }, { 0, 1 } },
        { "three of four", 3, 2, { 0, 2, 3 }, { 0, 1 } },
        { "one and a half", 6, 3, { 0, 1, 1, 2, 3, 3 }, { 0, 1, 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryCanvas target(c.targetWidth, c.targetHeight, rgb(1, 1, 1));
        ASSERT_EQ(
            stretchBlt(target.dc, 0, 0, c.targetWidth, c.targetHeight, source.dc, 0, 0, 4, 2, SRCCOPY), 1);
        for (int32_t y = 0; y < c.targetHeight; ++y) {
            for (int32_t x = 0; x < c.targetWidth; ++x) {
                Colorref expected = colours[c.sourceColumns[x]] | (c.sourceRows[y] == 1 ? 0x00FF00u : 0);
                EXPECT_EQ(getPixel(target.dc, x, y), expected) << x << "," << y;
            }
        }
    }
    MemoryCanvas target(4, 4, 0);
    EXPECT_EQ(stretchBlt(target.dc, 0, 0, -4, 4, source.dc, 0, 0, 4, 2, SRCCOPY), 0);
}

TEST_F(GdiTest, AlphaBlendMixesEachChannelWithTheDocumentedRounding)
{
    struct Case {
        Colorref source;
        Colorref target;
        uint8_t alpha;
        Colorref expected;
    };
    const Case cases[] = {
        { rgb(255, 255, 255), rgb(0, 0, 0), 255, rgb(255, 255, 255) },
        { rgb(255, 255, 255), rgb(0, 0, 0), 0, rgb(0, 0, 0) },
        { rgb(255, 255, 255), rgb(0, 0, 0), 128, rgb(128, 128, 128) }, // 32640 + 127 = 32767 / 255
        { rgb(255, 255, 255), rgb(0, 0, 0), 127, rgb(127, 127, 127) },
        { rgb(200, 100, 0), rgb(0, 100, 200), 128, rgb(100, 100, 100) }, // 25600+127 / 255 = 100.89
        { rgb(10, 20, 30), rgb(250, 240, 230), 250, rgb(15, 24, 34) },
        { rgb(0, 0, 0), rgb(255, 255, 255), 1, rgb(254, 254, 254) },
        { rgb(130, 186, 227), rgb(236, 236, 236), 200, rgb(153, 197, 229) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
            << std::hex << c.source << " over " << c.target << " at " << std::dec << int(c.alpha));
        MemoryCanvas source(3, 2, c.source);
        MemoryCanvas target(3, 2, c.target);
        BlendFunction blend = blendFunctionFromCell(static_cast<uint32_t>(c.alpha) * 0x10000u);
        ASSERT_EQ(alphaBlend(target.dc, 0, 0, 3, 2, source.dc, 0, 0, 3, 2, blend), 1);
        for (int32_t y = 0; y < 2; ++y) {
            for (int32_t x = 0; x < 3; ++x)
                EXPECT_EQ(getPixel(target.dc, x, y), c.expected);
        }
    }
}

TEST_F(GdiTest, AlphaBlendRefusesBadRectanglesAndFormats)
{
    MemoryCanvas source(4, 4, rgb(255, 0, 0));
    MemoryCanvas target(8, 8, 0);
    const BlendFunction half = blendFunctionFromCell(128u * 0x10000u);
    BlendFunction perPixel = half;
    perPixel.alphaFormat = AC_SRC_ALPHA;
    BlendFunction otherOperation = half;
    otherOperation.blendOp = 1;
    EXPECT_EQ(alphaBlend(target.dc, 0, 0, 4, 4, source.dc, 1, 0, 4, 4, half), 0); // source too wide
    EXPECT_EQ(alphaBlend(target.dc, 0, 0, 4, 4, source.dc, -1, 0, 2, 2, half), 0);
    EXPECT_EQ(alphaBlend(target.dc, 0, 0, -4, 4, source.dc, 0, 0, 4, 4, half), 0);
    EXPECT_EQ(alphaBlend(target.dc, 0, 0, 4, 4, source.dc, 0, 0, 4, 4, perPixel), 0);
    EXPECT_EQ(alphaBlend(target.dc, 0, 0, 4, 4, source.dc, 0, 0, 4, 4, otherOperation), 0);
    EXPECT_EQ(alphaBlend(target.dc, 2, 2, 4, 4, target.dc, 0, 0, 4, 4, half), 0); // overlap
    EXPECT_EQ(getPixel(target.dc, 3, 3), 0u);
    // Disjoint rectangles of one surface blend; the target may run off the edge.
    EXPECT_EQ(alphaBlend(target.dc, 6, 6, 4, 4, source.dc, 0, 0, 4, 4, half), 1);
    EXPECT_EQ(getPixel(target.dc, 7, 7), rgb(128, 0, 0));
    EXPECT_EQ(alphaBlend(target.dc, 0, 0, 2, 2, target.dc, 6, 6, 2, 2, half), 1);
    EXPECT_EQ(getPixel(target.dc, 0, 0), rgb(64, 0, 0));
}

TEST_F(GdiTest, AWindowContextDrawsIntoTheWindowSurfaceAndPresentsIt)
{
    Hwnd window = makeWindow(10, 10, 20, 10);
    pumpMessages();
    int32_t presentsBefore = backend.nativeWindow(window)->presents;
    Hdc dc = getDc(window);
    Hbrush brush = createSolidBrush(rgb(0, 128, 255));
    ASSERT_EQ(fillRect(dc, Rect { 2, 3, 5, 6 }, brush), 1);
    EXPECT_EQ(backend.windowPixel(window, 2, 3), rgb(0, 128, 255));
    EXPECT_EQ(backend.windowPixel(window, 5, 3), 0u);
    EXPECT_EQ(backend.nativeWindow(window)->presents, presentsBefore + 1);
    EXPECT_EQ(backend.nativeWindow(window)->presented, (Rect { 2, 3, 5, 6 }));

    // A size change keeps what the surface shows; new pixels are black.
    moveWindow(window, 10, 10, 4, 30, 0);
    EXPECT_EQ(getPixel(dc, 3, 4), rgb(0, 128, 255));
    EXPECT_EQ(getPixel(dc, 3, 20), 0u);
    EXPECT_EQ(getPixel(dc, 5, 4), CLR_INVALID);

    EXPECT_EQ(releaseDc(makeWindow(0, 0, 1, 1), dc), 0); // not this window's context
    destroyWindow(window);
    EXPECT_EQ(fillRect(dc, Rect { 0, 0, 1, 1 }, brush), 0);
    EXPECT_EQ(getPixel(dc, 0, 0), CLR_INVALID);
    EXPECT_EQ(releaseDc(window, dc), 1);
    EXPECT_EQ(getDc(window), 0u);
    deleteObject(brush);
}

TEST_F(GdiTest, AWindowBackBufferRoundTrip)
{
    // The paint pipeline's shape: back buffer, control surface copied from it,
    // composited onto the window at constant alpha.
    Hwnd window = makeWindow(0, 0, 40, 30);
    Hdc windowDc = getDc(window);
    Hdc memoryDc = createCompatibleDc(windowDc);
    Hbitmap bitmap = createCompatibleBitmap(windowDc, 40, 30);
    Hgdiobj previous = selectObject(memoryDc, bitmap);
    Hbrush background = createSolidBrush(rgb(200, 200, 200));
    fillRect(memoryDc, Rect { 0, 0, 40, 30 }, background);
    bitBlt(windowDc, 0, 0, 40, 30, memoryDc, 0, 0, SRCCOPY);

    Hdc controlDc = createCompatibleDc(windowDc);
    Hbitmap controlBitmap = createCompatibleBitmap(windowDc, 10, 10);
    Hgdiobj controlPrevious = selectObject(controlDc, controlBitmap);
    stretchBlt(controlDc, 0, 0, 10, 10, memoryDc, 5, 5, 10, 10, SRCCOPY);
    Hbrush mark = createSolidBrush(rgb(0, 0, 100));
    fillRect(controlDc, Rect { 0, 0, 5, 10 }, mark);
    alphaBlend(windowDc, 5, 5, 10, 10, controlDc, 0, 0, 10, 10, blendFunctionFromCell(128u * 0x10000u));

    EXPECT_EQ(getPixel(windowDc, 4, 5), rgb(200, 200, 200));
    EXPECT_EQ(getPixel(windowDc, 5, 5), rgb(100, 100, 150)); // (0*128 + 200*127 + 127)/255, (100*128 + ...)
    EXPECT_EQ(getPixel(windowDc, 10, 5), rgb(200, 200, 200)); // background blended over itself
    EXPECT_EQ(getPixel(windowDc, 15, 5), rgb(200, 200, 200));

    selectObject(controlDc, controlPrevious);
    EXPECT_EQ(deleteObject(controlBitmap), 1);
    EXPECT_EQ(releaseDc(window, controlDc), 1); // a memory context released, not leaked
    selectObject(memoryDc, previous);
    deleteObject(bitmap);
    deleteDc(memoryDc);
    releaseDc(window, windowDc);
    deleteObject(background);
    deleteObject(mark);
}

TEST_F(GdiTest, SelectedObjectsOutliveTheirDeletionUntilDeselected)
{
    Hdc screen = getDc(0);
    Hdc memory = createCompatibleDc(screen);
    Hbitmap bitmap = createCompatibleBitmap(screen, 2, 2);
    Hgdiobj previous = selectObject(memory, bitmap);

    // Deleted while selected: the handle is dead at once, the pixels stay drawable.
    EXPECT_EQ(deleteObject(bitmap), 1);
    EXPECT_EQ(deleteObject(bitmap), 0);
    EXPECT_EQ(getObjectType(bitmap), 0u);
    EXPECT_EQ(setPixel(memory, 1, 1, rgb(5, 6, 7)), rgb(5, 6, 7));
    EXPECT_EQ(getPixel(memory, 1, 1), rgb(5, 6, 7));
    Hdc other = createCompatibleDc(screen);
    EXPECT_EQ(selectObject(other, bitmap), 0u); // a dead handle selects nothing

    // Deselecting frees it; the displaced object handed back is the dead handle.
    EXPECT_EQ(selectObject(memory, previous), bitmap);
    EXPECT_EQ(getPixel(memory, 0, 0), 0u); // the 1x1 default bitmap
    EXPECT_EQ(getPixel(memory, 1, 1), CLR_INVALID);

    // A live bitmap can be in one context only.
    Hbitmap shared = createCompatibleBitmap(screen, 2, 2);
    EXPECT_NE(selectObject(memory, shared), 0u);
    EXPECT_EQ(selectObject(other, shared), 0u);

    // Deleting the context lets go of what it held.
    EXPECT_EQ(deleteObject(shared), 1);
    EXPECT_EQ(deleteDc(memory), 1);
    EXPECT_EQ(deleteDc(memory), 0);
    EXPECT_EQ(selectObject(memory, previous), 0u);

    // Brushes and fonts may sit in several contexts at once.
    Hbrush brush = createSolidBrush(rgb(1, 2, 3));
    Hgdiobj stockBrush = selectObject(other, brush);
    EXPECT_EQ(stockBrush, getStockObject(WHITE_BRUSH));
    EXPECT_EQ(selectObject(screen, brush), stockBrush);
    EXPECT_EQ(deleteObject(brush), 1);
    Colorref colour = 0;
    EXPECT_EQ(getBrushColour(brush, colour), 0);
    EXPECT_EQ(getCurrentObject(other, OBJ_BRUSH), brush);
    deleteDc(other);
    releaseDc(0, screen);

    // Stock objects survive deletion.
    EXPECT_EQ(deleteObject(getStockObject(WHITE_BRUSH)), 1);
    EXPECT_EQ(getBrushColour(getStockObject(WHITE_BRUSH), colour), 1);
    EXPECT_EQ(colour, 0x00FFFFFFu);
}

TEST_F(GdiTest, ContextColoursReturnThePreviousValue)
{
    Hdc dc = createCompatibleDc(0);
    EXPECT_EQ(setBkColor(dc, rgb(1, 2, 3)), 0x00FFFFFFu);
    EXPECT_EQ(setBkColor(dc, rgb(4, 5, 6)), rgb(1, 2, 3));
    EXPECT_EQ(setTextColor(dc, rgb(7, 8, 9)), 0u);
    EXPECT_EQ(getTextColor(dc), rgb(7, 8, 9));
    EXPECT_EQ(getDeviceCaps(dc, HORZRES), 1920);
    EXPECT_EQ(getDeviceCaps(dc, LOGPIXELSY), 96);
    deleteDc(dc);
    EXPECT_EQ(setBkColor(dc, 0), CLR_INVALID);
    EXPECT_EQ(getTextColor(dc), CLR_INVALID);
}

TEST_F(GdiTest, FontsKeepTheirCreationArguments)
{
    Hfont font = createFont(20, 0, 0, 0, FW_BOLD, 1, 0, 1, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
    FontDescription description;
    ASSERT_EQ(getFontDescription(font, description), 1);
    EXPECT_EQ(description.height, 20);
    EXPECT_EQ(description.weight, FW_BOLD);
    EXPECT_EQ(description.italic, 1u);
    EXPECT_EQ(description.underline, 0u);
    EXPECT_EQ(description.strikeOut, 1u);
    EXPECT_EQ(description.charSet, 134u);
    EXPECT_EQ(description.faceName, "宋体");
    EXPECT_EQ(getObjectType(font), OBJ_FONT);
    EXPECT_EQ(deleteObject(font), 1);
    EXPECT_EQ(getFontDescription(font, description), 0);
}

TEST_F(GdiTest, HandlesOfEveryKindAreDistinctAndNeverReused)
{
    std::vector<Handle> handles;
    for (int i = 0; i < 3; ++i) {
        Hdc dc = createCompatibleDc(0);
        Hbrush brush = createSolidBrush(0);
        Hfont font = createFont(12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "x");
        Hbitmap bitmap = createCompatibleBitmap(dc, 1, 1);
        Hwnd window = makeWindow(0, 0, 1, 1);
        handles.insert(handles.end(), { dc, brush, font, bitmap, window });
        deleteDc(dc);
        deleteObject(brush);
        deleteObject(font);
        deleteObject(bitmap);
        destroyWindow(window);
    }
    std::vector<Handle> sorted = handles;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    for (Handle handle : handles)
        EXPECT_NE(handle, 0u);
}

} // namespace
} // namespace plattest
