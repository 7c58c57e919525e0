// Opening a shared library and looking up its functions at run time, for the loaders
// that keep FFmpeg and the sound libraries unmapped until the first stream
// (libav_loader.*, engine/pcm_output_libraries.*).
#pragma once

#include <string>

namespace plat {

// dlopen with every symbol bound now, so a library that lacks one fails here rather
// than at a call; null with `error` saying why (unless `error` already says something).
void* openSharedLibrary(const std::string& name, std::string& error);
// dlsym; null with `error` saying why (unless it already says something). A null
// `library` (one that failed to open) gives null and leaves `error` as it is.
void* lookUpSymbol(void* library, const char* name, std::string& error);

} // namespace plat
