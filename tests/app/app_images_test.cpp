// The main window's pictures and the window icon under assets/app: each picture is a
// 16-bit RGBA PNG that our decoder reads at the size its control is laid out with and
// looks the part its state needs; the icon holds the four 32-bit images the windows and
// the tray use; the embedded bytes are the committed files; and tools/gen_app_images
// still draws the committed files byte for byte.
#include "app/app_images.h"
#include "platform/draw/image/image_decode.h"
#include "platform/shell/cursor_file.h"
#include "platform/shell/icon.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

// [SECTION] Helpers

const std::filesystem::path assets = std::filesystem::path(QUORLIN_SOURCE_DIR) / "assets";

std::vector<uint8_t> readFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

std::vector<uint8_t> appFile(const char* name) { return readFile(assets / "app" / name); }

uint32_t bigEndian32(const std::vector<uint8_t>& bytes, size_t at)
{
    return (uint32_t(bytes.at(at)) << 24) | (uint32_t(bytes.at(at + 1)) << 16)
        | (uint32_t(bytes.at(at + 2)) << 8) | bytes.at(at + 3);
}

uint32_t little16(std::span<const uint8_t> bytes, size_t at)
{
    return bytes[at] | (uint32_t(bytes[at + 1]) << 8);
}

uint32_t little32(std::span<const uint8_t> bytes, size_t at)
{
    return little16(bytes, at) | (little16(bytes, at + 2) << 16);
}

// The names of a PNG's chunks in file order; empty when the chunk chain runs off the end.
std::vector<std::string> pngChunks(const std::vector<uint8_t>& png)
{
    std::vector<std::string> names;
    size_t at = 8;
    while (at + 12 <= png.size()) {
        uint32_t length = bigEndian32(png, at);
        names.emplace_back(
            png.begin() + static_cast<ptrdiff_t>(at + 4), png.begin() + static_cast<ptrdiff_t>(at + 8));
        at += 12 + size_t(length);
        if (names.back() == "IEND")
            return at == png.size() ? names : std::vector<std::string> {};
    }
    return {};
}

plat::DecodedImage decoded(const char* name)
{
    plat::DecodedImage image;
    EXPECT_EQ(plat::decodeImage(appFile(name), image), plat::DecodeStatus::Ok) << name;
    return image;
}

uint32_t pixelAt(const plat::DecodedImage& image, int32_t x, int32_t y)
{
    return image.pixels.at(static_cast<size_t>(y * image.width + x));
}

uint32_t alphaOf(uint32_t argb) { return argb >> 24; }
int32_t red(uint32_t argb) { return int32_t((argb >> 16) & 0xFF); }
int32_t green(uint32_t argb) { return int32_t((argb >> 8) & 0xFF); }
int32_t blue(uint32_t argb) { return int32_t(argb & 0xFF); }
// Rec. 601 luma of an opaque pixel, 0..255.
int32_t luma(uint32_t argb) { return (299 * red(argb) + 587 * green(argb) + 114 * blue(argb)) / 1000; }

// [SECTION] The eleven pictures

struct PictureCase {
    const char* file;
    AppPicture picture;
    int32_t width;
    int32_t height;
};

const PictureCase pictures[] = {
    { "main-background.png", AppPicture::Background, 300, 160 },
    { "play-on.png", AppPicture::PlayOn, 54, 54 },
    { "play-off.png", AppPicture::PlayOff, 54, 54 },
    { "previous-normal.png", AppPicture::PreviousNormal, 35, 35 },
    { "previous-hover.png", AppPicture::PreviousHover, 35, 35 },
    { "next-normal.png", AppPicture::NextNormal, 35, 35 },
    { "next-hover.png", AppPicture::NextHover, 35, 35 },
    { "more-normal.png", AppPicture::MoreNormal, 66, 28 },
    { "more-hover.png", AppPicture::MoreHover, 66, 28 },
    { "choose-normal.png", AppPicture::ChooseNormal, 66, 28 },
    { "choose-hover.png", AppPicture::ChooseHover, 66, 28 },
};

