// RGB24 Cairo image surfaces; see surface.h.
#include "platform/gdi/surface.h"

#include <algorithm>
#include <cstring>

namespace plat {

std::unique_ptr<Surface> Surface::create(int32_t width, int32_t height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Cairo zero-fills new image surfaces: black, as a new bitmap must be.
    return std::unique_ptr<Surface>(new Surface(surface, width, height));
}

Surface::Surface(cairo_surface_t* surface, int32_t width, int32_t height)
    : m_surface(surface)
    , m_width(width)
    , m_height(height)
    , m_data(cairo_image_surface_get_data(surface))
    , m_stride(cairo_image_surface_get_stride(surface))
{
}

Surface::~Surface() { cairo_surface_destroy(m_surface); }

void Surface::beginAccess() { cairo_surface_flush(m_surface); }

void Surface::endAccess() { cairo_surface_mark_dirty(m_surface); }

uint32_t* Surface::row(int32_t y)
{
    return reinterpret_cast<uint32_t*>(m_data + static_cast<size_t>(y) * m_stride);
}

const uint32_t* Surface::row(int32_t y) const
{
    return reinterpret_cast<const uint32_t*>(m_data + static_cast<size_t>(y) * m_stride);
}

int32_t Surface::resize(int32_t width, int32_t height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == m_width && height == m_height)
        return 1;
    cairo_surface_t* fresh = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(fresh) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(fresh);
        return 0;
    }
    cairo_surface_flush(m_surface);
    unsigned char* freshData = cairo_image_surface_get_data(fresh);
    int32_t freshStride = cairo_image_surface_get_stride(fresh);
    int32_t keptWidth = std::min(width, m_width);
    int32_t keptHeight = std::min(height, m_height);
    for (int32_t y = 0; keptWidth > 0 && y < keptHeight; ++y)
        std::memcpy(freshData + static_cast<size_t>(y) * freshStride,
            m_data + static_cast<size_t>(y) * m_stride, static_cast<size_t>(keptWidth) * 4);
    cairo_surface_mark_dirty(fresh);
    cairo_surface_destroy(m_surface);
    m_surface = fresh;
    m_width = width;
    m_height = height;
    m_data = freshData;
    m_stride = freshStride;
    return 1;
}

int32_t Surface::writePng(const char* path)
{
    if (m_width == 0 || m_height == 0)
        return 0;
    cairo_surface_flush(m_surface);
    return cairo_surface_write_to_png(m_surface, path) == CAIRO_STATUS_SUCCESS ? 1 : 0;
}

} // namespace plat
