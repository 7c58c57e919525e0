// The players' shared log and teardown thread; see media_engine.h.
#include "platform/media/stream/media_engine.h"

#include "platform/media/stream/libav_loader.h"

extern "C" {
#include <libavutil/log.h>
}

#include <string>

namespace plat {

MediaEngine& MediaEngine::shared()
{
    static MediaEngine* engine = new MediaEngine;
    return *engine;
}

namespace {

// FFmpeg's warnings and errors (the decoder's, the RTSP reader's) go to the ring with the
// player's notes, never to the terminal.
void logFfmpeg(int level, std::string_view text)
{
    std::string line = level <= AV_LOG_ERROR ? "error ffmpeg: " : "warning ffmpeg: ";
    line += text;
    MediaEngine::shared().log().add(line);
}

} // namespace

MediaEngine::MediaEngine()
    : m_log(256)
{
    setLibavLogSink(logFfmpeg);
}

} // namespace plat
