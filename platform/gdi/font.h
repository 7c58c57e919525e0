// Fonts: a font object holds the description its creator asked for; the drawing
// layers realise it when they draw text. UI thread only.
#pragma once

#include "platform/core/handles.h"

#include <cstdint>
#include <string>

namespace plat {

constexpr uint32_t GB2312_CHARSET = 134;
constexpr int32_t FW_NORMAL = 400;
constexpr int32_t FW_BOLD = 700;

struct FontDescription {
    int32_t height = 0; // cell height in pixels when positive, character height when negative
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 0; // 0 = default (normal)
    uint32_t italic = 0;
    uint32_t underline = 0;
    uint32_t strikeOut = 0;
    uint32_t charSet = 0;
    uint32_t outPrecision = 0;
    uint32_t clipPrecision = 0;
    uint32_t quality = 0;
    uint32_t pitchAndFamily = 0;
    std::string faceName; // GBK
};

// The arguments of Win32's CreateFontA, stored as given. Returns a new font handle;
// never fails.
Hfont createFont(int32_t height, int32_t width, int32_t escapement, int32_t orientation, int32_t weight,
    uint32_t italic, uint32_t underline, uint32_t strikeOut, uint32_t charSet, uint32_t outPrecision,
    uint32_t clipPrecision, uint32_t quality, uint32_t pitchAndFamily, const std::string& faceName);
Hfont createFontIndirect(const FontDescription& description);

// 1 and a copy of the description for a live font (stock fonts included), else 0.
int32_t getFontDescription(Hfont font, FontDescription& out);

} // namespace plat