// Catches a picture drawn at the wrong size (the switch and buttons are laid out at
// fixed rectangles), written at 8 bits, or carrying a time stamp that would make every
// regeneration differ.
TEST(AppImagesTest, EachPictureIsA16BitRgbaPngAtItsSize)
{
    for (const PictureCase& c : pictures) {
        SCOPED_TRACE(c.file);
        std::vector<uint8_t> png = appFile(c.file);
        ASSERT_GE(png.size(), 33u);
        std::vector<std::string> chunks = pngChunks(png);
        ASSERT_FALSE(chunks.empty()) << "chunk chain broken";
        EXPECT_EQ(chunks.front(), "IHDR");
        EXPECT_EQ(bigEndian32(png, 16), uint32_t(c.width));
        EXPECT_EQ(bigEndian32(png, 20), uint32_t(c.height));
        EXPECT_EQ(png[24], 16) << "bit depth";
        EXPECT_EQ(png[25], 6) << "colour type RGBA";
        EXPECT_EQ(std::count(chunks.begin(), chunks.end(), "tIME"), 0);

        int32_t width = 0;
        int32_t height = 0;
        plat::ImageFormat format = plat::ImageFormat::Unknown;
        ASSERT_EQ(plat::readImageHeader(png, width, height, format), plat::DecodeStatus::Ok);
        EXPECT_EQ(format, plat::ImageFormat::Png);
        plat::DecodedImage image = decoded(c.file);
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        EXPECT_EQ(image.bitsPerChannel, 16);
        EXPECT_TRUE(image.hasAlpha);
    }
}

// The program draws what it embeds: a picture mapped to the wrong file (most share a
// size with a sibling) shows the wrong state.
TEST(AppImagesTest, EmbeddedPicturesAreTheCommittedFiles)
{
    for (const PictureCase& c : pictures) {
        SCOPED_TRACE(c.file);
        SkinImage embedded = appPicture(c.picture);
        EXPECT_TRUE(std::vector<uint8_t>(embedded.begin(), embedded.end()) == appFile(c.file));
    }
    std::span<const uint8_t> icon = windowIconBytes();
    EXPECT_TRUE(std::vector<uint8_t>(icon.begin(), icon.end()) == appFile("quorlin.ico"));
}

// A hover picture identical to its normal one would give no feedback under the pointer.
TEST(AppImagesTest, HoverPicturesDifferFromNormal)
{
    const std::pair<const char*, const char*> pairs[] = {
        { "previous-normal.png", "previous-hover.png" },
        { "next-normal.png", "next-hover.png" },
        { "more-normal.png", "more-hover.png" },
        { "choose-normal.png", "choose-hover.png" },
        { "play-on.png", "play-off.png" },
    };
    for (const auto& [normal, hover] : pairs) {
        SCOPED_TRACE(hover);
        plat::DecodedImage a = decoded(normal);
        plat::DecodedImage b = decoded(hover);
        ASSERT_EQ(a.width, b.width);
        ASSERT_EQ(a.height, b.height);
        size_t differing = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i)
            differing += a.pixels[i] != b.pixels[i] ? 1 : 0;
        // The whole face changes colour, not a stray pixel.
        EXPECT_GT(differing, a.pixels.size() / 3);
    }
}

