// A window holding every control kind in several states, for looking at the painters
// and for the gallery's golden picture. Builds on the process's skin objects
// (skinGlobals() must point at a registry, painter, lookup, controls and engine) and
// on an installed backend. Its own library (quorlin_skin_gallery), linked by the tools
// and the tests only: the player never shows it.
#pragma once

#include "platform/core/handles.h"

constexpr int32_t galleryWidth = 640;
constexpr int32_t galleryHeight = 560;

// Creates, skins, fills and paints the gallery window; returns it (0 on failure).
plat::Hwnd buildSkinGallery();
