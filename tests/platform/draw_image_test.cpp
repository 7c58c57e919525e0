// The drawing API's images: loading from bytes (and refusing bytes that are no
// picture), sizes, scaled and partial drawing into rectangles with alpha, disposal.
#include "draw_test_canvas.h"
#include "platform/draw/flat_api.h"
#include "window_test_fixture.h"

#include <cmath>

namespace plattest {
namespace {

using namespace plat;

constexpr uint32_t red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF, white = 0xFFFFFF;

class DrawImageTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        // Red, green / blue, white.
        quadrants
            = pngOf(2, 2, { 0xFF000000 | red, 0xFF000000 | green, 0xFF000000 | blue, 0xFF000000 | white });
    }
    GpImage load(const std::vector<uint8_t>& bytes)
    {
        GpImage image {};
        EXPECT_EQ(gdipLoadImageFromBytes(bytes, image), GpStatus::Ok);
        return image;
    }
    GpGraphics graphicsOn(const DrawCanvas& canvas, GpSmoothingMode mode = GpSmoothingMode::HighQuality)
    {
        GpGraphics graphics {};
        EXPECT_EQ(gdipCreateFromHdc(canvas.dc, graphics), GpStatus::Ok);
        EXPECT_EQ(gdipSetSmoothingMode(graphics, mode), GpStatus::Ok);
        return graphics;
    }
    static int32_t distance(uint32_t a, uint32_t b)
    {
        return std::abs(redOf(a) - redOf(b)) + std::abs(greenOf(a) - greenOf(b))
            + std::abs(blueOf(a) - blueOf(b));
    }
    std::vector<uint8_t> quadrants;
};

TEST_F(DrawImageTest, LoadsTheSizeAndDisposesOnce)
{
    GpImage image = load(pngOf(3, 5, std::vector<uint32_t>(15, 0xFF123456)));
    uint32_t width = 0, height = 0;
    EXPECT_EQ(gdipGetImageWidth(image, width), GpStatus::Ok);
    EXPECT_EQ(gdipGetImageHeight(image, height), GpStatus::Ok);
    EXPECT_EQ(width, 3u);
    EXPECT_EQ(height, 5u);
    EXPECT_EQ(gdipDisposeImage(image), GpStatus::Ok);
    EXPECT_EQ(gdipDisposeImage(image), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipGetImageWidth(image, width), GpStatus::InvalidParameter);
    EXPECT_EQ(width, 0u);
}

TEST_F(DrawImageTest, TwoByTwoScaledIntoFourByFourGivesQuadrants)
{
    for (GpSmoothingMode mode : { GpSmoothingMode::None, GpSmoothingMode::HighQuality }) {
        SCOPED_TRACE(static_cast<int>(mode));
        DrawCanvas canvas(6, 6);
        GpGraphics graphics = graphicsOn(canvas, mode);
        GpImage image = load(quadrants);
        ASSERT_EQ(
            gdipDrawImageRectRect(graphics, image, 1, 1, 4, 4, 0, 0, 2, 2, GpUnit::Pixel), GpStatus::Ok);
        const uint32_t source[2][2] = { { red, green }, { blue, white } };
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 4; ++x) {
                uint32_t own = source[y / 2][x / 2];
                uint32_t p = canvas.pixel(1 + x, 1 + y);
                // Each pixel is nearest its own quadrant's colour; the outer corners,
                // with nothing to blend but their own pixel, are exact.
                for (uint32_t other : { red, green, blue, white }) {
                    if (other != own) {
                        EXPECT_LT(distance(p, own), distance(p, other)) << x << "," << y;
                    }
                }
                if ((x == 0 || x == 3) && (y == 0 || y == 3)) {
                    EXPECT_EQ(p, own) << x << "," << y;
                }
            }
        // Nothing outside the destination rectangle.
        for (int32_t i = 0; i < 6; ++i) {
            EXPECT_EQ(canvas.pixel(i, 0), 0u);
            EXPECT_EQ(canvas.pixel(i, 5), 0u);
            EXPECT_EQ(canvas.pixel(0, i), 0u);
            EXPECT_EQ(canvas.pixel(5, i), 0u);
        }
        EXPECT_EQ(gdipDisposeImage(image), GpStatus::Ok);
        EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::Ok);
    }
}

TEST_F(DrawImageTest, OneToOneIsExactAndAPartOfTheSourceDoesNotBleedItsNeighbours)
{
    DrawCanvas canvas(4, 4);
    GpGraphics graphics = graphicsOn(canvas);
    GpImage image = load(quadrants);
    ASSERT_EQ(gdipDrawImageRect(graphics, image, 2, 2, 2, 2), GpStatus::Ok);
    EXPECT_EQ(canvas.pixel(2, 2), red);
    EXPECT_EQ(canvas.pixel(3, 2), green);
    EXPECT_EQ(canvas.pixel(2, 3), blue);
    EXPECT_EQ(canvas.pixel(3, 3), white);
    EXPECT_EQ(canvas.pixel(1, 2), 0u);

    // The green pixel alone, stretched over 2 x 2.
    ASSERT_EQ(gdipDrawImageRectRect(graphics, image, 0, 0, 2, 2, 1, 0, 1, 1, GpUnit::Pixel), GpStatus::Ok);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 2; ++x)
            EXPECT_EQ(canvas.pixel(x, y), green) << x << "," << y;
    EXPECT_EQ(canvas.pixel(2, 0), 0u);

    // A source reaching past the image is clipped to it, and so is the destination.
    canvas.fill(0);
    ASSERT_EQ(gdipDrawImageRectRect(graphics, image, 0, 0, 4, 4, 0, 0, 4, 4, GpUnit::Pixel), GpStatus::Ok);
    EXPECT_EQ(canvas.pixel(0, 0), red);
    EXPECT_EQ(canvas.pixel(1, 1), white);
    EXPECT_EQ(canvas.pixel(2, 2), 0u);
    EXPECT_EQ(gdipDisposeImage(image), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::Ok);
}

