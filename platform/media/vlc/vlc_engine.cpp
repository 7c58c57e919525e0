// The players' shared log and teardown thread; see vlc_engine.h.
#include "platform/media/vlc/vlc_engine.h"

namespace plat {

VlcEngine& VlcEngine::shared()
{
    static VlcEngine* engine = new VlcEngine;
    return *engine;
}

VlcEngine::VlcEngine()
    : m_log(256)
{
}

} // namespace plat
