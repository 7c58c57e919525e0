// The tags of a TIFF structure as property items: the first IFD and the Exif and GPS
// IFDs it points to, each value converted to native byte order. Hostile structures
// (offsets past the end, counts whose values could not fit, IFDs pointing at each
// other) are cut short where they go wrong. Called by readTiff through image_codecs.h.
#include "platform/draw/image/draw_image_types.h"
#include "platform/draw/image/image_codecs.h"

#include <algorithm>
#include <set>

namespace plat::codec {

namespace {

struct TiffReader {
    std::span<const uint8_t> bytes;
    bool bigEndian = false;

    bool has(uint64_t offset, uint64_t count) const
    {
        return offset <= bytes.size() && count <= bytes.size() - offset;
    }
    uint16_t u16(uint64_t at) const
    {
        const uint8_t* p = bytes.data() + at;
        return bigEndian ? uint16_t(p[0] << 8 | p[1]) : uint16_t(p[1] << 8 | p[0]);
    }
    uint32_t u32(uint64_t at) const
    {
        const uint8_t* p = bytes.data() + at;
        return bigEndian ? uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]
                         : uint32_t(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0];
    }
};

// Bytes of one value of a TIFF field type; 0 for types we do not know.
uint32_t typeSize(uint16_t type)
{
    switch (type) {
    case 1:
    case 2:
    case 6:
    case 7:
        return 1;
    case 3:
    case 8:
        return 2;
    case 4:
    case 9:
    case 11:
    case 13:
        return 4;
    case 5:
    case 10:
    case 12:
        return 8;
    default:
        return 0;
    }
}

// The property item type a TIFF field type is reported as.
uint16_t propertyType(uint16_t type)
{
    switch (type) {
    case 6:
        return ValueTypeByte;
    case 8:
        return ValueTypeShort;
    case 11:
    case 12:
        return ValueTypeUndefined;
    case 13:
        return ValueTypeLong;
    default:
        return type;
    }
}

struct IfdWalk {
    const TiffReader& reader;
    std::vector<DecodedProperty>& out;
    std::set<uint32_t> visited;
    size_t valueBytes = 0;

    void read(uint32_t offset, int depth)
    {
        if (depth > 1 || !visited.insert(offset).second || !reader.has(offset, 2))
            return;
        const uint16_t count = reader.u16(offset);
        for (uint32_t i = 0; i < count; ++i) {
            const uint64_t entry = uint64_t(offset) + 2 + uint64_t(i) * 12;
            if (!reader.has(entry, 12))
                return;
            const uint16_t tag = reader.u16(entry);
            const uint16_t type = reader.u16(entry + 2);
            const uint32_t values = reader.u32(entry + 4);
            const uint32_t size = typeSize(type);
            if (size == 0)
                continue;
            const uint64_t total = uint64_t(values) * size;
            const uint64_t at = total <= 4 ? entry + 8 : reader.u32(entry + 8);
            if (!reader.has(at, total) || valueBytes + total > maxPropertyBytes)
                continue;
            valueBytes += total;
            if ((tag == PropertyTagExifIFD || tag == PropertyTagGpsIFD) && values == 1
                && (type == 4 || type == 13))
                read(reader.u32(at), depth + 1);
            DecodedProperty property { tag, propertyType(type), {} };
            property.value.reserve(size_t(total));
            // Rationals are two 32-bit numbers, doubles one 64-bit number.
            const uint32_t word = type == 5 || type == 10 ? 4 : size;
            for (uint64_t k = 0; k < total; k += word) {
                if (word == 1)
                    property.value.push_back(reader.bytes[at + k]);
                else if (word == 2)
                    appendUint16(property.value, reader.u16(at + k));
                else if (word == 4)
                    appendUint32(property.value, reader.u32(at + k));
                else {
                    const uint64_t high = reader.u32(at + k + (reader.bigEndian ? 0 : 4));
                    const uint64_t low = reader.u32(at + k + (reader.bigEndian ? 4 : 0));
                    const uint64_t value = high << 32 | low;
                    const auto* p = reinterpret_cast<const uint8_t*>(&value);
                    property.value.insert(property.value.end(), p, p + 8);
                }
            }
            out.push_back(std::move(property));
        }
    }
};

} // namespace

void readTiffProperties(std::span<const uint8_t> tiff, std::vector<DecodedProperty>& out)
{
    if (tiff.size() < 8)
        return;
    TiffReader reader { tiff, tiff[0] == 'M' };
    if (reader.u16(2) != 42)
        return; // BigTIFF and the like: no properties
    IfdWalk walk { reader, out, {}, 0 };
    walk.read(reader.u32(4), 0);
}

} // namespace plat::codec
