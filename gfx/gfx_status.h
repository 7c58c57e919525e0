// The Gfx layer's shared state and text edges: the process-wide status of the last
// drawing call, and the GBK <-> UTF-16 conversions every text crossing into or out of
// the drawing API goes through. Used by every Gfx class; UI thread only, no locking.
#pragma once

#include "platform/draw/draw_status.h"

#include <cstdint>
#include <string>
#include <string_view>

// The status (GpStatus value, 0 = Ok) of the most recent drawing call any Gfx object
// made, or 2 (InvalidParameter) when an operation refused its own arguments. A
// diagnostic only: nothing in the layer reads it back.
extern int32_t lastGdiplusStatus;

// Stores the status in lastGdiplusStatus; 1 when it is Ok, else 0.
int32_t storeGdiplusStatus(plat::GpStatus status);

// The GBK text as UTF-16, every byte of it converted (an embedded NUL stays a NUL, and
// the drawing calls stop there). The empty text gives the empty text, whose c_str() is
// the terminator alone.
std::u16string toWide(std::string_view gbk);

// The UTF-16 text up to its first NUL as GBK; characters GBK lacks become '?'.
std::string fromWide(std::u16string_view text);
