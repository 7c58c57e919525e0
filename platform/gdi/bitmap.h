// Bitmaps: RGB24 surfaces that memory device contexts draw on. UI thread only.
#pragma once

#include "platform/core/handles.h"

#include <cstdint>

namespace plat {

class Surface;

// A new black bitmap of the size, for any live context. Width or height 0 gives the
// shared 1x1 default bitmap (deleting it does nothing). 0 for a dead context, a
// negative size or a size too large to allocate.
Hbitmap createCompatibleBitmap(Hdc hdc, int32_t width, int32_t height);
// 1 and the size of a live bitmap, else 0.
int32_t getBitmapSize(Hbitmap bitmap, int32_t& width, int32_t& height);
// The bitmap's surface, or null. For the drawing layers and tests.
Surface* bitmapSurface(Hbitmap bitmap);

} // namespace plat
