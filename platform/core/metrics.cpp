// Screen metrics and system parameters; see metrics.h.
#include "platform/core/metrics.h"

#include "platform/backend/backend.h"
#include "platform/core/messages.h"
#include "platform/core/window_record.h"
#include "platform/core/window_system.h"

namespace plat {

namespace {

int32_t fromBackend(Rect& out, Rect (Backend::*read)())
{
    Backend* backend = installedBackend();
    if (!backend) {
        out = Rect {};
        return 0;
    }
    out = (backend->*read)();
    return 1;
}

} // namespace

int32_t getSystemMetrics(int32_t index)
{
    Rect screen;
    if (!getScreenRect(screen))
        return 0;
    switch (index) {
    case SM_CXSCREEN:
        return screen.width();
    case SM_CYSCREEN:
        return screen.height();
    default:
        return 0;
    }
}

int32_t systemParametersInfo(uint32_t action, uint32_t param, void* data, uint32_t)
{
    switch (action) {
    case SPI_GETDRAGFULLWINDOWS:
        if (!data)
            return 0;
        *static_cast<int32_t*>(data) = getDragFullWindows();
        return 1;
    case SPI_SETDRAGFULLWINDOWS:
        setDragFullWindows(param != 0 ? 1 : 0);
        return 1;
    case SPI_GETWORKAREA:
        if (!data)
            return 0;
        return getWorkArea(*static_cast<Rect*>(data));
    default:
        return 0;
    }
}

int32_t getDragFullWindows() { return windowSystem().dragFullWindows ? 1 : 0; }

void setDragFullWindows(int32_t on) { windowSystem().dragFullWindows = on != 0; }

int32_t getScreenRect(Rect& out) { return fromBackend(out, &Backend::screenRect); }

int32_t getWorkArea(Rect& out) { return fromBackend(out, &Backend::workArea); }

int32_t getTaskbarRect(Rect& out) { return fromBackend(out, &Backend::taskbarRect); }

uint32_t getTickCount()
{
    Backend* backend = installedBackend();
    return backend ? backend->now() : 0;
}

} // namespace plat
