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

const std::filesystem::path kAssets = std::filesystem::path(QUORLIN_SOURCE_DIR) / "assets";

struct PictureCase {
    B image;
    const char* file; // under assets/skin
    int32_t width;
    int32_t height;
};

const PictureCase kPictures[] = {
    { B::arrowUp, "arrow-up.png", 30, 30 },
    { B::arrowDown, "arrow-down.png", 30, 30 },
    { B::arrowLeft, "arrow-left.png", 30, 30 },
    { B::arrowRight, "arrow-right.png", 32, 32 },
    { B::arrowUpDark, "arrow-up-dark.png", 30, 30 },
    { B::arrowDownDark, "arrow-down-dark.png", 30, 30 },
    { B::checkOn, "check-on.png", 18, 18 },
    { B::checkOff, "check-off.png", 18, 18 },
    { B::checkDisabled, "check-disabled.png", 18, 18 },
    { B::radioOn, "radio-on.png", 18, 18 },
    { B::radioOff, "radio-off.png", 18, 18 },
    { B::radioDisabled, "radio-disabled.png", 18, 18 },
    { B::buttonNormal, "button-normal.png", 79, 30 },
    { B::buttonHover, "button-hover.png", 79, 30 },
    { B::buttonPressed, "button-pressed.png", 79, 30 },
    { B::windowBackground, "window-background.jpg", 500, 75 },
    { B::comboBody, "combo-body.png", 94, 30 },
    { B::comboArrow, "combo-arrow.png", 30, 30 },
    { B::comboBodyDark, "combo-body-dark.png", 94, 30 },
    { B::comboArrowDark, "combo-arrow-dark.png", 30, 30 },
    { B::switchOn, "switch-on.png", 70, 30 },
    { B::switchOff, "switch-off.png", 70, 30 },
    { B::starFace, "star-face.png", 30, 30 },
    { B::starOn, "star-on.png", 16, 16 },
    { B::starOff, "star-off.png", 16, 16 },
    { B::ratingBox, "rating-box.png", 119, 30 },
    { B::spinBox, "spin-box.png", 50, 30 },
    { B::progressFill, "progress-fill.png", 191, 16 },
    { B::progressEdge, "progress-edge.png", 1, 16 },
    { B::sliderThumb, "slider-thumb.png", 9, 17 },
    { B::tileCurrent, "tile-current.png", 61, 61 },
    { B::tileHover, "tile-hover.png", 61, 61 },
    { B::captionMinimiseNormal, "caption-minimise-normal.png", 28, 20 },
    { B::captionMinimiseHover, "caption-minimise-hover.png", 28, 20 },
    { B::captionMinimisePressed, "caption-minimise-pressed.png", 28, 20 },
    { B::captionMaximiseNormal, "caption-maximise-normal.png", 28, 20 },
    { B::captionMaximiseHover, "caption-maximise-hover.png", 28, 20 },
    { B::captionMaximisePressed, "caption-maximise-pressed.png", 28, 20 },
    { B::captionRestoreNormal, "caption-restore-normal.png", 28, 20 },
    { B::captionRestoreHover, "caption-restore-hover.png", 28, 20 },
    { B::captionRestorePressed, "caption-restore-pressed.png", 28, 20 },
    { B::captionCloseNormal, "caption-close-normal.png", 39, 20 },
    { B::captionCloseHover, "caption-close-hover.png", 39, 20 },
    { B::captionClosePressed, "caption-close-pressed.png", 39, 20 },
};

struct CursorCase {
    int32_t code;
    const char* file; // under assets/cursors
    int32_t hotX;
    int32_t hotY;
};

const CursorCase kCursors[] = {
    { 0, "cursor-arrow.cur", 1, 0 },
    { 1, "cursor-we.cur", 17, 7 },
    { 2, "cursor-ns.cur", 7, 17 },
    { 3, "cursor-nwse.cur", 12, 12 },
    { 4, "cursor-nesw.cur", 12, 12 },
};

plat::DecodedImage decoded(B image)
{
    plat::DecodedImage out;
    EXPECT_EQ(plat::decodeImage(asBytes(builtinImageBytes(image)), out), plat::DecodeStatus::ok);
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
    for (const PictureCase& c : kPictures)
        listed.insert(static_cast<int32_t>(c.image));
    for (int32_t value = 0; value < kSkinBuiltinImageCount; ++value)
        EXPECT_TRUE(listed.count(value)) << "no case for value " << value;
    EXPECT_TRUE(builtinImageBytes(static_cast<B>(kSkinBuiltinImageCount)).empty());
    EXPECT_TRUE(builtinImageBytes(static_cast<B>(-1)).empty());
}

