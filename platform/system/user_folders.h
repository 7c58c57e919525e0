// The user's own folders for the program, as the desktop's base-directory rules name
// them: settings under XDG_CONFIG_HOME, caches under XDG_CACHE_HOME, data under
// XDG_DATA_HOME (each falling back to its place under HOME), in a "quorlin-radio"
// folder of each. Paths are GBK with "\" separators, as every path the program builds.
#pragma once

#include <string>

namespace plat {

enum class UserFolder { Config, Cache, Data };

// The program's folder of that kind ("\home\li\.config\quorlin-radio"), whether it
// exists or not. Empty when there is no usable base (no absolute XDG variable and no
// HOME). For reading: nothing is made.
std::string userFolder(UserFolder kind);
// The same folder, made (with its parents, for the user only) when missing, for
// writing into. Empty when there is no usable base or the folder cannot be made.
std::string madeUserFolder(UserFolder kind);

} // namespace plat
