// Where the skin layer finds the process's service objects, its registry and the
// shared restore rectangle. The application owns them (its globals) and points this
// table at them at start; tests point it at their own. Nothing here owns anything.
#pragma once

#include <cstdint>

class SkinControls;
class SkinEngine;
class SkinPainter;
class SkinLookup;
class SkinRegistry;

// The window rectangle saved by the maximise action, screen coordinates.
struct SkinRestoreRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

struct SkinGlobals {
    SkinControls* controls = nullptr;
    SkinEngine* engine = nullptr;
    SkinPainter* painter = nullptr;
    SkinLookup* lookup = nullptr;
    SkinRegistry* registry = nullptr;
    SkinRestoreRect* restoreRect = nullptr;
};

SkinGlobals& skinGlobals();
