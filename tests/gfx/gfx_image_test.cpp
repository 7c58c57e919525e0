// GfxImage in the painters' order (load, measure, draw, dispose, destroy): the image
// drawn scaled and in part, the statuses of bytes that are no image, the MemStream's
// block alive exactly while it must be and freed exactly once, files by GBK path.
#include "gfx/gfx_graphics.h"
#include "gfx/gfx_image.h"
#include "gfx/gfx_status.h"
#include "gfx_test_canvas.h"
#include "platform/system/file_paths.h"
#include "platform/system/program_files.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace gfxtest {
namespace {

using plat::globalLiveBlocks;

constexpr uint32_t red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF, white = 0xFFFFFF, grey = 0x808080;
constexpr int32_t statusInvalidParameter = 2, statusFileNotFound = 10, statusUnknownImageFormat = 13;

class GfxImageTest : public GfxTest {
protected:
    void SetUp() override
    {
        GfxTest::SetUp();
        quadrants = pngOf(2, 2, { red, green, blue, white });
    }
    std::vector<uint8_t> quadrants;
};

TEST_F(GfxImageTest, LoadedImageIsMeasuredAndScaledIntoARectangle)
{
    size_t before = globalLiveBlocks();
    Canvas canvas(6, 6, grey);
    GfxGraphics graphics;
    ASSERT_EQ(graphics.createFromHdc(canvas.dc()), 1);
    ASSERT_EQ(graphics.setSmoothingMode(2), 1);
    GfxImage image;
    ASSERT_EQ(image.loadImageBytes(quadrants), 1);
    EXPECT_EQ(image.getHandle(), static_cast<uint32_t>(image.image()));
    EXPECT_NE(image.getHandle(), 0u);
    EXPECT_EQ(image.memStream().readAll(), quadrants) << "the stream holds the encoded bytes while loaded";
    EXPECT_EQ(globalLiveBlocks(), before + 1);
    EXPECT_EQ(image.imageWidth(), 2);
    EXPECT_EQ(image.imageHeight(), 2);

    EXPECT_EQ(graphics.drawImageRect(image, 1, 1, 4, 4), 1);
    EXPECT_EQ(lastGdiplusStatus, 0);
    // The outer corners, with only their own pixel to blend, are exact; the frame
    // around the rectangle is untouched.
    EXPECT_EQ(canvas.pixel(1, 1), red);
    EXPECT_EQ(canvas.pixel(4, 1), green);
    EXPECT_EQ(canvas.pixel(1, 4), blue);
    EXPECT_EQ(canvas.pixel(4, 4), white);
    for (int32_t i = 0; i < 6; ++i)
        for (auto [x, y] : { std::pair { i, 0 }, { i, 5 }, { 0, i }, { 5, i } })
            EXPECT_EQ(canvas.pixel(x, y), grey) << x << "," << y;

    // One source pixel (the green one) stretched over a 3 x 3 rectangle.
    Canvas part(3, 3, grey);
    GfxGraphics partGraphics;
    ASSERT_EQ(partGraphics.createFromHdc(part.dc()), 1);
    EXPECT_EQ(partGraphics.drawImageRectRect(image, 0, 0, 3, 3, 1, 0, 1, 1), 1);
    EXPECT_EQ(part.countOther(green), 0);
    partGraphics.destroy();

    EXPECT_EQ(image.disposeImage(), 1);
    EXPECT_EQ(image.getHandle(), 0u);
    EXPECT_EQ(image.memStream().memoryHandle(), 0u);
    EXPECT_EQ(globalLiveBlocks(), before);
    image.destroy();
    EXPECT_EQ(globalLiveBlocks(), before);
    graphics.destroy();
}

TEST_F(GfxImageTest, BytesThatAreNoImageFailAndKeepTheStreamUntilDestroy)
{
    std::vector<uint8_t> cut(quadrants.begin(), quadrants.begin() + 30);
    std::string text = "not a picture at all";
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        { "empty", {} },
        { "text", std::vector<uint8_t>(text.begin(), text.end()) },
        { "PNG cut short", cut },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t before = globalLiveBlocks();
        GfxImage image;
        EXPECT_EQ(image.loadImageBytes(c.bytes), 0);
        EXPECT_EQ(lastGdiplusStatus, statusUnknownImageFormat);
        EXPECT_EQ(image.getHandle(), 0u);
        EXPECT_NE(image.memStream().memoryHandle(), 0u);
        EXPECT_EQ(image.memStream().blockSize(), c.bytes.size());
        EXPECT_EQ(globalLiveBlocks(), before + 1);
        // Nothing to dispose: the stream stays open.
        EXPECT_EQ(image.disposeImage(), 0);
        EXPECT_EQ(globalLiveBlocks(), before + 1);
        image.destroy();
        EXPECT_EQ(image.memStream().memoryHandle(), 0u);
        EXPECT_EQ(globalLiveBlocks(), before);
    }
}

