// GfxNativeObject: a handle of a drawing-API object the layer has no class for (a
// matrix, a path, image attributes, a custom line cap, a cached bitmap, a metafile),
// passed by reference to the operations that take one. Whoever made the native object
// deletes it with the drawing API's own call; destroy does nothing.
#pragma once

#include "gfx/gfx_object.h"

class GfxNativeObject : public GfxObject {
public:
    GfxNativeObject() = default;
    explicit GfxNativeObject(uint32_t handle) { setHandle(handle); }
    void destroy() override { }
    void storeHandle(uint32_t) override { }
    GfxNativeObject copy() const { return *this; }
};
