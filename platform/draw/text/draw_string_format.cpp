// String format records and their setters and getters; see draw_string_format.h.
// Draw string and measure string (draw_text.cpp) read the records.
#include "platform/draw/text/draw_string_format.h"

#include "platform/core/process_state.h"
#include "platform/draw/text/draw_text_records.h"

#include <algorithm>
#include <cmath>

namespace plat::draw {

// Holds the layout settings of string formats in a handle table and checks them on the way in. New
// formats, be they plain, generic or cloned, pass through addFormat as a complete record, so later
// changes to one do not reach another. The setters check the handle and the value before they
// write, which leaves the record as it was when a call is refused. Getters with reference outputs
// put a neutral value there before the lookup, so the status is what tells a failure from a stored
// zero.
HandleTable<GpStringFormat, StringFormatRecord>& stringFormatTable()
{
    static ProcessState<HandleTable<GpStringFormat, StringFormatRecord>> table;
    return table.get();
}

} // namespace plat::draw

namespace plat {

using namespace draw;

namespace {

// An enum with a fixed underlying type can carry any int32_t a caller casts to it, so the number
// itself is tested: 0 to 2, Near to Far.
bool validAlignment(GpStringAlignment align)
{
    int32_t v = static_cast<int32_t>(align);
    return v >= 0 && v <= 2;
}

// Takes the record by value: the caller's copy is complete before the table is touched, which
// matters when the source is itself an entry of the table.
GpStatus addFormat(StringFormatRecord record, GpStringFormat& out)
{
    out = stringFormatTable().add(std::move(record));
    return GpStatus::Ok;
}

} // namespace

// Settings other than the flags and language keep the record's initial values, the same ones
// gdipStringFormatGetGenericDefault hands out.
GpStatus gdipCreateStringFormat(int32_t flags, uint16_t language, GpStringFormat& out)
{
    out = GpStringFormat {};
    // Bits GDI+ does not define are kept as given: they change nothing here.
    StringFormatRecord record;
    record.flags = flags;
    record.language = language;
    return addFormat(std::move(record), out);
}

GpStatus gdipDeleteStringFormat(GpStringFormat format)
{
    return stringFormatTable().remove(format) ? GpStatus::Ok : GpStatus::InvalidParameter;
}

GpStatus gdipStringFormatGetGenericDefault(GpStringFormat& out)
{
    // The initial values of StringFormatRecord are the generic default, so a change to them alters
    // this format and those of gdipCreateStringFormat alike.
    return addFormat(StringFormatRecord {}, out);
}

GpStatus gdipStringFormatGetGenericTypographic(GpStringFormat& out)
{
    StringFormatRecord record;
    // The three bits make 0x0004 + 0x2000 + 0x4000 = 0x6004.
    record.flags = StringFormatFlagsNoFitBlackBox | StringFormatFlagsLineLimit | StringFormatFlagsNoClip;
    record.trimming = GpStringTrimming::None;
    // Kept apart from the flags, so a later gdipSetStringFormatFlags does not turn it off; a clone
    // carries it along.
    record.typographic = true;
    return addFormat(std::move(record), out);
}

GpStatus gdipCloneStringFormat(GpStringFormat format, GpStringFormat& out)
{
    out = GpStringFormat {};
    const StringFormatRecord* record = stringFormatTable().find(format);
    if (!record)
        return GpStatus::InvalidParameter;
    // Copies the whole record, tab stops and character ranges included.
    return addFormat(*record, out);
}

// Replaces the whole set of bits. Setting 0x1000 on a typographic format leaves 0x1000 and drops
// its 0x6004; to add a bit, read the flags, combine and write them back.
GpStatus gdipSetStringFormatFlags(GpStringFormat format, int32_t flags)
{
    StringFormatRecord* record = stringFormatTable().find(format);
    if (!record)
        return GpStatus::InvalidParameter;
    record->flags = flags;
    return GpStatus::Ok;
}

GpStatus gdipGetStringFormatFlags(GpStringFormat format, int32_t& flags)
{
    flags = 0;
    const StringFormatRecord* record = stringFormatTable().find(format);
    if (!record)
        return GpStatus::InvalidParameter;
    flags = record->flags;
    return GpStatus::Ok;
}

GpStatus gdipSetStringFormatAlign(GpStringFormat format, GpStringAlignment align)
{
    StringFormatRecord* record = stringFormatTable().find(format);
    if (!record || !validAlignment(align))
        return GpStatus::InvalidParameter;
    record->align = align;
    return GpStatus::Ok;
}

GpStatus gdipGetStringFormatAlign(GpStringFormat format, GpStringAlignment& align)
{
    align = GpStringAlignment::Near;
    const StringFormatRecord* record = stringFormatTable().find(format);
    if (!record)
        return GpStatus::InvalidParameter;
    align = record->align;
    return GpStatus::Ok;
}

// Same check as for the other alignment, but a field of its own, so setting one leaves the other
// as it is.
GpStatus gdipSetStringFormatLineAlign(GpStringFormat format, GpStringAlignment align)
{
    StringFormatRecord* record = stringFormatTable().find(format);
    if (!record || !validAlignment(align))
        return GpStatus::InvalidParameter;
    record->lineAlign = align;
    return GpStatus::Ok;
}

GpStatus gdipGetStringFormatLineAlign(GpStringFormat format, GpStringAlignment& align)
{
    align = GpStringAlignment::Near;
    const StringFormatRecord* record = stringFormatTable().find(format);
    if (!record)
        return GpStatus::InvalidParameter;
    align = record->lineAlign;
    return GpStatus::Ok;
}

GpStatus gdipSetStringFormatTrimming(GpStringFormat format, GpStringTrimming trimming)
{
    StringFormatRecord* record = stringFormatTable().find(format);
    int32_t v = static_cast<int32_t>(trimming);
    // 0 to 5 covers None to EllipsisPath; a mode added to the enumeration needs this bound raised.
    if (!record || v < 0 || v > 5)
        return GpStatus::InvalidParameter;
    record->trimming = trimming;
    return GpStatus::Ok;
}

// None is both the output on failure and a value a format can really hold, so look at the status
// first.
GpStatus gdipGetStringFormatTrimming(GpStringFormat format, GpStringTrimming& trimming)
{
    trimming = GpStringTrimming::None;
    const StringFormatRecord* record = stringFormatTable().find(format);
    if (!record)
        return GpStatus::InvalidParameter;
    trimming = record->trimming;
    return GpStatus::Ok;
}

GpStatus gdipSetStringFormatHotkeyPrefix(GpStringFormat format, GpHotkeyPrefix prefix)
{
    StringFormatRecord* record = stringFormatTable().find(format);
    int32_t v = static_cast<int32_t>(prefix);
    // 0 to 2 covers None, Show and Hide.
    if (!record || v < 0 || v > 2)
        return GpStatus::InvalidParameter;
    record->hotkeyPrefix = prefix;
    return GpStatus::Ok;
}

GpStatus gdipGetStringFormatHotkeyPrefix(GpStringFormat format, GpHotkeyPrefix& prefix)
{
    prefix = GpHotkeyPrefix::None;
    const StringFormatRecord* record = stringFormatTable().find(format);
    if (!record)
        return GpStatus::InvalidParameter;
    prefix = record->hotkeyPrefix;
    return GpStatus::Ok;
}

// The stops are distances, not positions: an offset of 10 with stops 50 and 30 means tabs at 60
// and 90. All checks come before the first write, so a bad array leaves both the old offset and
// the old stops in place.
GpStatus gdipSetStringFormatTabStops(
    GpStringFormat format, float firstTabOffset, int32_t count, const float* tabStops)
{
    StringFormatRecord* record = stringFormatTable().find(format);
    if (!record || count < 0 || (count > 0 && !tabStops) || !std::isfinite(firstTabOffset))
        return GpStatus::InvalidParameter;
    // Zero distances pass; negative ones, infinities and NaN do not. The offset was tested just
    // for being finite, so it may be negative.
    if (count > 0
        && !std::all_of(tabStops, tabStops + count, [](float v) { return std::isfinite(v) && v >= 0; }))
        return GpStatus::InvalidParameter;
    record->firstTabOffset = firstTabOffset;
    // With a count of 0 the range is empty even for a null array, and the stored stops are
    // cleared.
    record->tabStops.assign(tabStops, tabStops + count);
    return GpStatus::Ok;
}

GpStatus gdipGetStringFormatTabStopCount(GpStringFormat format, int32_t& count)
{
    count = 0;
    const StringFormatRecord* record = stringFormatTable().find(format);
    if (!record)
        return GpStatus::InvalidParameter;
    count = static_cast<int32_t>(record->tabStops.size());
    return GpStatus::Ok;
}

GpStatus gdipGetStringFormatTabStops(
    GpStringFormat format, int32_t count, float& firstTabOffset, float* tabStops)
{
    firstTabOffset = 0;
    const StringFormatRecord* record = stringFormatTable().find(format);
    if (!record || count < 0 || (count > 0 && !tabStops))
        return GpStatus::InvalidParameter;
    firstTabOffset = record->firstTabOffset;
    // The count is known not to be negative here; as an unsigned number -1 would be huge and no
    // longer bound the copy. With a count of 5 and 3 stops stored, 3 are written and the last two
    // entries stay as they were.
    size_t n = std::min(static_cast<size_t>(count), record->tabStops.size());
    std::copy_n(record->tabStops.begin(), n, tabStops);
    return GpStatus::Ok;
}

GpStatus gdipSetStringFormatDigitSubstitution(
    GpStringFormat format, uint16_t language, GpStringDigitSubstitute method)
{
    StringFormatRecord* record = stringFormatTable().find(format);
    int32_t v = static_cast<int32_t>(method);
    // 0 to 3 covers User to Traditional. Language and method are then written together, so a
    // refused method does not leave a new language behind.
    if (!record || v < 0 || v > 3)
        return GpStatus::InvalidParameter;
    record->digitLanguage = language;
    record->digitMethod = method;
    return GpStatus::Ok;
}

// Nothing is written on failure, not even a neutral value, unlike in the getters above.
GpStatus gdipGetStringFormatDigitSubstitution(
    GpStringFormat format, uint16_t* language, GpStringDigitSubstitute* method)
{
    const StringFormatRecord* record = stringFormatTable().find(format);
    if (!record)
        return GpStatus::InvalidParameter;
    // Either output may be left out, as GDI+ allows.
    if (language)
        *language = record->digitLanguage;
    if (method)
        *method = record->digitMethod;
    return GpStatus::Ok;
}

GpStatus gdipSetStringFormatMeasurableCharacterRanges(
    GpStringFormat format, int32_t count, const CharacterRange* ranges)
{
    StringFormatRecord* record = stringFormatTable().find(format);
    if (!record || count < 0 || (count > 0 && !ranges))
        return GpStatus::InvalidParameter;
    // Tested after the array itself, so 40 ranges with a null array give InvalidParameter, and 40
    // with a real one ValueOverflow.
    if (count > maxMeasurableCharacterRanges)
        return GpStatus::ValueOverflow;
    for (int32_t i = 0; i < count; ++i) {
        // The lowest unit the range touches. First 5 with length -3 starts at 2 and passes; first
        // 2 with length -5 starts at -3 and is refused. The sum is made in 64 bits because `first`
        // has not been checked yet: -1 plus the lowest int32_t would overflow. The far end is not
        // compared with any text, as none is known here.
        int64_t start = ranges[i].length < 0 ? int64_t(ranges[i].first) + ranges[i].length : ranges[i].first;
        if (ranges[i].first < 0 || start < 0)
            return GpStatus::InvalidParameter;
    }
    // Reached when the whole array has passed, so one bad range keeps the earlier set intact.
    record->ranges.assign(ranges, ranges + count);
    return GpStatus::Ok;
}

GpStatus gdipGetStringFormatMeasurableCharacterRangeCount(GpStringFormat format, int32_t& count)
{
    count = 0;
    const StringFormatRecord* record = stringFormatTable().find(format);
    if (!record)
        return GpStatus::InvalidParameter;
    count = static_cast<int32_t>(record->ranges.size());
    return GpStatus::Ok;
}

} // namespace plat
