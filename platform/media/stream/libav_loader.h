// The libavformat, libavcodec, libavutil and libswresample functions the RTSP reader
// and the engine's decoder call, as one table of pointers looked up with dlopen/dlsym
// at the first use: the player does not link FFmpeg, so a start that plays nothing
// never maps it. Every pointer has the type of the header's declaration, so each call
// is checked against the headers we compile with. The loader also owns FFmpeg's log
// callback: nothing FFmpeg says reaches the terminal.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
}

#include <memory>
#include <string>
#include <string_view>

namespace plat {

// Every function of the table, with the library that holds it: X(library, name).
#define QUORLIN_LIBAV_FUNCTIONS(X)                                                                           \
    X(util, av_log_set_callback)                                                                             \
    X(util, av_log_format_line2)                                                                             \
    X(util, av_dict_set)                                                                                     \
    X(util, av_dict_free)                                                                                    \
    X(util, av_malloc)                                                                                       \
    X(util, av_free)                                                                                         \
    X(util, av_freep)                                                                                        \
    X(util, av_strerror)                                                                                     \
    X(util, av_frame_alloc)                                                                                  \
    X(util, av_frame_free)                                                                                   \
    X(util, av_frame_unref)                                                                                  \
    X(util, av_channel_layout_default)                                                                       \
    X(util, av_channel_layout_uninit)                                                                        \
    X(resample, swr_alloc_set_opts2)                                                                         \
    X(resample, swr_init)                                                                                    \
    X(resample, swr_free)                                                                                    \
    X(resample, swr_convert)                                                                                 \
    X(resample, swr_get_out_samples)                                                                         \
    X(codec, avcodec_find_decoder)                                                                           \
    X(codec, avcodec_alloc_context3)                                                                         \
    X(codec, avcodec_free_context)                                                                           \
    X(codec, avcodec_parameters_to_context)                                                                  \
    X(codec, avcodec_open2)                                                                                  \
    X(codec, avcodec_send_packet)                                                                            \
    X(codec, avcodec_receive_frame)                                                                          \
    X(codec, avcodec_parameters_copy)                                                                        \
    X(codec, av_packet_alloc)                                                                                \
    X(codec, av_packet_free)                                                                                 \
    X(codec, av_packet_unref)                                                                                \
    X(codec, av_packet_rescale_ts)                                                                           \
    X(format, avformat_network_init)                                                                         \
    X(format, avformat_alloc_context)                                                                        \
    X(format, avformat_open_input)                                                                           \
    X(format, av_find_input_format)                                                                          \
    X(format, avformat_find_stream_info)                                                                     \
    X(format, av_find_best_stream)                                                                           \
    X(format, avformat_close_input)                                                                          \
    X(format, avformat_alloc_output_context2)                                                                \
    X(format, avformat_new_stream)                                                                           \
    X(format, avformat_free_context)                                                                         \
    X(format, avformat_write_header)                                                                         \
    X(format, av_read_frame)                                                                                 \
    X(format, av_interleaved_write_frame)                                                                    \
    X(format, av_write_trailer)                                                                              \
    X(format, avio_alloc_context)                                                                            \
    X(format, avio_context_free)

struct LibavFunctions {
#define QUORLIN_LIBAV_MEMBER(library, name) decltype(&::name) name = nullptr;
    QUORLIN_LIBAV_FUNCTIONS(QUORLIN_LIBAV_MEMBER)
#undef QUORLIN_LIBAV_MEMBER
};

// The file names dlopen is given for the four libraries.
struct LibavLibraries {
    std::string format;
    std::string codec;
    std::string util;
    std::string resample;
};

// The sonames of the library versions whose headers we compile against
// ("libavformat.so.59" and so on): another major version has another interface.
LibavLibraries libavSonames();

// Opens the four libraries and looks up every function of the table. The table, or
// null with `error` saying which library or function was missing (dlerror's text);
// the libraries a failed load opened are closed again. The libraries of a table that
// is returned stay loaded for the life of the process.
std::unique_ptr<LibavFunctions> loadLibav(const LibavLibraries& libraries, std::string& error);

// The process's table, loaded from libavSonames() at the first call (thread-safe; the
// first call may take tens of milliseconds, so it is made off the UI thread); the same
// table on every later call. Null when the load failed, then and ever after.
const LibavFunctions* libavFunctions();
// Why the process's load failed (making it first if need be); empty when it succeeded.
const std::string& libavLoadError();

// Where FFmpeg's warnings and errors go once the process's table is loaded: the
// message formatted as one line (no newline) with its AV_LOG_ level. The loader installs
// the one log callback at the load; without a sink every message is dropped. Called
// on FFmpeg's threads; the sink must be thread-safe and must not call FFmpeg.
using LibavLogSink = void (*)(int level, std::string_view line);
void setLibavLogSink(LibavLogSink sink);

} // namespace plat
