// The local date and time as text, for the "Time" entries of the history files.
// Called by the history writers; reads the clock and the time zone, nothing else.
#include "platform/system/local_time.h"

#include <ctime>

namespace plat {

std::string localTimeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts {};
    char text[32];
    if (localtime_r(&now, &parts) == nullptr
        || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts) == 0)
        return "1970-01-01 00:00:00";
    return text;
}

} // namespace plat
