// Draws the skin gallery (every control kind in several states) headless and writes
// it as a PNG: the quickest way to see what a painter change does.
// Usage: skin_gallery [output.png]
#include "skin/gallery/skin_gallery.h"

#include "platform/backend/headless/headless_backend.h"
#include "platform/core/window_system.h"
#include "skin/controls/skin_controls.h"
#include "skin/controls/skin_lookup.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/skin_globals.h"
#include "skin/engine/skin_registry.h"
#include "skin/paint/skin_painter.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    const std::string output = argc > 1 ? argv[1] : "skin-gallery.png";
    plat::HeadlessBackend backend;
    plat::installBackend(&backend);
    SkinRegistry registry;
    SkinLookup lookup;
    SkinPainter painter;
    SkinControls controls;
    SkinEngine engine;
    SkinRestoreRect restore;
    skinGlobals() = SkinGlobals { &controls, &engine, &painter, &lookup, &registry, &restore };

    const plat::Hwnd window = buildSkinGallery();
    const int32_t saved = window ? plat::saveWindowPng(window, output) : 0;
    plat::resetWindowSystem();
    skinGlobals() = SkinGlobals {};
    plat::installBackend(nullptr);
    if (!saved) {
        std::fprintf(stderr, "skin_gallery: could not draw or write %s\n", output.c_str());
        return 1;
    }
    std::printf("%s\n", output.c_str());
    return 0;
}
