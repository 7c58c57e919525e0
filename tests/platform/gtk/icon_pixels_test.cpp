// Icon files and cursor pictures as the desktop takes them: every image of an .ico
// in straight RGBA, damaged images skipped, and the ARGB rows of a tray pixmap.
#include "platform/backend/gtk/icon_pixels.h"
#include "tests/platform/icon_file_builder.h"

#include <gtest/gtest.h>

namespace {

using namespace plat::gtk;

std::vector<uint8_t> firstPixel(const RgbaImage& image)
{
    return std::vector<uint8_t>(image.rgba.begin(), image.rgba.begin() + 4);
}

TEST(IconPixels, EveryReadableImageOfAnIconFileInFileOrder)
{
    std::vector<uint8_t> broken = { 1, 2, 3 }; // neither a PNG nor a DIB
    std::vector<uint8_t> file = plattest::iconFile(1,
        { { 32, 32, 1, 32, plattest::dib32(32, 32, std::vector<uint32_t>(1024, 0x80FF8000u)) },
            { 16, 16, 1, 32, broken },
            { 16, 16, 1, 32, plattest::dib32(16, 16, std::vector<uint32_t>(256, 0xFF0000FFu)) } });
    std::vector<RgbaImage> images = decodeIconImages(file);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].width, 32);
    EXPECT_EQ(images[0].height, 32);
    ASSERT_EQ(images[0].rgba.size(), 32u * 32u * 4u);
    // Straight (not premultiplied) colour at half alpha, within rounding.
    std::vector<uint8_t> half = firstPixel(images[0]);
    EXPECT_NEAR(half[0], 0xFF, 1);
    EXPECT_NEAR(half[1], 0x80, 1);
    EXPECT_EQ(half[2], 0);
    EXPECT_EQ(half[3], 0x80);
    EXPECT_EQ(images[1].width, 16);
    EXPECT_EQ(firstPixel(images[1]), (std::vector<uint8_t> { 0, 0, 0xFF, 0xFF }));
}

TEST(IconPixels, BytesThatAreNoIconGiveNoImages)
{
    const std::vector<std::vector<uint8_t>> inputs = {
        {},
        { 0, 0, 1, 0 },
        // A cursor file is not an icon file.
        plattest::iconFile(
            2, { { 16, 16, 0, 0, plattest::dib32(16, 16, std::vector<uint32_t>(256, 0xFF000000u)) } }),
    };
    for (const std::vector<uint8_t>& bytes : inputs)
        EXPECT_TRUE(decodeIconImages(bytes).empty());
}

TEST(IconPixels, CursorPictureIsUnpremultiplied)
{
    plat::CursorImage cursor;
    cursor.width = 2;
    cursor.height = 1;
    cursor.pixels = { 0x80400000u, 0x00000000u }; // premultiplied red at half alpha, transparent
    RgbaImage image = rgbaFromCursor(cursor);
    ASSERT_EQ(image.rgba.size(), 8u);
    EXPECT_EQ(image.rgba, (std::vector<uint8_t> { 0x80, 0, 0, 0x80, 0, 0, 0, 0 }));
    plat::CursorImage wrong = cursor;
    wrong.pixels.pop_back();
    EXPECT_EQ(rgbaFromCursor(wrong).width, 0);
}

TEST(IconPixels, TrayPixmapRowsAreAlphaRedGreenBlue)
{
    RgbaImage image;
    image.width = 1;
    image.height = 1;
    image.rgba = { 10, 20, 30, 40 };
    EXPECT_EQ(argbBigEndian(image), (std::vector<uint8_t> { 40, 10, 20, 30 }));
}

} // namespace