// Each state has the look it stands for, read on the face away from the glyph or word:
// catches swapped files (on for off, hover for normal) and wrong palettes.
TEST(AppImagesTest, FacesHaveTheColourOfTheirState)
{
    enum class Tone { Light, Dark, Green, Blue };
    struct Case {
        const char* file;
        int32_t x;
        int32_t y;
        Tone tone;
    };
    const Case cases[] = {
        { "play-on.png", 27, 46, Tone::Light },
        { "play-off.png", 27, 46, Tone::Dark },
        { "previous-normal.png", 17, 29, Tone::Light },
        { "previous-hover.png", 17, 29, Tone::Green },
        { "next-normal.png", 17, 29, Tone::Light },
        { "next-hover.png", 17, 29, Tone::Green },
        { "more-normal.png", 4, 20, Tone::Green },
        { "more-hover.png", 4, 20, Tone::Blue },
        { "choose-normal.png", 4, 20, Tone::Green },
        { "choose-hover.png", 4, 20, Tone::Blue },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        uint32_t pixel = pixelAt(decoded(c.file), c.x, c.y);
        ASSERT_EQ(alphaOf(pixel), 255u);
        switch (c.tone) {
        case Tone::Light:
            EXPECT_GE(luma(pixel), 170);
            break;
        case Tone::Dark:
            EXPECT_LE(luma(pixel), 60);
            break;
        case Tone::Green:
            EXPECT_GT(green(pixel), red(pixel) + 40);
            EXPECT_GT(green(pixel), blue(pixel) + 40);
            break;
        case Tone::Blue:
            EXPECT_GT(blue(pixel), red(pixel) + 40);
            EXPECT_GT(blue(pixel), green(pixel) + 20);
            break;
        }
    }
}

// The round and rounded buttons are drawn over the background with noFrame: their
// corners must let it show, their middles must cover it.
TEST(AppImagesTest, ButtonCornersAreClearAndFacesOpaque)
{
    for (const PictureCase& c : pictures) {
        if (c.picture == AppPicture::Background)
            continue;
        SCOPED_TRACE(c.file);
        plat::DecodedImage image = decoded(c.file);
        for (auto [x, y] :
            { std::pair { 0, 0 }, { c.width - 1, 0 }, { 0, c.height - 1 }, { c.width - 1, c.height - 1 } })
            EXPECT_EQ(alphaOf(pixelAt(image, x, y)), 0u) << "corner " << x << "," << y;
        EXPECT_EQ(alphaOf(pixelAt(image, c.width / 2, c.height / 2)), 255u);
        EXPECT_EQ(alphaOf(pixelAt(image, 2, c.height / 2)), 255u) << "left edge of the face";
    }
}

// The window background is the whole window: opaque everywhere, dark, and light behind
// the status label (80..220 x 132..152), whose default text is dark.
TEST(AppImagesTest, BackgroundIsDarkWithALightStripBehindTheStatusText)
{
    plat::DecodedImage image = decoded("main-background.png");
    ASSERT_EQ(image.width, 300);
    ASSERT_EQ(image.height, 160);
    int64_t outsideSum = 0;
    int64_t outsideCount = 0;
    int32_t darkestInStrip = 255;
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) {
            uint32_t pixel = pixelAt(image, x, y);
            ASSERT_EQ(alphaOf(pixel), 255u) << x << "," << y;
            if (x >= 80 && x < 220 && y >= 132 && y < 152) {
                darkestInStrip = std::min(darkestInStrip, luma(pixel));
            } else {
                outsideSum += luma(pixel);
                ++outsideCount;
            }
        }
    }
    EXPECT_GE(darkestInStrip, 170);
    EXPECT_LE(outsideSum / outsideCount, 80);
}

// [SECTION] The window icon

constexpr size_t dibHeaderSize = 40;

// An icon image's payload as a one-image cursor file, so the platform's reader (the
// one the desktop backend uses for icons too) decodes it.
std::vector<uint8_t> asCursorFile(std::span<const uint8_t> payload, const plat::IconDirectoryEntry& entry)
{
    std::vector<uint8_t> file
        = { 0, 0, 2, 0, 1, 0, uint8_t(entry.width), uint8_t(entry.height), 0, 0, 0, 0, 0, 0 };
    for (uint32_t value : { uint32_t(payload.size()), 22u })
        for (int shift = 0; shift < 32; shift += 8)
            file.push_back(uint8_t(value >> shift));
    file.insert(file.end(), payload.begin(), payload.end());
    return file;
}

