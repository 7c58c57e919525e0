// lastGdiplusStatus and the text conversions of the Gfx layer, over the platform's
// code page 936 tables.
#include "gfx/gfx_status.h"

#include "platform/text/code_page.h"

int32_t lastGdiplusStatus = 0;

int32_t storeGdiplusStatus(plat::GpStatus status)
{
    lastGdiplusStatus = static_cast<int32_t>(status);
    return status == plat::GpStatus::Ok ? 1 : 0;
}

std::u16string toWide(std::string_view gbk) { return plat::gbkToUtf16(gbk); }

std::string fromWide(std::u16string_view text)
{
    size_t end = text.find(u'\0');
    if (end != std::u16string_view::npos)
        text = text.substr(0, end);
    return plat::utf16ToGbk(text);
}
