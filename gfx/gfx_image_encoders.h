// The installed image encoders as the gfx layer sees them: the list of records and
// the encoder for a format. Used by GfxImage's saving operations; callers may read
// the list themselves.
#pragma once

#include "gfx/gfx_image_types.h"
#include "platform/draw/image/draw_image_types.h"

#include <string_view>
#include <vector>

// One record per encoder (BMP, JPEG, GIF, TIFF, PNG), in the drawing API's order;
// empty when the list cannot be read (lastGdiplusStatus says why).
std::vector<GfxEncoderRecord> imageEncoders();
// The class id of the first encoder whose format id text equals `formatId`
// (compared as texts, so the case matters as the encoder list gives it). false when
// none does.
bool encoderClassIdFor(std::string_view formatId, plat::Guid& classId);
