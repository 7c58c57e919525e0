// The players' shared log and teardown thread; see media_engine.h.
#include "platform/media/stream/media_engine.h"

namespace plat {

MediaEngine& MediaEngine::shared()
{
    static MediaEngine* engine = new MediaEngine;
    return *engine;
}

MediaEngine::MediaEngine()
    : m_log(256)
{
}

} // namespace plat
