// libtiff's client I/O over memory: a TIFF read from a byte block, or written into a
// growing byte vector. Shared by tiff_decode.cpp and tiff_encode.cpp; internal to
// platform/draw.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <tiffio.h>
#include <vector>

namespace plat::codec {

struct TiffMemoryFile {
    std::span<const uint8_t> input; // reading
    std::vector<uint8_t>* output = nullptr; // writing
    uint64_t position = 0;
    // Writing grows the vector at most this far.
    static constexpr uint64_t mostBytes = uint64_t(1) << 30;

    uint64_t size() const { return output ? output->size() : input.size(); }
    const uint8_t* data() const { return output ? output->data() : input.data(); }
};

inline tmsize_t tiffMemoryRead(thandle_t handle, void* buffer, tmsize_t count)
{
    auto* file = static_cast<TiffMemoryFile*>(handle);
    if (count <= 0 || file->position >= file->size())
        return 0;
    const uint64_t n = std::min<uint64_t>(uint64_t(count), file->size() - file->position);
    std::memcpy(buffer, file->data() + file->position, size_t(n));
    file->position += n;
    return tmsize_t(n);
}

inline tmsize_t tiffMemoryWrite(thandle_t handle, void* buffer, tmsize_t count)
{
    auto* file = static_cast<TiffMemoryFile*>(handle);
    if (!file->output || count < 0 || file->position + uint64_t(count) > TiffMemoryFile::mostBytes)
        return -1;
    const uint64_t end = file->position + uint64_t(count);
    if (end > file->output->size())
        file->output->resize(size_t(end));
    if (count > 0)
        std::memcpy(file->output->data() + file->position, buffer, size_t(count));
    file->position = end;
    return count;
}

inline toff_t tiffMemorySeek(thandle_t handle, toff_t offset, int whence)
{
    auto* file = static_cast<TiffMemoryFile*>(handle);
    uint64_t base = 0;
    if (whence == SEEK_CUR)
        base = file->position;
    else if (whence == SEEK_END)
        base = file->size();
    const uint64_t target = base + offset;
    if (target < base || target > TiffMemoryFile::mostBytes)
        return toff_t(-1);
    file->position = target;
    return target;
}

inline int tiffMemoryClose(thandle_t) { return 0; }
inline toff_t tiffMemorySize(thandle_t handle) { return static_cast<TiffMemoryFile*>(handle)->size(); }
inline int tiffMemoryMap(thandle_t, void**, toff_t*) { return 0; }
inline void tiffMemoryUnmap(thandle_t, void*, toff_t) { }

// Errors and warnings stay quiet (returning 1 keeps libtiff's global handlers out).
inline int tiffQuiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

// Opens the memory file with quiet handlers and a cap on any one allocation.
inline TIFF* openTiffInMemory(TiffMemoryFile& file, const char* mode)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options)
        return nullptr;
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(512) << 20);
    TIFFOpenOptionsSetErrorHandlerExtR(options, tiffQuiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, tiffQuiet, nullptr);
    TIFF* tiff = TIFFClientOpenExt("memory", mode, &file, tiffMemoryRead, tiffMemoryWrite, tiffMemorySeek,
        tiffMemoryClose, tiffMemorySize, tiffMemoryMap, tiffMemoryUnmap, options);
    TIFFOpenOptionsFree(options);
    return tiff;
}

} // namespace plat::codec
