// The codec table, encoder parameters and saving; see draw_image_encode.h. The
// writers themselves are the *_encode.cpp files behind image_encode.h.
#include "platform/draw/encoding/draw_image_encode.h"

#include "platform/draw/encoding/image_encode.h"
#include "platform/draw/image/draw_image_records.h"
#include "platform/draw/image/image_decode.h"
#include "platform/system/file_paths.h"
#include "platform/text/code_page.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace plat::draw {

enum class EncoderKind { Bmp, Jpeg, Gif, Tiff, Png };

// A multi-frame file being written: where to, with what, and the frames so far.
struct ImageSaveSession {
    EncoderKind kind = EncoderKind::Tiff;
    std::string path; // native path, or empty for a stream
    Stream* stream = nullptr; // one reference of our own
    uint64_t streamStart = 0;
    codec::EncodeOptions options;
    std::vector<codec::EncodeFrame> frames;

    ImageSaveSession() = default;
    ImageSaveSession(const ImageSaveSession&) = delete;
    ImageSaveSession& operator=(const ImageSaveSession&) = delete;
    ~ImageSaveSession()
    {
        if (stream)
            stream->release();
    }
};

} // namespace plat::draw

namespace plat {

using namespace draw;

namespace {

constexpr uint32_t codecFlags
    = ImageCodecFlagsEncoder | ImageCodecFlagsDecoder | ImageCodecFlagsSupportBitmap | ImageCodecFlagsBuiltin;

constexpr uint8_t bmpPattern[] = { 'B', 'M' };
constexpr uint8_t jpegPattern[] = { 0xFF, 0xD8 };
constexpr uint8_t gifPattern[] = { 'G', 'I', 'F', '8', '9', 'a', 'G', 'I', 'F', '8', '7', 'a' };
constexpr uint8_t tiffPattern[] = { 'I', 'I', 42, 0, 'M', 'M', 0, 42 };
constexpr uint8_t pngPattern[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };

struct Codec {
    EncoderKind kind;
    Guid clsid;
    Guid formatId;
    std::u16string_view name;
    std::u16string_view description;
    std::u16string_view extension;
    std::u16string_view mimeType;
    uint32_t sigCount;
    uint32_t sigSize;
    const uint8_t* patterns;
};

constexpr Guid codecClsid(uint32_t last)
{
    return Guid { 0x557CF400 + last, 0x1A04, 0x11D3, { 0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E } };
}

const Codec codecs[] = {
    { EncoderKind::Bmp, codecClsid(0), ImageFormatBMP, u"Built-in BMP Codec", u"BMP", u"*.BMP;*.DIB;*.RLE",
        u"image/bmp", 1, 2, bmpPattern },
    { EncoderKind::Jpeg, codecClsid(1), ImageFormatJPEG, u"Built-in JPEG Codec", u"JPEG",
        u"*.JPG;*.JPEG;*.JPE;*.JFIF", u"image/jpeg", 1, 2, jpegPattern },
    { EncoderKind::Gif, codecClsid(2), ImageFormatGIF, u"Built-in GIF Codec", u"GIF", u"*.GIF", u"image/gif",
        2, 6, gifPattern },
    { EncoderKind::Tiff, codecClsid(5), ImageFormatTIFF, u"Built-in TIFF Codec", u"TIFF", u"*.TIF;*.TIFF",
        u"image/tiff", 2, 4, tiffPattern },
    { EncoderKind::Png, codecClsid(6), ImageFormatPNG, u"Built-in PNG Codec", u"PNG", u"*.PNG", u"image/png",
        1, 8, pngPattern },
};
constexpr uint32_t codecCount = sizeof codecs / sizeof codecs[0];

const Codec* codecOf(const Guid& clsid)
{
    for (const Codec& c : codecs)
        if (c.clsid == clsid)
            return &c;
    return nullptr;
}

size_t textBytes(std::u16string_view text) { return (text.size() + 1) * sizeof(char16_t); }

uint32_t codecListSize()
{
    size_t size = sizeof(ImageCodecInfo) * codecCount;
    for (const Codec& c : codecs)
        size += textBytes(c.name) + textBytes(c.description) + textBytes(c.extension) + textBytes(c.mimeType)
            + size_t(c.sigCount) * c.sigSize * 2;
    return uint32_t(size);
}

GpStatus fillCodecList(uint32_t count, uint32_t size, ImageCodecInfo* buffer)
{
    if (!buffer || count != codecCount || size != codecListSize())
        return GpStatus::InvalidParameter;
    auto* bytes = reinterpret_cast<uint8_t*>(buffer);
    size_t at = sizeof(ImageCodecInfo) * codecCount;
    auto putText = [&](std::u16string_view text) {
        auto* p = reinterpret_cast<char16_t*>(bytes + at);
        std::memcpy(p, text.data(), text.size() * sizeof(char16_t));
        p[text.size()] = 0;
        at += textBytes(text);
        return static_cast<const char16_t*>(p);
    };
    for (uint32_t i = 0; i < codecCount; ++i) {
        const Codec& c = codecs[i];
        ImageCodecInfo info;
        info.clsid = c.clsid;
        info.formatId = c.formatId;
        info.codecName = putText(c.name);
        info.dllName = nullptr;
        info.formatDescription = putText(c.description);
        info.filenameExtension = putText(c.extension);
        info.mimeType = putText(c.mimeType);
        info.flags = codecFlags;
        info.version = 1;
        info.sigCount = c.sigCount;
        info.sigSize = c.sigSize;
        const size_t sigBytes = size_t(c.sigCount) * c.sigSize;
        std::memcpy(bytes + at, c.patterns, sigBytes);
        info.sigPattern = bytes + at;
        at += sigBytes;
        std::memset(bytes + at, 0xFF, sigBytes);
        info.sigMask = bytes + at;
        at += sigBytes;
        buffer[i] = info;
    }
    return GpStatus::Ok;
}

// One entry of an encoder's parameter list: its values as 32-bit numbers.
struct ListedParameter {
    Guid guid;
    uint32_t type;
    uint32_t numberOfValues;
    std::vector<uint32_t> values; // LongRange: low, high
};

std::vector<ListedParameter> parameterListOf(EncoderKind kind)
{
    const ListedParameter saveFlag { EncoderSaveFlag, ValueTypeLong, 1, { EncoderValueMultiFrame } };
    switch (kind) {
    case EncoderKind::Jpeg:
        return {
            { EncoderTransformation, ValueTypeLong, 5,
                { EncoderValueTransformRotate90, EncoderValueTransformRotate180,
                    EncoderValueTransformRotate270, EncoderValueTransformFlipHorizontal,
                    EncoderValueTransformFlipVertical } },
            { EncoderQuality, ValueTypeLongRange, 1, { 0, 100 } },
            { EncoderLuminanceTable, ValueTypeShort, 0, {} },
            { EncoderChrominanceTable, ValueTypeShort, 0, {} },
        };
    case EncoderKind::Tiff:
        return {
            { EncoderCompression, ValueTypeLong, 5,
                { EncoderValueCompressionLZW, EncoderValueCompressionCCITT3, EncoderValueCompressionRle,
                    EncoderValueCompressionCCITT4, EncoderValueCompressionNone } },
            { EncoderColorDepth, ValueTypeLong, 5, { 1, 4, 8, 24, 32 } },
            saveFlag,
        };
    case EncoderKind::Gif:
        return { saveFlag };
    default:
        return {};
    }
}

uint32_t parameterListSize(const std::vector<ListedParameter>& list)
{
    size_t size = sizeof(EncoderParameters) + sizeof(EncoderParameter) * (list.size() - 1);
    for (const ListedParameter& p : list)
        size += p.values.size() * 4;
    return uint32_t(size);
}

// What the caller's parameters ask for, checked against what the encoder takes.
struct SaveRequest {
    codec::EncodeOptions options;
    uint32_t saveFlag = 0; // 0: none given
    uint32_t transform = 0;
};

GpStatus readParameters(EncoderKind kind, const EncoderParameters* parameters, SaveRequest& request)
{
    if (!parameters)
        return GpStatus::Ok;
    const EncoderParameter* list = parameters->parameter;
    for (uint32_t i = 0; i < parameters->count; ++i) {
        const EncoderParameter& p = list[i];
        if (p.numberOfValues > 0 && !p.value)
            return GpStatus::InvalidParameter;
        auto longValue = [&p](uint32_t& out) {
            if (p.type != ValueTypeLong || p.numberOfValues < 1)
                return false;
            std::memcpy(&out, p.value, 4);
            return true;
        };
        uint32_t v = 0;
        if (p.guid == EncoderSaveFlag) {
            if (!longValue(v) || v < EncoderValueMultiFrame || v > EncoderValueFrameDimensionPage)
                return GpStatus::InvalidParameter;
            request.saveFlag = v;
        } else if (kind == EncoderKind::Jpeg && p.guid == EncoderQuality) {
            if (!longValue(v) || v > 100)
                return GpStatus::InvalidParameter;
            request.options.quality = int32_t(v);
        } else if (kind == EncoderKind::Jpeg && p.guid == EncoderTransformation) {
            if (!longValue(v) || v < EncoderValueTransformRotate90 || v > EncoderValueTransformFlipVertical)
                return GpStatus::InvalidParameter;
            request.transform = v;
        } else if (kind == EncoderKind::Jpeg
            && (p.guid == EncoderLuminanceTable || p.guid == EncoderChrominanceTable)) {
            if (p.type != ValueTypeShort || p.numberOfValues != 64)
                return GpStatus::InvalidParameter;
            std::array<uint16_t, 64> table {};
            std::memcpy(table.data(), p.value, sizeof table);
            for (uint16_t& entry : table)
                if (entry == 0)
                    return GpStatus::InvalidParameter;
            (p.guid == EncoderLuminanceTable ? request.options.luminanceTable
                                             : request.options.chrominanceTable)
                = table;
        } else if (kind == EncoderKind::Tiff && p.guid == EncoderCompression) {
            if (!longValue(v) || v < EncoderValueCompressionLZW || v > EncoderValueCompressionNone)
                return GpStatus::InvalidParameter;
            request.options.compression = v;
        } else if (kind == EncoderKind::Tiff && p.guid == EncoderColorDepth) {
            if (!longValue(v) || (v != 1 && v != 4 && v != 8 && v != 24 && v != 32))
                return GpStatus::InvalidParameter;
            request.options.colourDepth = int32_t(v);
        }
        // Parameters an encoder does not take are ignored, as the encoders do.
    }
    return GpStatus::Ok;
}

uint32_t unpremultiplied(uint32_t p)
{
    const uint32_t a = p >> 24;
    if (a == 0)
        return 0;
    if (a == 255)
        return p;
    auto un = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
    return a << 24 | un(p >> 16 & 0xFF) << 16 | un(p >> 8 & 0xFF) << 8 | un(p & 0xFF);
}

// The delay of the image's current frame from its frame-delay property.
int32_t currentDelay(const ImageRecord& record)
{
    for (const ImageProperty& p : record.properties)
        if (p.id == PropertyTagFrameDelay && p.value.size() >= (record.activeFrame + 1) * 4) {
            uint32_t delay = 0;
            std::memcpy(&delay, p.value.data() + record.activeFrame * 4, 4);
            return int32_t(std::min<uint32_t>(delay, 65535));
        }
    return 0;
}

codec::EncodeFrame frameOf(const ImageRecord& record)
{
    codec::EncodeFrame frame;
    frame.width = record.width;
    frame.height = record.height;
    frame.argb = pixelsOfSurface(record.surface.get());
    for (uint32_t& p : frame.argb)
        p = unpremultiplied(p);
    frame.dpiX = record.dpiX;
    frame.dpiY = record.dpiY;
    frame.delayCentiseconds = currentDelay(record);
    frame.indexed = (record.pixelFormat & PixelFormatIndexed) != 0;
    return frame;
}

// The JPEG encoder's lossless-looking transformations, done on the pixels.
void transform(codec::EncodeFrame& frame, uint32_t how)
{
    if (how == 0)
        return;
    const int32_t w = frame.width, h = frame.height;
    const bool turns = how == EncoderValueTransformRotate90 || how == EncoderValueTransformRotate270;
    std::vector<uint32_t> out(frame.argb.size());
    const int32_t nw = turns ? h : w;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            int32_t nx = x, ny = y;
            switch (how) {
            case EncoderValueTransformRotate90:
                nx = h - 1 - y;
                ny = x;
                break;
            case EncoderValueTransformRotate180:
                nx = w - 1 - x;
                ny = h - 1 - y;
                break;
            case EncoderValueTransformRotate270:
                nx = y;
                ny = w - 1 - x;
                break;
            case EncoderValueTransformFlipHorizontal:
                nx = w - 1 - x;
                break;
            default:
                ny = h - 1 - y;
                break;
            }
            out[size_t(ny) * size_t(nw) + size_t(nx)] = frame.argb[size_t(y) * size_t(w) + size_t(x)];
        }
    frame.argb = std::move(out);
    if (turns) {
        std::swap(frame.width, frame.height);
        std::swap(frame.dpiX, frame.dpiY);
    }
}

GpStatus encode(EncoderKind kind, std::span<const codec::EncodeFrame> frames,
    const codec::EncodeOptions& options, std::vector<uint8_t>& out)
{
    switch (kind) {
    case EncoderKind::Bmp:
        return codec::encodeBmp(frames.front(), options, out);
    case EncoderKind::Jpeg:
        return codec::encodeJpeg(frames.front(), options, out);
    case EncoderKind::Gif:
        return codec::encodeGif(frames, options, out);
    case EncoderKind::Tiff:
        return codec::encodeTiff(frames, options, out);
    case EncoderKind::Png:
        return codec::encodePng(frames.front(), options, out);
    }
    return GpStatus::GenericError;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

GpStatus writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return GpStatus::Win32Error;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return GpStatus::Win32Error;
    if (std::fclose(file.release()) != 0)
        return GpStatus::Win32Error;
    return GpStatus::Ok;
}

GpStatus writeStream(Stream* stream, const std::vector<uint8_t>& bytes)
{
    if (bytes.size() > 0xFFFFFFFFu)
        return GpStatus::ValueOverflow;
    uint32_t done = 0;
    if (stream->write(bytes.data(), uint32_t(bytes.size()), &done) != S_OK || done != bytes.size())
        return GpStatus::Win32Error;
    return GpStatus::Ok;
}

// Writes a multi-frame file whole, over what the session wrote before.
GpStatus writeSession(ImageSaveSession& session)
{
    std::vector<uint8_t> bytes;
    GpStatus status = encode(session.kind, session.frames, session.options, bytes);
    if (status != GpStatus::Ok)
        return status;
    if (session.stream) {
        if (session.stream->seek(int64_t(session.streamStart), STREAM_SEEK_SET, nullptr) != S_OK)
            return GpStatus::Win32Error;
        status = writeStream(session.stream, bytes);
        if (status == GpStatus::Ok)
            (void)session.stream->setSize(session.streamStart + bytes.size());
        return status;
    }
    return writeFile(session.path, bytes);
}

// Save to a file (path set) or a stream.
GpStatus save(GpImage image, const std::string* path, Stream* stream, const Guid& clsid,
    const EncoderParameters* parameters)
{
    ImageRecord* record = imageTable().find(image);
    if (!record || (!path && !stream) || (path && path->empty()))
        return GpStatus::InvalidParameter;
    const Codec* codec = codecOf(clsid);
    if (!codec)
        return GpStatus::FileNotFound;
    SaveRequest request;
    GpStatus status = readParameters(codec->kind, parameters, request);
    if (status != GpStatus::Ok)
        return status;
    codec::EncodeFrame frame = frameOf(*record);
    transform(frame, request.transform);
    const bool multiFrame = request.saveFlag == EncoderValueMultiFrame
        && (codec->kind == EncoderKind::Gif || codec->kind == EncoderKind::Tiff);
    if (multiFrame) {
        auto session = std::make_shared<ImageSaveSession>();
        session->kind = codec->kind;
        session->options = request.options;
        session->frames.push_back(std::move(frame));
        if (path) {
            session->path = *path;
        } else {
            if (stream->seek(0, STREAM_SEEK_CUR, &session->streamStart) != S_OK)
                return GpStatus::Win32Error;
            stream->addRef();
            session->stream = stream;
        }
        status = writeSession(*session);
        record->saveSession = status == GpStatus::Ok ? session : nullptr;
        return status;
    }
    std::vector<uint8_t> bytes;
    status = encode(codec->kind, std::span(&frame, 1), request.options, bytes);
    if (status != GpStatus::Ok)
        return status;
    return path ? writeFile(*path, bytes) : writeStream(stream, bytes);
}

GpStatus saveAdd(GpImage image, const ImageRecord* added, const EncoderParameters* parameters)
{
    ImageRecord* record = imageTable().find(image);
    if (!record)
        return GpStatus::InvalidParameter;
    if (!record->saveSession)
        return GpStatus::WrongState;
    ImageSaveSession& session = *record->saveSession;
    SaveRequest request;
    GpStatus status = readParameters(session.kind, parameters, request);
    if (status != GpStatus::Ok)
        return status;
    if (request.saveFlag == EncoderValueFlush) {
        record->saveSession = nullptr;
        return GpStatus::Ok;
    }
    const ImageRecord& source = added ? *added : *record;
    if (session.frames.size() >= size_t(maxFrames))
        return GpStatus::ValueOverflow;
    session.frames.push_back(frameOf(source));
    status = writeSession(session);
    if (status != GpStatus::Ok)
        session.frames.pop_back();
    if (request.saveFlag == EncoderValueLastFrame)
        record->saveSession = nullptr;
    return status;
}

} // namespace

