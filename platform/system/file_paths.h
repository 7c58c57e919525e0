// The program's paths: the GBK paths with "\" separators that the program builds (the
// history files, "\Temp.Cur") on one side, the file system's UTF-8 paths with "/" on
// the other.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// "\dir\最近播放.K-MDB" (GBK) -> "/dir/最近播放.K-MDB" (UTF-8).
std::string nativePath(std::string_view gbkPath);
// The reverse of nativePath.
std::string gbkPath(std::string_view nativePath);

// The folder that holds the program file, GBK with "\" separators and no trailing
// separator ("\usr\lib\quorlin-radio").
std::string programDirectory();
// Points programDirectory at another folder (UTF-8 path); an empty path restores the
// program's own folder. For tests.
void setProgramDirectory(std::string_view nativeFolder);

// Whether this process may make files in the folder (a GBK path): it exists, is a
// folder, and the file system lets us write there (a read-only mount does not).
bool isWritableFolder(std::string_view gbkFolder);

} // namespace plat
