#pragma once

#include <string>

namespace plat {

// The current local date and time as "YYYY-MM-DD HH:MM:SS".
std::string localTimeText();

} // namespace plat