TEST_F(DrawImageTest, ImageAlphaCompositesOverTheSurface)
{
    DrawCanvas canvas(2, 1, blue);
    GpGraphics graphics = graphicsOn(canvas);
    GpImage image = load(pngOf(2, 1, { 0x80FF0000, 0x00FFFFFF }));
    ASSERT_EQ(gdipDrawImageRect(graphics, image, 0, 0, 2, 1), GpStatus::Ok);
    uint32_t half = canvas.pixel(0, 0);
    EXPECT_NEAR(redOf(half), 128, 1);
    EXPECT_NEAR(blueOf(half), 127, 1);
    EXPECT_EQ(canvas.pixel(1, 0), blue);
    EXPECT_EQ(gdipDisposeImage(image), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::Ok);
}

TEST_F(DrawImageTest, BytesThatAreNoPictureGiveAStatusAndNoImage)
{
    std::vector<uint8_t> cut(quadrants.begin(), quadrants.begin() + static_cast<long>(quadrants.size() / 2));
    std::vector<uint8_t> garbled = quadrants;
    garbled[20] ^= 0xFF; // inside the header chunk: its checksum fails
    // Bytes that are no picture are an unknown format; a broken picture may also be
    // refused as too large when its declared size outgrows what its data can hold.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool broken;
    };
    const Case cases[] = {
        { "empty", {}, false },
        { "text", { 'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd' }, false },
        { "PNG cut in half", cut, true },
        { "PNG with a broken header", garbled, true },
        { "JPEG signature alone", { 0xFF, 0xD8, 0xFF }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GpImage image { 99 };
        GpStatus status = gdipLoadImageFromBytes(c.bytes, image);
        if (c.broken)
            EXPECT_TRUE(status == GpStatus::UnknownImageFormat || status == GpStatus::OutOfMemory)
                << static_cast<int>(status);
        else
            EXPECT_EQ(status, GpStatus::UnknownImageFormat);
        EXPECT_EQ(image, GpImage {});
    }
}

TEST_F(DrawImageTest, BadDrawArgumentsAreRefused)
{
    DrawCanvas canvas(2, 2);
    GpGraphics graphics = graphicsOn(canvas);
    GpImage image = load(quadrants);
    GpImage disposed = load(quadrants);
    ASSERT_EQ(gdipDisposeImage(disposed), GpStatus::Ok);
    struct Case {
        const char* name;
        GpStatus status;
        GpStatus expected;
    };
    const Case cases[] = {
        { "disposed image", gdipDrawImageRect(graphics, disposed, 0, 0, 2, 2), GpStatus::InvalidParameter },
        { "no graphics", gdipDrawImageRect(GpGraphics {}, image, 0, 0, 2, 2), GpStatus::InvalidParameter },
        { "empty source", gdipDrawImageRectRect(graphics, image, 0, 0, 2, 2, 0, 0, 0, 2, GpUnit::Pixel),
            GpStatus::InvalidParameter },
        { "negative source", gdipDrawImageRectRect(graphics, image, 0, 0, 2, 2, 0, 0, 2, -2, GpUnit::Pixel),
            GpStatus::InvalidParameter },
        { "NaN destination", gdipDrawImageRect(graphics, image, std::nanf(""), 0, 2, 2),
            GpStatus::InvalidParameter },
        { "source in points", gdipDrawImageRectRect(graphics, image, 0, 0, 2, 2, 0, 0, 2, 2, GpUnit::Point),
            GpStatus::NotImplemented },
        { "empty destination draws nothing", gdipDrawImageRect(graphics, image, 0, 0, 0, 2), GpStatus::Ok },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.status, c.expected);
    }
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 2; ++x)
            EXPECT_EQ(canvas.pixel(x, y), 0u);
    EXPECT_EQ(gdipDisposeImage(image), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::Ok);
}

TEST_F(DrawImageTest, NegativeDestinationWidthMirrors)
{
    DrawCanvas canvas(2, 1);
    GpGraphics graphics = graphicsOn(canvas);
    GpImage image = load(pngOf(2, 1, { 0xFF000000 | red, 0xFF000000 | green }));
    ASSERT_EQ(gdipDrawImageRect(graphics, image, 2, 0, -2, 1), GpStatus::Ok);
    EXPECT_EQ(canvas.pixel(0, 0), green);
    EXPECT_EQ(canvas.pixel(1, 0), red);
    EXPECT_EQ(gdipDisposeImage(image), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::Ok);
}

} // namespace
} // namespace plattest
