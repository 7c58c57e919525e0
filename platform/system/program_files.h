// Scratch files in the program's folder, such as the cursor file "\Temp.Cur" the skin
// engine writes, loads and deletes again. Writing never goes through anything someone
// planted under the name (a symbolic link, a hard link, a FIFO, a device): it always
// makes a fresh file of our own.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace plat {

// The GBK path of `gbkName` ("\Temp.Cur") in programDirectory(); a name without a
// leading "\" gets one.
std::string programFilePath(std::string_view gbkName);

// Writes `bytes` as the whole content of a new file `gbkName` in the program's folder,
// readable and writable by the user only. Whatever stood under the name is unlinked first
// (a link is removed itself, never its target). Returns 1 when written; 0 when the folder
// cannot be written, a directory stands under the name (left as it is), or the write
// fails (the partial file is removed).
int writeProgramFile(std::string_view gbkName, std::span<const uint8_t> bytes);

// Removes the name `gbkName` from the program's folder (a link itself, never its target).
// Returns 1 when removed, 0 when there was nothing to remove or it cannot be removed
// (a directory, a folder that cannot be written).
int deleteProgramFile(std::string_view gbkName);

} // namespace plat