GpStatus gdipGetImageEncodersSize(uint32_t& numEncoders, uint32_t& size)
{
    numEncoders = codecCount;
    size = codecListSize();
    return GpStatus::Ok;
}

GpStatus gdipGetImageEncoders(uint32_t numEncoders, uint32_t size, ImageCodecInfo* buffer)
{
    return fillCodecList(numEncoders, size, buffer);
}

GpStatus gdipGetImageDecodersSize(uint32_t& numDecoders, uint32_t& size)
{
    return gdipGetImageEncodersSize(numDecoders, size);
}

GpStatus gdipGetImageDecoders(uint32_t numDecoders, uint32_t size, ImageCodecInfo* buffer)
{
    return fillCodecList(numDecoders, size, buffer);
}

GpStatus gdipGetEncoderParameterListSize(GpImage image, const Guid& clsidEncoder, uint32_t& size)
{
    size = 0;
    if (!imageTable().find(image))
        return GpStatus::InvalidParameter;
    const Codec* codec = codecOf(clsidEncoder);
    if (!codec)
        return GpStatus::FileNotFound;
    const std::vector<ListedParameter> list = parameterListOf(codec->kind);
    if (list.empty())
        return GpStatus::NotImplemented;
    size = parameterListSize(list);
    return GpStatus::Ok;
}

