// The fixture of the shape tests: graphics objects, pens and brushes made for one
// test and deleted after it, and the canvas read back as a picture of text rows.
#pragma once

#include "draw_test_canvas.h"
#include "platform/draw/flat_api.h"
#include "window_test_fixture.h"

#include <string>
#include <vector>

namespace plattest {

class DrawShapesTest : public WindowSystemTest {
protected:
    static constexpr uint32_t white = 0xFFFFFF;
    static constexpr uint32_t black = 0x000000;

    void TearDown() override
    {
        for (plat::GpPen p : m_pens)
            (void)plat::gdipDeletePen(p);
        for (plat::GpBrush b : m_brushes)
            (void)plat::gdipDeleteBrush(b);
        for (plat::GpGraphics g : m_graphics)
            (void)plat::gdipDeleteGraphics(g);
        WindowSystemTest::TearDown();
    }
    plat::GpGraphics graphicsOn(
        const DrawCanvas& canvas, plat::GpSmoothingMode mode = plat::GpSmoothingMode::None)
    {
        plat::GpGraphics graphics {};
        EXPECT_EQ(plat::gdipCreateFromHdc(canvas.dc, graphics), plat::GpStatus::Ok);
        EXPECT_EQ(plat::gdipSetSmoothingMode(graphics, mode), plat::GpStatus::Ok);
        m_graphics.push_back(graphics);
        return graphics;
    }
    plat::GpPen pen(float width, plat::Argb colour = 0xFFFFFFFF)
    {
        plat::GpPen made {};
        EXPECT_EQ(plat::gdipCreatePen1(colour, width, plat::GpUnit::Pixel, made), plat::GpStatus::Ok);
        m_pens.push_back(made);
        return made;
    }
    plat::GpBrush brush(plat::Argb colour = 0xFFFFFFFF)
    {
        plat::GpBrush made {};
        EXPECT_EQ(plat::gdipCreateSolidFill(colour, made), plat::GpStatus::Ok);
        m_brushes.push_back(made);
        return made;
    }
    // The canvas as '#' (white), '.' (black) and '?' (anything else), one text a row.
    static std::vector<std::string> picture(const DrawCanvas& canvas)
    {
        std::vector<std::string> rows;
        for (int32_t y = 0; y < canvas.height; ++y) {
            std::string row;
            for (int32_t x = 0; x < canvas.width; ++x) {
                uint32_t p = canvas.pixel(x, y);
                row += p == white ? '#' : p == black ? '.' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }

private:
    std::vector<plat::GpPen> m_pens;
    std::vector<plat::GpBrush> m_brushes;
    std::vector<plat::GpGraphics> m_graphics;
};

} // namespace plattest
