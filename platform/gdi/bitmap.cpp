// Bitmaps; see bitmap.h.
#include "platform/gdi/bitmap.h"

#include "platform/gdi/gdi_internal.h"

namespace plat {

Hbitmap createCompatibleBitmap(Hdc hdc, int32_t width, int32_t height)
{
    if (!findDc(hdc) || width < 0 || height < 0)
        return 0;
    if (width == 0 || height == 0) {
        ensureStockObjects();
        return gdiState().defaultBitmap;
    }
    std::unique_ptr<Surface> surface = Surface::create(width, height);
    if (!surface)
        return 0;
    GdiObjectRecord record;
    record.kind = GdiKind::Bitmap;
    record.bitmap = std::move(surface);
    return addObject(std::move(record));
}

int32_t getBitmapSize(Hbitmap bitmap, int32_t& width, int32_t& height)
{
    const GdiObjectRecord* record = findObject(bitmap, GdiKind::Bitmap);
    if (!record || !record->bitmap)
        return 0;
    width = record->bitmap->width();
    height = record->bitmap->height();
    return 1;
}

Surface* bitmapSurface(Hbitmap bitmap)
{
    GdiObjectRecord* record = findObject(bitmap, GdiKind::Bitmap);
    return record ? record->bitmap.get() : nullptr;
}

} // namespace plat
