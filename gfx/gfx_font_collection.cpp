// GfxFontCollection over the drawing API's installed font collection
// (platform/draw/text/draw_text.h).
#include "gfx/gfx_font_collection.h"

#include "gfx/gfx_font_family.h"
#include "gfx/gfx_status.h"
#include "platform/draw/text/draw_text.h"

int32_t GfxFontCollection::getFontCollectionFamilyCount()
{
    int32_t count = 0;
    storeGdiplusStatus(
        plat::gdipGetFontCollectionFamilyCount(static_cast<plat::GpFontCollection>(m_collection), count));
    return count;
}

int32_t GfxFontCollection::getFontCollectionFamilyList(int32_t count, std::vector<GfxFontFamily>& families)
{
    if (count < 1)
        return storeGdiplusStatus(plat::GpStatus::InvalidParameter);
    std::vector<plat::GpFontFamily> native(static_cast<size_t>(count));
    int32_t found = 0;
    int32_t ok = storeGdiplusStatus(plat::gdipGetFontCollectionFamilyList(
        static_cast<plat::GpFontCollection>(m_collection), count, native.data(), found));
    if (!ok)
        return 0;
    std::vector<GfxFontFamily> made(static_cast<size_t>(count));
    for (int32_t i = 0; i < found && i < count; ++i)
        made[static_cast<size_t>(i)].setHandle(static_cast<uint32_t>(native[static_cast<size_t>(i)]));
    families = std::move(made);
    return 1;
}
