// The memory operations of GfxObject; the handle operations are inline.
#include "gfx/gfx_object.h"

#include <cstdlib>

void* GfxObject::gdipAllocate(size_t size) { return std::malloc(size); }

void GfxObject::gdipRelease(void* address) { std::free(address); }
