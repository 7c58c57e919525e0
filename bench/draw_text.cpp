// bench: quorlin_platform
// The drawing API as a control paint uses it on a memory context: a 10-character
// Chinese text at 12 px in the skin font (with the font made once, and made anew
// as each paint does), and decode + draw + dispose of a 300 x 160 16-bit RGBA PNG of
// about 220 KB into a 300 x 160 surface.
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/window_system.h"
#include "platform/draw/flat_api.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <png.h>
#include <random>
#include <vector>

namespace {

using namespace plat;

constexpr std::u16string_view tenCharacters = u"网络广播电台在线收听";

// A memory context with a bitmap of the size selected and a graphics object on it
// in the painters' smoothing mode.
struct BenchCanvas {
    HeadlessBackend backend;
    Hdc dc = 0;
    Hbitmap bitmap = 0;
    Hgdiobj previous = 0;
    GpGraphics graphics {};
    BenchCanvas(int32_t width, int32_t height)
    {
        resetWindowSystem();
        installBackend(&backend);
        Hdc screen = getDc(0);
        dc = createCompatibleDc(screen);
        bitmap = createCompatibleBitmap(screen, width, height);
        releaseDc(0, screen);
        previous = selectObject(dc, bitmap);
        (void)gdipCreateFromHdc(dc, graphics);
        (void)gdipSetSmoothingMode(graphics, GpSmoothingMode::HighQuality);
    }
    ~BenchCanvas()
    {
        (void)gdipDeleteGraphics(graphics);
        selectObject(dc, previous);
        deleteObject(bitmap);
        deleteDc(dc);
        resetWindowSystem();
        installBackend(nullptr);
    }
};

GpFont songFont(float size)
{
    GpFontFamily family {};
    GpFont font {};
    (void)gdipCreateFontFamilyFromName(u"宋体", family);
    (void)gdipCreateFont(family, size, FontStyleRegular, GpUnit::World, font);
    (void)gdipDeleteFontFamily(family);
    return font;
}

void drawStringChinese12px(benchmark::State& state)
{
    BenchCanvas canvas(200, 30);
    GpFont font = songFont(12);
    GpBrush brush {};
    (void)gdipCreateSolidFill(0xFF202020, brush);
    for (auto _ : state) {
        if (gdipDrawString(
                canvas.graphics, tenCharacters, font, RectF { 6, 5, 0, 0 }, GpStringFormat {}, brush)
            != GpStatus::Ok) {
            state.SkipWithError("draw string failed");
            break;
        }
    }
    (void)gdipDeleteBrush(brush);
    (void)gdipDeleteFont(font);
}
BENCHMARK(drawStringChinese12px)->Unit(benchmark::kMicrosecond);

// Family, font and brush made and deleted around the drawing, as every paint does.
void drawStringChinese12pxWithNewFont(benchmark::State& state)
{
    BenchCanvas canvas(200, 30);
    for (auto _ : state) {
        GpFont font = songFont(12);
        GpBrush brush {};
        (void)gdipCreateSolidFill(0xFF202020, brush);
        GpStatus status = gdipDrawString(
            canvas.graphics, tenCharacters, font, RectF { 6, 5, 0, 0 }, GpStringFormat {}, brush);
        (void)gdipDeleteBrush(brush);
        (void)gdipDeleteFont(font);
        if (status != GpStatus::Ok) {
            state.SkipWithError("draw string failed");
            break;
        }
    }
}
BENCHMARK(drawStringChinese12pxWithNewFont)->Unit(benchmark::kMicrosecond);

void appendToBytes(png_structp png, png_bytep data, size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Smooth colour with noise in the low byte of every sample, so it barely compresses.
std::vector<uint8_t> noisyPng16(uint32_t width, uint32_t height)
{
    std::mt19937 random(20240601);
    std::vector<std::vector<uint8_t>> rows(height, std::vector<uint8_t>(size_t(width) * 8));
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t high[4] = { x * 255 / width, y * 255 / height, (x + y) & 0xFF, 0xC0 + (x & 0x3F) };
            for (int k = 0; k < 4; ++k) {
                rows[y][x * 8 + k * 2] = uint8_t(high[k]);
                rows[y][x * 8 + k * 2 + 1] = uint8_t(random() & 0x5F);
            }
        }
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendToBytes, nullptr);
    png_set_IHDR(png, info, width, height, 16, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (std::vector<uint8_t>& row : rows)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

void decodeAndDrawPng16(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = noisyPng16(300, 160);
    BenchCanvas canvas(300, 160);
    for (auto _ : state) {
        GpImage image {};
        if (gdipLoadImageFromBytes(bytes, image) != GpStatus::Ok
            || gdipDrawImageRect(canvas.graphics, image, 0, 0, 300, 160) != GpStatus::Ok) {
            state.SkipWithError("decode or draw failed");
            break;
        }
        (void)gdipDisposeImage(image);
    }
    state.counters["file_bytes"] = double(bytes.size());
}
BENCHMARK(decodeAndDrawPng16)->Unit(benchmark::kMicrosecond);

} // namespace
