#include "app/start_up.h"

#include "app/globals.h"
#include "app/main_window.h"
#include "platform/core/message_queue.h"

#include <cstdlib>

namespace {

void releaseAtExit() { releaseGlobals(); }

} // namespace

int startUp()
{
    initGlobals();
    // Whatever ends the process from here on releases the globals.
    std::atexit(releaseAtExit);

    if (!createMainWindow())
        return 1;
    // "退出" and a close request on the main window end the loop with code 0.
    int32_t exitCode = plat::runMessageLoop();
    releaseMainWindow();
    return exitCode < 0 ? 1 : 0;
}
