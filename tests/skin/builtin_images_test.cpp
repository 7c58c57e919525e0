// The built-in pictures and border cursors: each embedded file is the committed one,
// decodes at the size the painters lay out with, has the ground its role needs, and the
// generator in tools/ still draws the committed files byte for byte.
#include "platform/draw/image/image_decode.h"
#include "platform/shell/cursor_file.h"
#include "skin/engine/border_cursors.h"
#include "skin/paint/builtin_images.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <span>
#include <string>

namespace {

using B = SkinBuiltinImage;

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

std::span<const uint8_t> asBytes(std::string_view bytes)
{
    return { reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size() };
}

const std::filesystem::path assets = std::filesystem::path(QUORLIN_SOURCE_DIR) / "assets";

struct PictureCase {
    B image;
    const char* file; // under assets/skin
    int32_t width;
    int32_t height;
};

const PictureCase pictures[] = {
    { B::ArrowUp, "arrow-up.png", 30, 30 },
    { B::ArrowDown, "arrow-down.png", 30, 30 },
    { B::ArrowLeft, "arrow-left.png", 30, 30 },
    { B::ArrowRight, "arrow-right.png", 32, 32 },
    { B::ArrowUpDark, "arrow-up-dark.png", 30, 30 },
    { B::ArrowDownDark, "arrow-down-dark.png", 30, 30 },
    { B::CheckOn, "check-on.png", 18, 18 },
    { B::CheckOff, "check-off.png", 18, 18 },
    { B::CheckDisabled, "check-disabled.png", 18, 18 },
    { B::RadioOn, "radio-on.png", 18, 18 },
    { B::RadioOff, "radio-off.png", 18, 18 },
    { B::RadioDisabled, "radio-disabled.png", 18, 18 },
    { B::ButtonNormal, "button-normal.png", 79, 30 },
    { B::ButtonHover, "button-hover.png", 79, 30 },
    { B::ButtonPressed, "button-pressed.png", 79, 30 },
    { B::WindowBackground, "window-background.jpg", 500, 75 },
    { B::ComboBody, "combo-body.png", 94, 30 },
    { B::ComboArrow, "combo-arrow.png", 30, 30 },
    { B::ComboBodyDark, "combo-body-dark.png", 94, 30 },
    { B::ComboArrowDark, "combo-arrow-dark.png", 30, 30 },
    { B::SwitchOn, "switch-on.png", 70, 30 },
    { B::SwitchOff, "switch-off.png", 70, 30 },
    { B::StarFace, "star-face.png", 30, 30 },
    { B::StarOn, "star-on.png", 16, 16 },
    { B::StarOff, "star-off.png", 16, 16 },
    { B::RatingBox, "rating-box.png", 119, 30 },
    { B::SpinBox, "spin-box.png", 50, 30 },
    { B::ProgressFill, "progress-fill.png", 191, 16 },
    { B::ProgressEdge, "progress-edge.png", 1, 16 },
    { B::SliderThumb, "slider-thumb.png", 9, 17 },
    { B::TileCurrent, "tile-current.png", 61, 61 },
    { B::TileHover, "tile-hover.png", 61, 61 },
    { B::CaptionMinimiseNormal, "caption-minimise-normal.png", 28, 20 },
    { B::CaptionMinimiseHover, "caption-minimise-hover.png", 28, 20 },
    { B::CaptionMinimisePressed, "caption-minimise-pressed.png", 28, 20 },
    { B::CaptionMaximiseNormal, "caption-maximise-normal.png", 28, 20 },
    { B::CaptionMaximiseHover, "caption-maximise-hover.png", 28, 20 },
    { B::CaptionMaximisePressed, "caption-maximise-pressed.png", 28, 20 },
    { B::CaptionRestoreNormal, "caption-restore-normal.png", 28, 20 },
    { B::CaptionRestoreHover, "caption-restore-hover.png", 28, 20 },
    { B::CaptionRestorePressed, "caption-restore-pressed.png", 28, 20 },
    { B::CaptionCloseNormal, "caption-close-normal.png", 39, 20 },
    { B::CaptionCloseHover, "caption-close-hover.png", 39, 20 },
    { B::CaptionClosePressed, "caption-close-pressed.png", 39, 20 },
};

struct CursorCase {
    int32_t code;
    const char* file; // under assets/cursors
    int32_t hotX;
    int32_t hotY;
};

const CursorCase cursors[] = {
    { 0, "cursor-arrow.cur", 1, 0 },
    { 1, "cursor-we.cur", 17, 7 },
    { 2, "cursor-ns.cur", 7, 17 },
    { 3, "cursor-nwse.cur", 12, 12 },
    { 4, "cursor-nesw.cur", 12, 12 },
};

plat::DecodedImage decoded(B image)
{
    plat::DecodedImage out;
    EXPECT_EQ(plat::decodeImage(asBytes(builtinImageBytes(image)), out), plat::DecodeStatus::Ok);
    return out;
}

uint32_t pixelAt(const plat::DecodedImage& image, int32_t x, int32_t y)
{
    return image.pixels.at(static_cast<size_t>(y * image.width + x));
}

uint32_t alphaOf(uint32_t argb) { return argb >> 24; }

TEST(BuiltinImagesTest, EveryValueHasOnePicture)
{
    std::set<int32_t> listed;
    for (const PictureCase& c : pictures)
        listed.insert(static_cast<int32_t>(c.image));
    for (int32_t value = 0; value < skinBuiltinImageCount; ++value)
        EXPECT_TRUE(listed.count(value)) << "no case for value " << value;
    EXPECT_TRUE(builtinImageBytes(static_cast<B>(skinBuiltinImageCount)).empty());
    EXPECT_TRUE(builtinImageBytes(static_cast<B>(-1)).empty());
}

// Catches a value mapped to the wrong file (most pictures share a size) and pictures
// whose size or format would throw the painters' layout off.
TEST(BuiltinImagesTest, EachPictureIsItsFileAndDecodesAtItsSize)
{
    for (const PictureCase& c : pictures) {
        SCOPED_TRACE(c.file);
        std::string_view bytes = builtinImageBytes(c.image);
        ASSERT_FALSE(bytes.empty());
        EXPECT_TRUE(bytes == readFile(assets / "skin" / c.file));

        bool jpeg = c.image == B::WindowBackground;
        int32_t width = 0;
        int32_t height = 0;
        plat::ImageFormat format = plat::ImageFormat::Unknown;
        ASSERT_EQ(plat::readImageHeader(asBytes(bytes), width, height, format), plat::DecodeStatus::Ok);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(format, jpeg ? plat::ImageFormat::Jpeg : plat::ImageFormat::Png);

        plat::DecodedImage image = decoded(c.image);
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        EXPECT_EQ(image.bitsPerChannel, 8);
        EXPECT_EQ(image.hasAlpha, !jpeg);
    }
}

TEST(BuiltinImagesTest, WindowBackgroundIsTheFixedSizeJpeg)
{
    EXPECT_EQ(builtinImageBytes(B::WindowBackground).size(), 20113u);
}

// Pictures drawn over other content must leave it visible where their role says so;
// opaque ones must cover their whole rectangle.
TEST(BuiltinImagesTest, GroundIsTransparentOrOpaqueAsTheRoleNeeds)
{
    enum class Ground { Clear, Opaque };
    struct Case {
        const char* name;
        B image;
        int32_t x;
        int32_t y;
        Ground ground;
    };
    const Case cases[] = {
        { "tile outline is hollow", B::TileCurrent, 30, 30, Ground::Clear },
        { "hover tile outline is hollow", B::TileHover, 30, 30, Ground::Clear },
        { "tile outline drawn on the edge", B::TileCurrent, 30, 0, Ground::Opaque },
        { "star corner is transparent", B::StarOn, 0, 15, Ground::Clear },
        { "star centre is drawn", B::StarOn, 8, 9, Ground::Opaque },
        { "normal caption button lets the band show", B::CaptionMinimiseNormal, 2, 2, Ground::Clear },
        { "normal close button lets the band show", B::CaptionCloseNormal, 2, 2, Ground::Clear },
        { "hovered caption button is filled", B::CaptionMaximiseHover, 2, 2, Ground::Opaque },
        { "hovered close button is filled", B::CaptionCloseHover, 2, 2, Ground::Opaque },
        { "pressed restore button is filled", B::CaptionRestorePressed, 2, 18, Ground::Opaque },
        { "rounded check box has clear corners", B::CheckOff, 0, 0, Ground::Clear },
        { "round radio button has clear corners", B::RadioOff, 0, 0, Ground::Clear },
        { "arrow button is opaque to its corner", B::ArrowUp, 0, 0, Ground::Opaque },
        { "progress fill is opaque", B::ProgressFill, 190, 15, Ground::Opaque },
        { "button face is opaque", B::ButtonNormal, 78, 29, Ground::Opaque },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::DecodedImage image = decoded(c.image);
        ASSERT_TRUE(image.width > c.x && image.height > c.y);
        uint32_t alpha = alphaOf(pixelAt(image, c.x, c.y));
        // A rounded corner's antialiasing may just touch the corner pixel.
        if (c.ground == Ground::Clear)
            EXPECT_LE(alpha, 16u);
        else
            EXPECT_EQ(alpha, 255u);
    }
}

TEST(BuiltinImagesTest, ProgressEdgeIsSolidBlue)
{
    plat::DecodedImage edge = decoded(B::ProgressEdge);
    for (int32_t y = 0; y < edge.height; ++y)
        EXPECT_EQ(pixelAt(edge, 0, y), 0xFF5DADEAu) << "row " << y; // RGB(93,173,234)
}

// The files hold straight alpha: an antialiased outline pixel, premultiplied again by
// the decoder, must come back as the outline's own colour at partial opacity.
// Premultiplied values written as straight ones would come back darker.
TEST(BuiltinImagesTest, PartlyTransparentPixelsKeepTheirColour)
{
    struct Case {
        const char* name;
        B image;
        uint32_t rgb;
    };
    const Case cases[] = {
        { "grey tile outline", B::TileCurrent, 0xB4B4B4 },
        { "blue tile outline", B::TileHover, 0x82BAE3 },
        { "dark star", B::StarOn, 0x5A5A5A },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::DecodedImage image = decoded(c.image);
        int32_t partial = 0;
        for (uint32_t pixel : image.pixels) {
            uint32_t alpha = alphaOf(pixel);
            if (alpha < 64 || alpha == 255)
                continue; // faint pixels round too coarsely to compare
            ++partial;
            for (int shift : { 16, 8, 0 }) {
                uint32_t premultiplied = (pixel >> shift) & 0xFF;
                uint32_t straight = (premultiplied * 255 + alpha / 2) / alpha;
                EXPECT_NEAR(static_cast<int>(straight), static_cast<int>((c.rgb >> shift) & 0xFF), 4);
            }
        }
        EXPECT_GT(partial, 0) << "no antialiased pixels to check";
    }
}

TEST(BorderCursorsTest, EachCodeGivesItsFileWithItsHotSpot)
{
    for (const CursorCase& c : cursors) {
        SCOPED_TRACE(c.file);
        std::string_view bytes = borderCursorBytes(c.code);
        EXPECT_TRUE(bytes == readFile(assets / "cursors" / c.file));
        plat::CursorImage cursor;
        ASSERT_EQ(plat::readCursorFile(asBytes(bytes), cursor), 1);
        EXPECT_EQ(cursor.width, 48);
        EXPECT_EQ(cursor.height, 48);
        EXPECT_EQ(cursor.hotX, c.hotX);
        EXPECT_EQ(cursor.hotY, c.hotY);
        // The hot spot lies on the drawn shape, not on the transparent ground.
        uint32_t hot = cursor.pixels.at(static_cast<size_t>(c.hotY * cursor.width + c.hotX));
        EXPECT_EQ(alphaOf(hot), 255u);
        EXPECT_EQ(alphaOf(cursor.pixels.back()), 0u);
    }
    for (int32_t code : { -1, 5, 100 })
        EXPECT_TRUE(borderCursorBytes(code).empty()) << "code " << code;
}

#ifdef QUORLIN_GEN_SKIN_IMAGES

// Regenerating gives the committed files: a change to the generator that alters a
// picture must come with the new picture, and the generator must stay deterministic.
TEST(SkinImageGeneratorTest, ReproducesTheCommittedFiles)
{
    char pattern[] = "/tmp/quorlin-gen-images-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::filesystem::path folder = pattern;
    std::string command
        = std::string("timeout 120 '") + QUORLIN_GEN_SKIN_IMAGES + "' '" + folder.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    for (const char* sub : { "skin", "cursors" }) {
        SCOPED_TRACE(sub);
        std::set<std::string> generated;
        for (const auto& entry : std::filesystem::directory_iterator(folder / sub))
            generated.insert(entry.path().filename().string());
        std::set<std::string> committed;
        for (const auto& entry : std::filesystem::directory_iterator(assets / sub))
            committed.insert(entry.path().filename().string());
        EXPECT_EQ(generated, committed);
        for (const std::string& name : generated) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(readFile(folder / sub / name) == readFile(assets / sub / name));
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

#else

TEST(SkinImageGeneratorTest, ReproducesTheCommittedFiles) { GTEST_SKIP() << "gen_skin_images is not built"; }

#endif

} // namespace
