// Owning pointers for GObject-based handles (pixbufs, cursors, CSS providers, D-Bus
// connections): the reference is dropped when the pointer goes. Used throughout the
// GTK backend.
#pragma once

#include <glib-object.h>
#include <memory>

namespace plat::gtk {

struct GObjectUnref {
    void operator()(void* object) const
    {
        if (object)
            g_object_unref(object);
    }
};

template <typename T> using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// Takes over a reference the caller owns (a new object, or one it referenced).
template <typename T> GObjectPtr<T> adoptObject(T* object) { return GObjectPtr<T>(object); }

} // namespace plat::gtk