GpStatus gdipGetEncoderParameterList(
    GpImage image, const Guid& clsidEncoder, uint32_t size, EncoderParameters* buffer)
{
    uint32_t needed = 0;
    GpStatus status = gdipGetEncoderParameterListSize(image, clsidEncoder, needed);
    if (status != GpStatus::Ok)
        return status;
    if (!buffer || size != needed)
        return GpStatus::InvalidParameter;
    const std::vector<ListedParameter> list = parameterListOf(codecOf(clsidEncoder)->kind);
    auto* bytes = reinterpret_cast<uint8_t*>(buffer);
    size_t valuesAt = sizeof(EncoderParameters) + sizeof(EncoderParameter) * (list.size() - 1);
    buffer->count = uint32_t(list.size());
    EncoderParameter* entries = buffer->parameter;
    for (size_t i = 0; i < list.size(); ++i) {
        EncoderParameter entry;
        entry.guid = list[i].guid;
        entry.numberOfValues = list[i].numberOfValues;
        entry.type = list[i].type;
        entry.value = list[i].values.empty() ? nullptr : bytes + valuesAt;
        if (!list[i].values.empty())
            std::memcpy(bytes + valuesAt, list[i].values.data(), list[i].values.size() * 4);
        valuesAt += list[i].values.size() * 4;
        entries[i] = entry;
    }
    return GpStatus::Ok;
}

GpStatus gdipSaveImageToFile(GpImage image, std::u16string_view fileName, const Guid& clsidEncoder,
    const EncoderParameters* parameters)
{
    const std::string path = fileName.empty() ? std::string() : nativePath(utf16ToGbk(fileName));
    return save(image, &path, nullptr, clsidEncoder, parameters);
}

GpStatus gdipSaveImageToStream(
    GpImage image, Stream* stream, const Guid& clsidEncoder, const EncoderParameters* parameters)
{
    if (!stream)
        return GpStatus::InvalidParameter;
    return save(image, nullptr, stream, clsidEncoder, parameters);
}

GpStatus gdipSaveAdd(GpImage image, const EncoderParameters* parameters)
{
    return saveAdd(image, nullptr, parameters);
}

GpStatus gdipSaveAddImage(GpImage image, GpImage newImage, const EncoderParameters* parameters)
{
    const ImageRecord* added = imageTable().find(newImage);
    if (!added)
        return GpStatus::InvalidParameter;
    return saveAdd(image, added, parameters);
}

} // namespace plat
