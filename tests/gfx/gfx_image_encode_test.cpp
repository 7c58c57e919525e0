// GfxImage's encoding and metadata operations: GUID texts, the encoder records, saving
// by format id text to a file and to bytes (and nothing for a format without an
// encoder), parameter records, multi-frame files, frame delays, properties and
// palettes through the layer's records, and every operation on an empty image.
#include "gfx/gfx_image.h"
#include "gfx/gfx_image_encoders.h"
#include "gfx/gfx_image_guid.h"
#include "gfx/gfx_status.h"
#include "gfx_test_canvas.h"
#include "platform/draw/image/draw_image_types.h"
#include "platform/system/file_paths.h"
#include "platform/system/program_files.h"

#include <cstring>
#include <filesystem>
#include <functional>

namespace gfxtest {
namespace {

constexpr int32_t statusOk = 0, statusInvalidParameter = 2, statusPropertyNotFound = 19;
const std::string pngFormat = "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}";
const std::string jpegFormat = "{B96B3CAE-0728-11D3-9D7B-0000F81EF32E}";
const std::string gifFormat = "{B96B3CB0-0728-11D3-9D7B-0000F81EF32E}";
const std::string tiffFormat = "{B96B3CB1-0728-11D3-9D7B-0000F81EF32E}";
const std::string bmpFormat = "{B96B3CAB-0728-11D3-9D7B-0000F81EF32E}";
const std::string memoryBmpFormat = "{B96B3CAA-0728-11D3-9D7B-0000F81EF32E}";
const std::string timeDimension = "{6AEDBD6D-3FB5-418A-83A6-7F45229DC872}";
const std::string pageDimension = "{7462DC86-6180-4C7E-8E3F-EE7333A7A483}";

GfxEncoderParameter longParameter(const std::string& guid, uint32_t value)
{
    GfxEncoderParameter p { guid, 1, plat::ValueTypeLong, std::vector<uint8_t>(4) };
    std::memcpy(p.value.data(), &value, 4);
    return p;
}

const std::string qualityGuid = guidToText(plat::EncoderQuality);
const std::string saveFlagGuid = guidToText(plat::EncoderSaveFlag);

std::vector<uint32_t> stripes(int32_t w, int32_t h)
{
    std::vector<uint32_t> rgb;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            rgb.push_back(
                uint32_t(x * 255 / w) << 16 | uint32_t(y * 255 / h) << 8 | ((x / 3 + y) % 2 ? 200 : 40));
    return rgb;
}

class GfxImageEncodeTest : public GfxTest {
protected:
    void SetUp() override
    {
        GfxTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "gfx-image-encode-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mFolder = pattern;
        plat::setProgramDirectory(mFolder);
        ASSERT_EQ(image.loadImageBytes(pngOf(32, 24, stripes(32, 24))), 1);
    }
    void TearDown() override
    {
        image.destroy();
        plat::setProgramDirectory("");
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
        GfxTest::TearDown();
    }
    std::string mFolder;
    GfxImage image;
};

TEST_F(GfxImageEncodeTest, GuidTextsBothWays)
{
    EXPECT_EQ(guidToText(plat::ImageFormatPNG), pngFormat);
    EXPECT_EQ(guidToText(plat::Guid {}), "{00000000-0000-0000-0000-000000000000}");
    EXPECT_EQ(textToGuid(pngFormat), plat::ImageFormatPNG);
    EXPECT_EQ(textToGuid("{b96b3caf-0728-11d3-9d7b-0000f81ef32e}"), plat::ImageFormatPNG);
    for (const char* bad : { "", "PNG", "{B96B3CAF-0728-11D3-9D7B-0000F81EF32}",
             "B96B3CAF-0728-11D3-9D7B-0000F81EF32E", "{B96B3CAF-0728-11D3-9D7B-0000F81EF32Z}" })
        EXPECT_EQ(textToGuid(bad), plat::Guid {}) << bad;
}

TEST_F(GfxImageEncodeTest, EncoderRecordsAndTheEncoderForAFormat)
{
    const std::vector<GfxEncoderRecord> encoders = imageEncoders();
    ASSERT_EQ(encoders.size(), 5u);
    const char* mimeTypes[] = { "image/bmp", "image/jpeg", "image/gif", "image/tiff", "image/png" };
    const std::string formats[] = { bmpFormat, jpegFormat, gifFormat, tiffFormat, pngFormat };
    for (size_t i = 0; i < encoders.size(); ++i) {
        EXPECT_EQ(encoders[i].mimeType, mimeTypes[i]);
        EXPECT_EQ(encoders[i].formatId, formats[i]);
        EXPECT_EQ(encoders[i].dllName, "");
        EXPECT_EQ(encoders[i].flags, 0x10007);
        EXPECT_EQ(encoders[i].version, 1);
        EXPECT_EQ(encoders[i].signaturePatterns.size(),
            size_t(encoders[i].signatureCount * encoders[i].signatureSize));
        EXPECT_EQ(encoders[i].signatureMasks.size(), encoders[i].signaturePatterns.size());
    }
    EXPECT_EQ(encoders[4].classId, "{557CF406-1A04-11D3-9A73-0000F81EF32E}");
    EXPECT_EQ(encoders[4].codecName, "Built-in PNG Codec");
    EXPECT_EQ(encoders[4].filenameExtension, "*.PNG");
    EXPECT_EQ(encoders[1].formatDescription, "JPEG");
    plat::Guid classId;
    ASSERT_TRUE(encoderClassIdFor(jpegFormat, classId));
    EXPECT_EQ(guidToText(classId), "{557CF401-1A04-11D3-9A73-0000F81EF32E}");
    EXPECT_FALSE(encoderClassIdFor(memoryBmpFormat, classId));
}

TEST_F(GfxImageEncodeTest, SavesToFilesAndBytesThatLoadBack)
{
    for (const std::string& format : { pngFormat, bmpFormat, jpegFormat, gifFormat, tiffFormat }) {
        SCOPED_TRACE(format);
        const std::vector<uint8_t> bytes = image.saveToStream(format);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(lastGdiplusStatus, statusOk);
        GfxImage back;
        ASSERT_EQ(back.loadImageBytes(bytes), 1);
        EXPECT_EQ(back.rawFormat(), format);
        EXPECT_EQ(back.imageWidth(), 32);
        EXPECT_EQ(back.imageHeight(), 24);
        back.destroy();

        const std::string path = plat::programFilePath("\\保存的图片.img");
        ASSERT_EQ(image.saveToFile(path, format), 1);
        GfxImage fromFile;
        ASSERT_EQ(fromFile.loadImageFile(path), 1);
        EXPECT_EQ(fromFile.rawFormat(), format);
        fromFile.destroy();
    }
    // Without a format, the image's own (PNG here).
    GfxImage again;
    ASSERT_EQ(again.loadImageBytes(image.saveToStream()), 1);
    EXPECT_EQ(again.rawFormat(), pngFormat);
    // A clone has no file format of its own to lose, a thumbnail has none: it is made.
    GfxImage thumbnail;
    ASSERT_EQ(again.thumbnail(8, 6, thumbnail), 1);
    EXPECT_EQ(thumbnail.rawFormat(), memoryBmpFormat);
    EXPECT_EQ(thumbnail.imageWidth(), 8);
    EXPECT_TRUE(thumbnail.saveToStream().empty()) << "no encoder for an in-memory bitmap";
    thumbnail.destroy();
    again.destroy();
}

TEST_F(GfxImageEncodeTest, UnknownFormatWritesNothingAndReturnsZero)
{
    const std::string path = plat::programFilePath("\\不存在.img");
    for (const std::string& format : { memoryBmpFormat, std::string("not a guid"), std::string() }) {
        EXPECT_EQ(image.saveToFile(path, format), 0);
        EXPECT_FALSE(std::filesystem::exists(plat::nativePath(path)));
        EXPECT_TRUE(image.saveToStream(format).empty());
    }
}

TEST_F(GfxImageEncodeTest, ParametersListAndQuality)
{
    GfxEncoderParameters list;
    ASSERT_EQ(image.encoderParameterList(jpegFormat, list), 1);
    ASSERT_EQ(list.count, 4);
    EXPECT_EQ(list.parameters[1].guid, qualityGuid);
    EXPECT_EQ(list.parameters[1].type, plat::ValueTypeLongRange);
    ASSERT_EQ(list.parameters[1].value.size(), 8u);
    EXPECT_EQ(list.parameters[1].value[4], 100);
    ASSERT_EQ(image.encoderParameterList(tiffFormat, list), 1);
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(image.encoderParameterList(pngFormat, list), 0);
    EXPECT_EQ(lastGdiplusStatus, 6) << "NotImplemented: the PNG encoder takes none";

    GfxEncoderParameters low { 1, { longParameter(qualityGuid, 10) } };
    GfxEncoderParameters high { 1, { longParameter(qualityGuid, 95) } };
    EXPECT_LT(image.saveToStream(jpegFormat, &low).size(), image.saveToStream(jpegFormat, &high).size());
    GfxEncoderParameters shortValue { 1,
        { { qualityGuid, 2, plat::ValueTypeLong, std::vector<uint8_t>(4) } } };
    EXPECT_TRUE(image.saveToStream(jpegFormat, &shortValue).empty());
    EXPECT_EQ(lastGdiplusStatus, statusInvalidParameter);
}

TEST_F(GfxImageEncodeTest, MultiFrameGifWithFramesAndDelays)
{
    const std::string path = plat::programFilePath("\\动画.gif");
    GfxImage second, third;
    ASSERT_EQ(second.loadImageBytes(pngOf(32, 24, std::vector<uint32_t>(32 * 24, 0x00FF00))), 1);
    ASSERT_EQ(third.loadImageBytes(pngOf(32, 24, std::vector<uint32_t>(32 * 24, 0x0000FF))), 1);
    int32_t delays[3] = { 5, 15, 25 };
    GfxImage* frames[3] = { &image, &second, &third };
    for (int i = 0; i < 3; ++i) {
        GfxPropertyItem delay { int32_t(plat::PropertyTagFrameDelay), 4, plat::ValueTypeLong,
            std::vector<uint8_t>(4) };
        std::memcpy(delay.value.data(), &delays[i], 4);
        ASSERT_EQ(frames[i]->setPropertyItem(delay), 1);
    }
    GfxEncoderParameters multi { 1, { longParameter(saveFlagGuid, plat::EncoderValueMultiFrame) } };
    GfxEncoderParameters time { 1, { longParameter(saveFlagGuid, plat::EncoderValueFrameDimensionTime) } };
    GfxEncoderParameters flush { 1, { longParameter(saveFlagGuid, plat::EncoderValueFlush) } };
    ASSERT_EQ(image.saveToFile(path, gifFormat, &multi), 1);
    ASSERT_EQ(image.saveAddImage(second, &time), 1);
    ASSERT_EQ(image.saveAddImage(third, &time), 1);
    ASSERT_EQ(image.saveAdd(&flush), 1);
    EXPECT_EQ(image.saveAdd(&flush), 0);
    EXPECT_EQ(lastGdiplusStatus, 8) << "WrongState: no file is open";

    GfxImage animation;
    ASSERT_EQ(animation.loadImageFile(path), 1);
    std::vector<std::string> dimensions;
    ASSERT_EQ(animation.frameDimensions(dimensions), 1);
    EXPECT_EQ(dimensions, std::vector<std::string> { timeDimension });
    EXPECT_EQ(animation.frameCount(timeDimension), 3);
    EXPECT_EQ(animation.frameCount(pageDimension), 0);
    std::vector<int32_t> read = { -1 };
    ASSERT_EQ(animation.frameDelays(read), 1);
    EXPECT_EQ(read, (std::vector<int32_t> { 5, 15, 25 }));
    ASSERT_EQ(animation.selectActiveFrame(timeDimension, 2), 1);
    EXPECT_EQ(animation.selectActiveFrame(timeDimension, 3), 0);
    EXPECT_EQ(animation.selectActiveFrame(timeDimension, -1), 0);
    EXPECT_EQ(animation.pixelFormat(), int32_t(plat::PixelFormat8bppIndexed));
    animation.destroy();
    second.destroy();
    third.destroy();
}

TEST_F(GfxImageEncodeTest, PropertiesAndDelaysTheImageLacks)
{
    std::vector<int32_t> delays = { 7, 8 };
    EXPECT_EQ(image.frameDelays(delays), 0);
    EXPECT_EQ(lastGdiplusStatus, statusPropertyNotFound);
    EXPECT_EQ(delays, (std::vector<int32_t> { 7, 8 })) << "left as it was";
    GfxPropertyItem item { 1, 1, 1, { 9 } };
    EXPECT_EQ(image.getPropertyItem(0x9003, item), 0);
    EXPECT_EQ(item.value, std::vector<uint8_t> { 9 }) << "left as it was";

    GfxPropertyItem title { int32_t(plat::PropertyTagImageTitle), 6, plat::ValueTypeASCII,
        { 'R', 'a', 'd', 'i', 'o', 0 } };
    ASSERT_EQ(image.setPropertyItem(title), 1);
    std::vector<int32_t> ids;
    EXPECT_EQ(image.propertyIdList(ids), 1);
    EXPECT_EQ(ids, std::vector<int32_t> { int32_t(plat::PropertyTagImageTitle) });
    ASSERT_EQ(image.getPropertyItem(int32_t(plat::PropertyTagImageTitle), item), 1);
    EXPECT_EQ(item.length, 6);
    EXPECT_EQ(item.type, plat::ValueTypeASCII);
    EXPECT_EQ(item.value, title.value);
    ASSERT_EQ(image.removePropertyItem(int32_t(plat::PropertyTagImageTitle)), 1);
    EXPECT_EQ(image.removePropertyItem(int32_t(plat::PropertyTagImageTitle)), 0);
    GfxPropertyItem lying { 5, 10, 1, { 1, 2 } };
    EXPECT_EQ(image.setPropertyItem(lying), 0);
    EXPECT_EQ(lastGdiplusStatus, statusInvalidParameter);
}

TEST_F(GfxImageEncodeTest, PaletteOfAnEightBitPngSeed)
{
    GfxImage indexed;
    ASSERT_EQ(indexed.loadImageFile(
                  plat::gbkPath(std::string(QUORLIN_SOURCE_DIR) + "/fuzz/corpus/image/palette8.png")),
        1);
    EXPECT_EQ(indexed.pixelFormat(), int32_t(plat::PixelFormat8bppIndexed));
    GfxColorPalette palette;
    ASSERT_EQ(indexed.getPalette(palette), 1);
    EXPECT_GE(palette.count, 2);
    EXPECT_LE(palette.count, 256);
    EXPECT_EQ(palette.entries.size(), size_t(palette.count));
    GfxColorPalette grey { 2, 2, { 0xFF000000, 0xFFFFFFFF, 0xFF123456 } };
    ASSERT_EQ(indexed.setPalette(grey), 1);
    EXPECT_EQ(grey.count, 2);
    ASSERT_EQ(indexed.getPalette(palette), 1);
    EXPECT_EQ(palette.flags, 2);
    EXPECT_EQ(palette.entries, (std::vector<uint32_t> { 0xFF000000, 0xFFFFFFFF }));
    GfxColorPalette tooMany { 0, 3, { 1, 2 } };
    EXPECT_EQ(indexed.setPalette(tooMany), 0);
    indexed.destroy();
}

TEST_F(GfxImageEncodeTest, ResolutionFlagsBoundsAndRotation)
{
    EXPECT_EQ(image.imageType(), 1);
    EXPECT_EQ(image.horizontalResolution(), 96.0f);
    EXPECT_EQ(image.verticalResolution(), 96.0f);
    EXPECT_EQ(image.imageFlags() & int32_t(plat::ImageFlagsReadOnly | plat::ImageFlagsHasRealPixelSize),
        int32_t(plat::ImageFlagsReadOnly | plat::ImageFlagsHasRealPixelSize));
    int32_t unit = -1;
    plat::RectF bounds = image.imageBounds(unit);
    EXPECT_EQ(unit, 2);
    EXPECT_EQ(bounds.width, 32);
    EXPECT_EQ(bounds.height, 24);
    ASSERT_EQ(image.rotateFlip(1), 1);
    EXPECT_EQ(image.imageDimension().width, 24);
    EXPECT_EQ(image.imageDimension().height, 32);
    GfxImage copy;
    ASSERT_EQ(image.cloneImage(copy), 1);
    EXPECT_NE(copy.getHandle(), image.getHandle());
    EXPECT_EQ(copy.imageWidth(), 24);
    copy.destroy();
}

TEST_F(GfxImageEncodeTest, EveryOperationOnAnEmptyImageFails)
{
    GfxImage empty, target;
    GfxEncoderParameters list;
    GfxPropertyItem item;
    GfxColorPalette palette;
    std::vector<std::string> dimensions;
    std::vector<int32_t> ids;
    int32_t unit = 0;
    struct Case {
        const char* name;
        std::function<int32_t()> call;
    };
    const Case cases[] = {
        { "cloneImage", [&] { return empty.cloneImage(target); } },
        { "saveToFile", [&] { return empty.saveToFile(plat::programFilePath("\\x.png"), pngFormat); } },
        { "saveToStream", [&] { return int32_t(empty.saveToStream(pngFormat).size()); } },
        { "saveAdd", [&] { return empty.saveAdd(); } },
        { "saveAddImage", [&] { return empty.saveAddImage(image); } },
        { "encoderParameterList", [&] { return empty.encoderParameterList(jpegFormat, list); } },
        { "rawFormat", [&] { return int32_t(empty.rawFormat().size()); } },
        { "imageBounds", [&] { return int32_t(empty.imageBounds(unit).width); } },
        { "imageDimension", [&] { return int32_t(empty.imageDimension().width); } },
        { "imageType", [&] { return empty.imageType(); } },
        { "horizontalResolution", [&] { return int32_t(empty.horizontalResolution()); } },
        { "verticalResolution", [&] { return int32_t(empty.verticalResolution()); } },
        { "imageFlags", [&] { return empty.imageFlags(); } },
        { "pixelFormat", [&] { return empty.pixelFormat(); } },
        { "thumbnail", [&] { return empty.thumbnail(4, 4, target); } },
        { "frameCount", [&] { return empty.frameCount(pageDimension); } },
        { "frameDimensions", [&] { return empty.frameDimensions(dimensions); } },
        { "selectActiveFrame", [&] { return empty.selectActiveFrame(pageDimension, 0); } },
        { "getPropertyItem", [&] { return empty.getPropertyItem(1, item); } },
        { "setPropertyItem", [&] { return empty.setPropertyItem(item); } },
        { "removePropertyItem", [&] { return empty.removePropertyItem(1); } },
        { "propertyIdList", [&] { return empty.propertyIdList(ids); } },
        { "rotateFlip", [&] { return empty.rotateFlip(1); } },
        { "getPalette", [&] { return empty.getPalette(palette); } },
        { "setPalette", [&] { return empty.setPalette(palette); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lastGdiplusStatus = -1;
        EXPECT_EQ(c.call(), 0);
        EXPECT_EQ(lastGdiplusStatus, statusInvalidParameter);
    }
    EXPECT_EQ(target.getHandle(), 0u);
}

} // namespace
} // namespace gfxtest
