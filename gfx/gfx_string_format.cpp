// GfxStringFormat over the drawing API's string formats
// (platform/draw/text/draw_string_format.h).
#include "gfx/gfx_string_format.h"

#include "gfx/gfx_status.h"

using plat::GpStringFormat;

namespace {

// The create shape: the new handle goes through setHandle whatever the outcome
// (none on failure).
int32_t created(GfxStringFormat& object, plat::GpStatus status, GpStringFormat made)
{
    int32_t ok = storeGdiplusStatus(status);
    object.setHandle(static_cast<uint32_t>(made));
    return ok;
}

} // namespace

int32_t GfxStringFormat::deleteStringFormat()
{
    if (m_format == GpStringFormat {})
        return 0;
    int32_t ok = storeGdiplusStatus(plat::gdipDeleteStringFormat(m_format));
    setHandle(0);
    return ok;
}

int32_t GfxStringFormat::createStringFormat(int32_t flags, int32_t language)
{
    GpStringFormat made {};
    plat::GpStatus status = plat::gdipCreateStringFormat(flags, static_cast<uint16_t>(language), made);
    return created(*this, status, made);
}

int32_t GfxStringFormat::stringFormatGetGenericDefault()
{
    GpStringFormat made {};
    plat::GpStatus status = plat::gdipStringFormatGetGenericDefault(made);
    return created(*this, status, made);
}

int32_t GfxStringFormat::stringFormatGetGenericTypographic()
{
    GpStringFormat made {};
    plat::GpStatus status = plat::gdipStringFormatGetGenericTypographic(made);
    return created(*this, status, made);
}

int32_t GfxStringFormat::cloneStringFormat(GfxStringFormat& target) const
{
    GpStringFormat made {};
    plat::GpStatus status = plat::gdipCloneStringFormat(m_format, made);
    return created(target, status, made);
}

int32_t GfxStringFormat::setStringFormatFlags(int32_t flags)
{
    return storeGdiplusStatus(plat::gdipSetStringFormatFlags(m_format, flags));
}

int32_t GfxStringFormat::getStringFormatFlags()
{
    int32_t flags = 0;
    storeGdiplusStatus(plat::gdipGetStringFormatFlags(m_format, flags));
    return flags;
}

int32_t GfxStringFormat::setStringFormatAlign(int32_t align)
{
    return storeGdiplusStatus(
        plat::gdipSetStringFormatAlign(m_format, static_cast<plat::GpStringAlignment>(align)));
}

int32_t GfxStringFormat::getStringFormatAlign()
{
    plat::GpStringAlignment align {};
    storeGdiplusStatus(plat::gdipGetStringFormatAlign(m_format, align));
    return static_cast<int32_t>(align);
}

int32_t GfxStringFormat::setStringFormatLineAlign(int32_t align)
{
    return storeGdiplusStatus(
        plat::gdipSetStringFormatLineAlign(m_format, static_cast<plat::GpStringAlignment>(align)));
}

int32_t GfxStringFormat::getStringFormatLineAlign()
{
    plat::GpStringAlignment align {};
    storeGdiplusStatus(plat::gdipGetStringFormatLineAlign(m_format, align));
    return static_cast<int32_t>(align);
}

int32_t GfxStringFormat::setStringFormatTrimming(int32_t trimming)
{
    return storeGdiplusStatus(
        plat::gdipSetStringFormatTrimming(m_format, static_cast<plat::GpStringTrimming>(trimming)));
}

int32_t GfxStringFormat::getStringFormatTrimming()
{
    plat::GpStringTrimming trimming {};
    storeGdiplusStatus(plat::gdipGetStringFormatTrimming(m_format, trimming));
    return static_cast<int32_t>(trimming);
}

int32_t GfxStringFormat::setStringFormatHotkeyPrefix(int32_t prefix)
{
    return storeGdiplusStatus(
        plat::gdipSetStringFormatHotkeyPrefix(m_format, static_cast<plat::GpHotkeyPrefix>(prefix)));
}

int32_t GfxStringFormat::getStringFormatHotkeyPrefix()
{
    plat::GpHotkeyPrefix prefix {};
    storeGdiplusStatus(plat::gdipGetStringFormatHotkeyPrefix(m_format, prefix));
    return static_cast<int32_t>(prefix);
}

int32_t GfxStringFormat::setStringFormatTabStops(float firstTabOffset, const std::vector<float>& tabStops)
{
    return storeGdiplusStatus(plat::gdipSetStringFormatTabStops(m_format, firstTabOffset,
        static_cast<int32_t>(tabStops.size()), tabStops.empty() ? nullptr : tabStops.data()));
}

int32_t GfxStringFormat::getStringFormatTabStops(std::vector<float>& tabStops, float& firstTabOffset)
{
    firstTabOffset = 0;
    int32_t count = 0;
    if (!storeGdiplusStatus(plat::gdipGetStringFormatTabStopCount(m_format, count)))
        return 0;
    std::vector<float> stops(static_cast<size_t>(count));
    if (!storeGdiplusStatus(plat::gdipGetStringFormatTabStops(
            m_format, count, firstTabOffset, stops.empty() ? nullptr : stops.data())))
        return 0;
    tabStops = std::move(stops);
    return count;
}

int32_t GfxStringFormat::setStringFormatDigitSubstitution(int32_t language, int32_t method)
{
    return storeGdiplusStatus(plat::gdipSetStringFormatDigitSubstitution(
        m_format, static_cast<uint16_t>(language), static_cast<plat::GpStringDigitSubstitute>(method)));
}

int32_t GfxStringFormat::getStringFormatDigitSubstitution(int32_t& language)
{
    uint16_t readLanguage = 0;
    plat::GpStringDigitSubstitute method {};
    storeGdiplusStatus(plat::gdipGetStringFormatDigitSubstitution(m_format, &readLanguage, &method));
    language = readLanguage;
    return static_cast<int32_t>(method);
}

int32_t GfxStringFormat::setStringFormatMeasurableCharacterRanges(
    const std::vector<plat::CharacterRange>& ranges)
{
    return storeGdiplusStatus(plat::gdipSetStringFormatMeasurableCharacterRanges(
        m_format, static_cast<int32_t>(ranges.size()), ranges.empty() ? nullptr : ranges.data()));
}

int32_t GfxStringFormat::getStringFormatMeasurableCharacterRangeCount()
{
    int32_t count = 0;
    storeGdiplusStatus(plat::gdipGetStringFormatMeasurableCharacterRangeCount(m_format, count));
    return count;
}
