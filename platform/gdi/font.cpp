// Font objects; see font.h.
#include "platform/gdi/font.h"

#include "platform/gdi/gdi_internal.h"

namespace plat {

Hfont createFontIndirect(const FontDescription& description)
{
    GdiObjectRecord record;
    record.kind = GdiKind::Font;
    record.font = description;
    return addObject(std::move(record));
}

Hfont createFont(int32_t height, int32_t width, int32_t escapement, int32_t orientation, int32_t weight,
    uint32_t italic, uint32_t underline, uint32_t strikeOut, uint32_t charSet, uint32_t outPrecision,
    uint32_t clipPrecision, uint32_t quality, uint32_t pitchAndFamily, const std::string& faceName)
{
    FontDescription description;
    description.height = height;
    description.width = width;
    description.escapement = escapement;
    description.orientation = orientation;
    description.weight = weight;
    description.italic = italic;
    description.underline = underline;
    description.strikeOut = strikeOut;
    description.charSet = charSet;
    description.outPrecision = outPrecision;
    description.clipPrecision = clipPrecision;
    description.quality = quality;
    description.pitchAndFamily = pitchAndFamily;
    description.faceName = faceName;
    return createFontIndirect(description);
}

int32_t getFontDescription(Hfont font, FontDescription& out)
{
    const GdiObjectRecord* record = findObject(font, GdiKind::Font);
    if (!record)
        return 0;
    out = record->font;
    return 1;
}

} // namespace plat
