// Exif metadata of JPEG files read with libexif: the entries of IFD0 and of the Exif
// and GPS IFDs become properties, values converted to native byte order. libexif is
// asked to keep what the file says (no tags added, none dropped as unknown). Called
// by readJpeg through image_codecs.h.
#include "platform/draw/image/draw_image_types.h"
#include "platform/draw/image/image_codecs.h"

#include <libexif/exif-data.h>
#include <libexif/exif-utils.h>
#include <memory>

namespace plat::codec {

namespace {

// Loads an APP1 payload into a libexif object and walks three of its IFDs, turning each usable
// entry into a property. An entry's format is first mapped to a property type, then its value is
// copied number by number. A unique_ptr holds the libexif object, so its reference is dropped on
// every return path, and a running byte total limits what one call can append.
struct ExifDataReleaser {
    void operator()(ExifData* data) const { exif_data_unref(data); }
};

// Signed bytes and shorts take the unsigned type of the same width with their bits unchanged, so a
// signed short of -1 is reported as 0xFFFF.
uint16_t propertyType(ExifFormat format)
{
    switch (format) {
    case EXIF_FORMAT_SBYTE:
        return ValueTypeByte;
    case EXIF_FORMAT_SSHORT:
        return ValueTypeShort;
    case EXIF_FORMAT_FLOAT:
    case EXIF_FORMAT_DOUBLE:
        return ValueTypeUndefined;
    default:
        return uint16_t(format);
    }
}

} // namespace

void readExifProperties(std::span<const uint8_t> app1, std::vector<DecodedProperty>& out)
{
    if (app1.size() < 6 || app1.size() > 0xFFFF)
        return;
    std::unique_ptr<ExifData, ExifDataReleaser> data(exif_data_new());
    if (!data)
        return;
    // exif_data_new turns both options on and loading consults them, so they have to be cleared
    // between the two calls.
    exif_data_unset_option(data.get(), EXIF_DATA_OPTION_IGNORE_UNKNOWN_TAGS);
    exif_data_unset_option(data.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_load_data(data.get(), app1.data(), static_cast<unsigned int>(app1.size()));
    const ExifByteOrder order = exif_data_get_byte_order(data.get());
    size_t total = 0;
    for (ExifIfd ifd : { EXIF_IFD_0, EXIF_IFD_EXIF, EXIF_IFD_GPS }) {
        const ExifContent* content = data->ifd[ifd];
        if (!content)
            continue;
        for (unsigned int i = 0; i < content->count; ++i) {
            const ExifEntry* entry = content->entries[i];
            if (!entry || !entry->data)
                continue;
            const unsigned char size = exif_format_get_size(entry->format);
            // The zero test guards the division, and dividing avoids the overflow a huge component
            // count could cause in a product. With 6 bytes of shorts, 3 components pass (6 / 2 =
            // 3) and 4 are skipped.
            if (size == 0 || entry->components > entry->size / size || total + entry->size > maxPropertyBytes)
                continue;
            const size_t bytes = size_t(entry->components) * size;
            total += bytes;
            DecodedProperty property { uint32_t(entry->tag), propertyType(entry->format), {} };
            property.value.reserve(bytes);
            const unsigned char* p = entry->data;
            // Each case advances k by what it read. A rational is two 32-bit numbers, so one
            // component takes two rounds.
            for (size_t k = 0; k < bytes;) {
                switch (entry->format) {
                case EXIF_FORMAT_SHORT:
                case EXIF_FORMAT_SSHORT:
                    appendUint16(property.value, exif_get_short(p + k, order));
                    k += 2;
                    break;
                case EXIF_FORMAT_LONG:
                case EXIF_FORMAT_SLONG:
                case EXIF_FORMAT_RATIONAL:
                case EXIF_FORMAT_SRATIONAL:
                case EXIF_FORMAT_FLOAT:
                    appendUint32(property.value, exif_get_long(p + k, order));
                    k += 4;
                    break;
                default:
                    property.value.push_back(p[k]);
                    k += 1;
                    break;
                }
            }
            out.push_back(std::move(property));
        }
    }
}

} // namespace plat::codec
