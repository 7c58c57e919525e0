// The text of the title a stream gives what it plays now (ICY StreamTitle). Stations
// send UTF-8 or, many Chinese ones, GBK or GB18030 without saying which: valid UTF-8 is
// taken as it is, anything else is read as GB18030 (which contains GBK). Called by the
// media players on their worker threads; no state, safe on any thread.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing
// past U+10FFFF).
bool isValidUtf8(std::string_view bytes);

// The title as UTF-8. Bytes that are no GB18030 either become U+FFFD; the text ends at
// the first NUL byte.
std::string streamTitleToUtf8(std::string_view bytes);

} // namespace plat
