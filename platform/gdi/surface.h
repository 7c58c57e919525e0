// A pixel surface: an RGB24 Cairo image surface (one 32-bit word per pixel,
// 0x00RRGGBB, top byte unused). Windows hold one as what the screen shows; bitmaps
// are one. The blits read and write the pixels directly; the drawing layer draws on
// cairo() and must flush as Cairo requires.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <memory>

namespace plat {

class Surface {
public:
    // A black surface of the given size (negative sizes count as 0), or null when
    // Cairo cannot make one (too large).
    static std::unique_ptr<Surface> create(int32_t width, int32_t height);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    cairo_surface_t* cairo() const { return m_surface; }

    // Pixel access: call beginAccess() before reading or writing words through
    // row(), endAccess() after writing, so Cairo's own drawing stays coherent.
    void beginAccess();
    void endAccess();
    uint32_t* row(int32_t y);
    const uint32_t* row(int32_t y) const;

    // Gives the surface a new size, keeping the pixels of the top-left part both
    // sizes share; new pixels are black. 1 when done, 0 when Cairo failed (the old
    // surface is kept).
    int32_t resize(int32_t width, int32_t height);

    // cairo_surface_write_to_png; 1 when written, 0 otherwise.
    int32_t writePng(const char* path);

private:
    Surface(cairo_surface_t* surface, int32_t width, int32_t height);
    cairo_surface_t* m_surface;
    int32_t m_width;
    int32_t m_height;
    unsigned char* m_data;
    int32_t m_stride;
};

// COLORREF (0x00BBGGRR) <-> surface pixel (0x00RRGGBB).
inline uint32_t pixelFromColorref(uint32_t colorref)
{
    return ((colorref & 0xFFu) << 16) | (colorref & 0xFF00u) | ((colorref >> 16) & 0xFFu);
}
inline uint32_t colorrefFromPixel(uint32_t pixel)
{
    return ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}

} // namespace plat