TEST_F(GfxImageTest, AnEmptyImageFailsInTheDrawingCalls)
{
    Canvas canvas(4, 4, grey);
    GfxGraphics graphics;
    ASSERT_EQ(graphics.createFromHdc(canvas.dc()), 1);
    GfxImage image;
    lastGdiplusStatus = 0;
    EXPECT_EQ(image.imageWidth(), 0);
    EXPECT_EQ(lastGdiplusStatus, statusInvalidParameter);
    EXPECT_EQ(image.imageHeight(), 0);
    EXPECT_EQ(graphics.drawImageRect(image, 0, 0, 4, 4), 0);
    EXPECT_EQ(lastGdiplusStatus, statusInvalidParameter);
    EXPECT_EQ(canvas.countOther(grey), 0);
    graphics.destroy();
}

TEST_F(GfxImageTest, DisposeThenDestroyFreesTheBlockOnce)
{
    size_t before = globalLiveBlocks();
    GfxImage image;
    ASSERT_EQ(image.loadImageBytes(quadrants), 1);
    EXPECT_EQ(image.disposeImage(), 1);
    EXPECT_EQ(globalLiveBlocks(), before);
    EXPECT_EQ(image.disposeImage(), 0);
    image.destroy();
    image.destroy();
    EXPECT_EQ(globalLiveBlocks(), before);
    // The object can load again afterwards.
    ASSERT_EQ(image.loadImageBytes(quadrants), 1);
    EXPECT_EQ(globalLiveBlocks(), before + 1);
    image.destroy();
    EXPECT_EQ(globalLiveBlocks(), before);
}

// A copy shares the native image and holds its own reference on the stream:
// destroying both frees the block once and disposes the image once.
TEST_F(GfxImageTest, DestroyingACopyAndTheOriginalFreesEverythingOnce)
{
    size_t before = globalLiveBlocks();
    GfxImage image;
    ASSERT_EQ(image.loadImageBytes(quadrants), 1);
    GfxImage copy = image.copy();
    EXPECT_EQ(copy.getHandle(), image.getHandle());
    EXPECT_EQ(copy.imageWidth(), 2);
    EXPECT_EQ(copy.disposeImage(), 1);
    EXPECT_EQ(globalLiveBlocks(), before);
    copy.destroy();
    EXPECT_EQ(image.disposeImage(), 0) << "the shared image was disposed already";
    EXPECT_EQ(lastGdiplusStatus, statusInvalidParameter);
    image.destroy();
    EXPECT_EQ(globalLiveBlocks(), before);
}

class GfxImageFileTest : public GfxImageTest {
protected:
    void SetUp() override
    {
        GfxImageTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "gfx-image-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mFolder = pattern;
        plat::setProgramDirectory(mFolder);
    }
    void TearDown() override
    {
        plat::setProgramDirectory("");
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
        GfxImageTest::TearDown();
    }
    std::string mFolder;
};

TEST_F(GfxImageFileTest, LoadsAFileByItsGbkPath)
{
    ASSERT_EQ(plat::writeProgramFile("\\背景图.png", pngOf(3, 2, std::vector<uint32_t>(6, blue))), 1);
    GfxImage image;
    EXPECT_EQ(image.loadImageFile(plat::programFilePath("\\背景图.png")), 1);
    EXPECT_EQ(image.imageWidth(), 3);
    EXPECT_EQ(image.imageHeight(), 2);
    EXPECT_EQ(image.disposeImage(), 1);
    // Colour management changes nothing here.
    EXPECT_EQ(image.loadImageFile(plat::programFilePath("\\背景图.png"), 1), 1);
    image.destroy();
}

TEST_F(GfxImageFileTest, FilesThatCannotBeLoaded)
{
    ASSERT_EQ(plat::writeProgramFile("\\garbage.png", std::vector<uint8_t>(100, 0x5A)), 1);
    std::filesystem::create_directory(mFolder + "/folder.png");
    struct Case {
        const char* name;
        std::string path;
        int32_t status;
    } cases[] = {
        { "missing", plat::programFilePath("\\missing.png"), statusFileNotFound },
        { "not an image", plat::programFilePath("\\garbage.png"), statusUnknownImageFormat },
        { "a folder", plat::programFilePath("\\folder.png"), 7 }, // Win32Error: it cannot be read
        { "empty name", "", statusInvalidParameter },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GfxImage image;
        EXPECT_EQ(image.loadImageFile(c.path), 0);
        EXPECT_EQ(lastGdiplusStatus, c.status);
        EXPECT_EQ(image.getHandle(), 0u);
        image.destroy();
    }
}

TEST_F(GfxImageTest, DecoderSeedsLoadFromTheirFiles)
{
    for (const char* name :
        { "palette8.png", "rgba16.png", "grey2_trns_interlaced.png", "baseline.jpg", "progressive.jpg" }) {
        SCOPED_TRACE(name);
        std::string path = std::string(QUORLIN_SOURCE_DIR) + "/fuzz/corpus/image/" + name;
        GfxImage fromFile;
        ASSERT_EQ(fromFile.loadImageFile(plat::gbkPath(path)), 1);
        EXPECT_GT(fromFile.imageWidth(), 0);
        EXPECT_GT(fromFile.imageHeight(), 0);
        fromFile.destroy();
    }
}

} // namespace
} // namespace gfxtest
