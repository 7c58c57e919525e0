// The gallery against its golden picture. Text is drawn by the system's fonts, whose
// hinting may differ by a pixel between machines, so the comparison allows a small
// share of pixels to differ; a painter that moves, recolours or drops a control
// changes far more than that. Rewrite the golden picture with
//   build/tools/skin_gallery tests/skin/golden/skin-gallery.png
// after a deliberate change, and look at it.
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/window.h"
#include "platform/core/window_system.h"
#include "platform/gdi/surface.h"
#include "skin/controls/skin_controls.h"
#include "skin/controls/skin_lookup.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/skin_globals.h"
#include "skin/engine/skin_registry.h"
#include "skin/gallery/skin_gallery.h"
#include "skin/paint/skin_painter.h"

#include <cairo.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

// Per channel, what still counts as the same colour.
constexpr int channelTolerance = 40;
// The share of pixels allowed to differ more than that.
constexpr double differingShare = 0.02;

int channelDistance(uint32_t a, uint32_t b)
{
    int worst = 0;
    for (int shift : { 0, 8, 16 }) {
        const int d = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        worst = std::max(worst, d);
    }
    return worst;
}

// The skin objects and a headless window system for the test, undone however it ends.
class SkinGallery : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::resetWindowSystem();
        plat::installBackend(&backend);
        saved = skinGlobals();
        skinGlobals() = SkinGlobals { &controls, &engine, &painter, &lookup, &registry, &restore };
    }
    void TearDown() override
    {
        plat::resetWindowSystem();
        skinGlobals() = saved;
        plat::installBackend(nullptr);
    }

    plat::HeadlessBackend backend;
    SkinRegistry registry;
    SkinLookup lookup;
    SkinPainter painter;
    SkinControls controls;
    SkinEngine engine;
    SkinRestoreRect restore;
    SkinGlobals saved;
};

TEST_F(SkinGallery, MatchesItsGoldenPicture)
{
    const plat::Hwnd window = buildSkinGallery();
    ASSERT_NE(window, 0u);
    plat::Surface* drawn = plat::windowSurface(window);
    ASSERT_NE(drawn, nullptr);

    const std::string goldenPath = std::string(QUORLIN_SOURCE_DIR) + "/tests/skin/golden/skin-gallery.png";
    cairo_surface_t* golden = cairo_image_surface_create_from_png(goldenPath.c_str());
    ASSERT_EQ(cairo_surface_status(golden), CAIRO_STATUS_SUCCESS) << goldenPath;
    ASSERT_EQ(cairo_image_surface_get_width(golden), drawn->width());
    ASSERT_EQ(cairo_image_surface_get_height(golden), drawn->height());

    cairo_surface_flush(golden);
    const unsigned char* goldenData = cairo_image_surface_get_data(golden);
    const int stride = cairo_image_surface_get_stride(golden);
    int64_t differing = 0;
    drawn->beginAccess();
    for (int32_t y = 0; y < drawn->height(); ++y) {
        const uint32_t* row = drawn->row(y);
        const auto* goldenRow
            = reinterpret_cast<const uint32_t*>(goldenData + static_cast<ptrdiff_t>(y) * stride);
        for (int32_t x = 0; x < drawn->width(); ++x)
            differing += channelDistance(row[x], goldenRow[x]) > channelTolerance;
    }
    drawn->endAccess();
    cairo_surface_destroy(golden);
    const double share = static_cast<double>(differing) / (drawn->width() * drawn->height());
    EXPECT_LT(share, differingShare) << differing << " pixels differ";
}

} // namespace
