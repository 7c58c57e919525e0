// bench: quorlin_platform
// The drawing API as a control paint uses it on a memory context: a 10-character
// Chinese text at 12 px in the skin font (with the font made once, and made anew
// as each paint does), and decode + draw + dispose of a 300 x 160 16-bit RGBA PNG of
// about 220 KB into a 300 x 160 surface.
#include "bench/noisy_png.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/window_system.h"
#include "platform/draw/flat_api.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"

#include <benchmark/benchmark.h>
#include <cstdint>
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
