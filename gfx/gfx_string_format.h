// GfxStringFormat: one string format of the drawing API (flags, alignment, line
// alignment, trimming, hot-key prefix, tab stops, digit substitution, measurable
// character ranges). The painters pass an empty object (handle 0), which draw string
// takes as the generic default format, and destroy it afterwards.
#pragma once

#include "gfx/gfx_object.h"
#include "platform/draw/draw_status.h"
#include "platform/draw/text/draw_string_format.h"

#include <vector>

class GfxStringFormat : public GfxObject {
public:
    void destroy() override { (void)deleteStringFormat(); }
    void storeHandle(uint32_t h) override { m_format = static_cast<plat::GpStringFormat>(h); }
    GfxStringFormat copy() const { return *this; }
    plat::GpStringFormat format() const { return m_format; }

    // Class operations, in table order. Results 1 on Ok, else 0; statuses go to
    // lastGdiplusStatus. Getters return the value read (0 when the call failed).
    // Enumerations are passed as their GDI+ values (draw_string_format.h).

    // 0 without any call when no format is held; otherwise deletes it and clears the
    // handle (a made-up handle is refused with InvalidParameter and cleared too).
    int32_t deleteStringFormat();
    // A new format with the flags (StringFormatFlags*) and language.
    int32_t createStringFormat(int32_t flags, int32_t language = 0);
    // A new format with the generic default or generic typographic settings; the
    // object owns it like any other.
    int32_t stringFormatGetGenericDefault();
    int32_t stringFormatGetGenericTypographic();
    // A copy of this format into `target`.
    int32_t cloneStringFormat(GfxStringFormat& target) const;
    int32_t setStringFormatFlags(int32_t flags);
    int32_t getStringFormatFlags();
    // GpStringAlignment: 0 near, 1 centre, 2 far.
    int32_t setStringFormatAlign(int32_t align);
    int32_t getStringFormatAlign();
    int32_t setStringFormatLineAlign(int32_t align);
    int32_t getStringFormatLineAlign();
    // GpStringTrimming 0..5.
    int32_t setStringFormatTrimming(int32_t trimming);
    int32_t getStringFormatTrimming();
    // GpHotkeyPrefix: 0 none, 1 show, 2 hide.
    int32_t setStringFormatHotkeyPrefix(int32_t prefix);
    int32_t getStringFormatHotkeyPrefix();
    // The first tab's offset and the distances between the stops.
    int32_t setStringFormatTabStops(float firstTabOffset, const std::vector<float>& tabStops);
    // Replaces `tabStops` with the format's stops and returns their count (0 when a
    // call failed, leaving the array as it was); the first offset through the output.
    int32_t getStringFormatTabStops(std::vector<float>& tabStops, float& firstTabOffset);
    // GpStringDigitSubstitute 0..3 and the language it is for.
    int32_t setStringFormatDigitSubstitution(int32_t language, int32_t method);
    // The method; the language through the output (0 when the call failed).
    int32_t getStringFormatDigitSubstitution(int32_t& language);
    // The ranges ({first, length} records) measure character ranges measures.
    int32_t setStringFormatMeasurableCharacterRanges(const std::vector<plat::CharacterRange>& ranges);
    int32_t getStringFormatMeasurableCharacterRangeCount();

private:
    plat::GpStringFormat m_format {};
};
