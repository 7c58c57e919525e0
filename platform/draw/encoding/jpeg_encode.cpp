// JPEG writing with libjpeg-turbo into memory: baseline YCbCr at the quality asked
// for (or with the caller's quantisation tables), 4:2:0 as libjpeg's defaults give,
// the resolution as JFIF density. Alpha is dropped (composed over black as stored).
// libjpeg reports errors by longjmp: the frame that calls setjmp holds plain values.
#include "platform/draw/encoding/image_encode.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio> // jpeglib.h uses FILE without including it
#include <cstdlib>
#include <jpeglib.h>

namespace plat::codec {

namespace {

struct Errors {
    jpeg_error_mgr manager; // first member: libjpeg sees only this part
    std::jmp_buf jump;
};

[[noreturn]] void onError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<Errors*>(cinfo->err)->jump, 1);
}
void onMessage(j_common_ptr, int) { }

struct Job {
    jpeg_compress_struct encoder {};
    Errors errors {};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    bool created = false;
    ~Job()
    {
        if (created)
            jpeg_destroy_compress(&encoder);
        std::free(buffer);
    }
};

bool compress(Job& job, const EncodeFrame& frame, const EncodeOptions& options, const uint8_t* rgb)
{
    job.encoder.err = jpeg_std_error(&job.errors.manager);
    job.errors.manager.error_exit = onError;
    job.errors.manager.emit_message = onMessage;
    if (setjmp(job.errors.jump))
        return false;
    jpeg_create_compress(&job.encoder);
    job.created = true;
    jpeg_mem_dest(&job.encoder, &job.buffer, &job.size);
    job.encoder.image_width = JDIMENSION(frame.width);
    job.encoder.image_height = JDIMENSION(frame.height);
    job.encoder.input_components = 3;
    job.encoder.in_color_space = JCS_RGB;
    jpeg_set_defaults(&job.encoder);
    jpeg_set_quality(&job.encoder, options.quality, TRUE);
    // The caller's tables replace the scaled standard ones, as given (scale 100%).
    unsigned int table[64];
    if (options.luminanceTable) {
        for (int i = 0; i < 64; ++i)
            table[i] = (*options.luminanceTable)[size_t(i)];
        jpeg_add_quant_table(&job.encoder, 0, table, 100, TRUE);
    }
    if (options.chrominanceTable) {
        for (int i = 0; i < 64; ++i)
            table[i] = (*options.chrominanceTable)[size_t(i)];
        jpeg_add_quant_table(&job.encoder, 1, table, 100, TRUE);
    }
    job.encoder.write_JFIF_header = TRUE;
    job.encoder.density_unit = 1;
    job.encoder.X_density = UINT16(std::clamp(std::lround(frame.dpiX), 1L, 65535L));
    job.encoder.Y_density = UINT16(std::clamp(std::lround(frame.dpiY), 1L, 65535L));
    jpeg_start_compress(&job.encoder, TRUE);
    const size_t stride = size_t(frame.width) * 3;
    while (job.encoder.next_scanline < job.encoder.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb + size_t(job.encoder.next_scanline) * stride);
        jpeg_write_scanlines(&job.encoder, &row, 1);
    }
    jpeg_finish_compress(&job.encoder);
    return true;
}

} // namespace

GpStatus encodeJpeg(const EncodeFrame& frame, const EncodeOptions& options, std::vector<uint8_t>& out)
{
    out.clear();
    std::vector<uint8_t> rgb(frame.argb.size() * 3);
    for (size_t i = 0; i < frame.argb.size(); ++i) {
        const uint32_t c = frame.argb[i];
        const uint32_t a = c >> 24;
        rgb[i * 3] = uint8_t(((c >> 16 & 0xFF) * a + 127) / 255);
        rgb[i * 3 + 1] = uint8_t(((c >> 8 & 0xFF) * a + 127) / 255);
        rgb[i * 3 + 2] = uint8_t(((c & 0xFF) * a + 127) / 255);
    }
    Job job;
    if (!compress(job, frame, options, rgb.data()))
        return GpStatus::GenericError;
    out.assign(job.buffer, job.buffer + job.size);
    return GpStatus::Ok;
}

} // namespace plat::codec