// The icon the windows and the tray show: four 32-bit DIB images, largest first, each
// with its doubled height and an AND mask that agrees with the alpha channel (readers
// that ignore alpha draw the mask).
TEST(WindowIconImagesTest, HoldsFour32BitImagesOfTheFixedSizes)
{
    std::vector<uint8_t> bytes = appFile("quorlin.ico");
    EXPECT_EQ(bytes.size(), 82726u);
    plat::Hicon icon = plat::createIconFromIcoBytes(bytes);
    ASSERT_NE(icon, 0u);
    const std::vector<plat::IconDirectoryEntry>* images = plat::iconImages(icon);
    ASSERT_NE(images, nullptr);
    ASSERT_EQ(images->size(), 4u);

    const int32_t sizes[] = { 128, 48, 32, 16 };
    for (size_t i = 0; i < 4; ++i) {
        const plat::IconDirectoryEntry& entry = (*images)[i];
        const int32_t size = sizes[i];
        SCOPED_TRACE(size);
        EXPECT_EQ(entry.width, size);
        EXPECT_EQ(entry.height, size);
        EXPECT_EQ(entry.planesOrHotX, 1);
        EXPECT_EQ(entry.bitCountOrHotY, 32);

        std::span<const uint8_t> dib = std::span<const uint8_t>(bytes).subspan(entry.offset, entry.size);
        const size_t maskStride = size_t(size + 31) / 32 * 4;
        const size_t pixelBytes = size_t(size) * size_t(size) * 4;
        ASSERT_EQ(dib.size(), dibHeaderSize + pixelBytes + maskStride * size_t(size));
        EXPECT_EQ(little32(dib, 0), dibHeaderSize);
        EXPECT_EQ(little32(dib, 4), uint32_t(size));
        EXPECT_EQ(little32(dib, 8), uint32_t(2 * size)) << "height counts the mask";
        EXPECT_EQ(little16(dib, 12), 1u) << "planes";
        EXPECT_EQ(little16(dib, 14), 32u) << "bits per pixel";
        EXPECT_EQ(little32(dib, 16), 0u) << "BI_RGB";

        int32_t disagreeing = 0;
        for (size_t row = 0; row < size_t(size); ++row) {
            for (size_t x = 0; x < size_t(size); ++x) {
                uint8_t alpha = dib[dibHeaderSize + (row * size_t(size) + x) * 4 + 3];
                uint8_t maskByte = dib[dibHeaderSize + pixelBytes + row * maskStride + x / 8];
                bool transparent = (maskByte >> (7 - x % 8)) & 1;
                disagreeing += transparent != (alpha == 0) ? 1 : 0;
            }
        }
        EXPECT_EQ(disagreeing, 0);

        plat::CursorImage image;
        ASSERT_EQ(plat::readCursorFile(asCursorFile(dib, entry), image), 1);
        EXPECT_EQ(image.width, size);
        EXPECT_EQ(image.height, size);
        // A rounded tile: clear corners, an opaque middle; rows are top first.
        EXPECT_EQ(alphaOf(image.pixels.front()), 0u);
        EXPECT_EQ(alphaOf(image.pixels.back()), 0u);
        EXPECT_EQ(alphaOf(image.pixels.at(size_t(size / 2 * size + size / 2))), 255u);
    }
    EXPECT_EQ(plat::destroyIcon(icon), 1);
}

// [SECTION] The generator

#ifdef QUORLIN_GEN_APP_IMAGES

// Regenerating gives the committed files: a change to the generator that alters a
// picture must come with the new picture, and the generator must stay deterministic.
TEST(AppImageGeneratorTest, ReproducesTheCommittedFiles)
{
    char pattern[] = "/tmp/quorlin-gen-app-images-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::filesystem::path folder = pattern;
    std::string command
        = std::string("timeout 120 '") + QUORLIN_GEN_APP_IMAGES + "' '" + folder.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::set<std::string> generated;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "app"))
        generated.insert(entry.path().filename().string());
    std::set<std::string> committed;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "app"))
        committed.insert(entry.path().filename().string());
    EXPECT_EQ(generated, committed);
    for (const std::string& name : generated) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(readFile(folder / "app" / name) == readFile(assets / "app" / name));
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

#else

TEST(AppImageGeneratorTest, ReproducesTheCommittedFiles) { GTEST_SKIP() << "gen_app_images is not built"; }

#endif

} // namespace
