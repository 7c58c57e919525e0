#include "app/start_up.h"

#include "app/catalogue.h"
#include "app/globals.h"
#include "platform/text/code_page.h"

#include <cstdio>
#include <cstdlib>

namespace {

void releaseAtExit() { releaseGlobals(); }

// Until the windows exist, say what the main window would show.
void describeMainWindow()
{
    const AppGlobals& g = globals();
    std::printf("%s\n", plat::gbkToUtf8("Quorlin在线广播电台").c_str());
    std::printf("%zu regions, %zu stations\n", g.regionTable.size(), g.stationTable.size());
}

} // namespace

int startUp()
{
    initGlobals();
    // Whatever ends the process from here on releases the globals.
    std::atexit(releaseAtExit);

    loadRegions();
    loadStations();
    describeMainWindow();

    return 0;
}