// Catches a value mapped to the wrong file (most pictures share a size) and pictures
// whose size or format would throw the painters' layout off.
TEST(BuiltinImagesTest, EachPictureIsItsFileAndDecodesAtItsSize)
{
    for (const PictureCase& c : kPictures) {
        SCOPED_TRACE(c.file);
        std::string_view bytes = builtinImageBytes(c.image);
        ASSERT_FALSE(bytes.empty());
        EXPECT_TRUE(bytes == readFile(kAssets / "skin" / c.file));

        bool jpeg = c.image == B::windowBackground;
        int32_t width = 0;
        int32_t height = 0;
        plat::ImageFormat format = plat::ImageFormat::unknown;
        ASSERT_EQ(plat::readImageHeader(asBytes(bytes), width, height, format), plat::DecodeStatus::ok);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(format, jpeg ? plat::ImageFormat::jpeg : plat::ImageFormat::png);

        plat::DecodedImage image = decoded(c.image);
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        EXPECT_EQ(image.bitsPerChannel, 8);
        EXPECT_EQ(image.hasAlpha, !jpeg);
    }
}

TEST(BuiltinImagesTest, WindowBackgroundIsTheFixedSizeJpeg)
{
    EXPECT_EQ(builtinImageBytes(B::windowBackground).size(), 20113u);
}

// Pictures drawn over other content must leave it visible where their role says so;
// opaque ones must cover their whole rectangle.
TEST(BuiltinImagesTest, GroundIsTransparentOrOpaqueAsTheRoleNeeds)
{
    enum class Ground { clear, opaque };
    struct Case {
        const char* name;
        B image;
        int32_t x;
        int32_t y;
        Ground ground;
    };
    const Case cases[] = {
        { "tile outline is hollow", B::tileCurrent, 30, 30, Ground::clear },
        { "hover tile outline is hollow", B::tileHover, 30, 30, Ground::clear },
        { "tile outline drawn on the edge", B::tileCurrent, 30, 0, Ground::opaque },
        { "star corner is transparent", B::starOn, 0, 15, Ground::clear },
        { "star centre is drawn", B::starOn, 8, 9, Ground::opaque },
        { "normal caption button lets the band show", B::captionMinimiseNormal, 2, 2, Ground::clear },
        { "normal close button lets the band show", B::captionCloseNormal, 2, 2, Ground::clear },
        { "hovered caption button is filled", B::captionMaximiseHover, 2, 2, Ground::opaque },
        { "hovered close button is filled", B::captionCloseHover, 2, 2, Ground::opaque },
        { "pressed restore button is filled", B::captionRestorePressed, 2, 18, Ground::opaque },
        { "rounded check box has clear corners", B::checkOff, 0, 0, Ground::clear },
        { "round radio button has clear corners", B::radioOff, 0, 0, Ground::clear },
        { "arrow button is opaque to its corner", B::arrowUp, 0, 0, Ground::opaque },
        { "progress fill is opaque", B::progressFill, 190, 15, Ground::opaque },
        { "button face is opaque", B::buttonNormal, 78, 29, Ground::opaque },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::DecodedImage image = decoded(c.image);
        ASSERT_TRUE(image.width > c.x && image.height > c.y);
        uint32_t alpha = alphaOf(pixelAt(image, c.x, c.y));
        // A rounded corner's antialiasing may just touch the corner pixel.
        if (c.ground == Ground::clear)
            EXPECT_LE(alpha, 16u);
        else
            EXPECT_EQ(alpha, 255u);
    }
}

TEST(BuiltinImagesTest, ProgressEdgeIsSolidBlue)
{
    plat::DecodedImage edge = decoded(B::progressEdge);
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
        { "grey tile outline", B::tileCurrent, 0xB4B4B4 },
        { "blue tile outline", B::tileHover, 0x82BAE3 },
        { "dark star", B::starOn, 0x5A5A5A },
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
    for (const CursorCase& c : kCursors) {
        SCOPED_TRACE(c.file);
        std::string_view bytes = borderCursorBytes(c.code);
        EXPECT_TRUE(bytes == readFile(kAssets / "cursors" / c.file));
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
        for (const auto& entry : std::filesystem::directory_iterator(kAssets / sub))
            committed.insert(entry.path().filename().string());
        EXPECT_EQ(generated, committed);
        for (const std::string& name : generated) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(readFile(folder / sub / name) == readFile(kAssets / sub / name));
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

#else

TEST(SkinImageGeneratorTest, ReproducesTheCommittedFiles) { GTEST_SKIP() << "gen_skin_images is not built"; }

#endif

} // namespace
