// Icons for the tray and the windows: an icon handle keeps the .ico file's bytes as
// given, checked once at creation, for the backend to turn into its own picture
// (GTK decodes the largest image). UI thread only.
#pragma once

#include "platform/core/handles.h"
#include "platform/shell/icon_directory.h"

#include <cstdint>
#include <span>
#include <vector>

namespace plat {

// A new icon holding a copy of the bytes, or 0 when they are not an .ico file whose
// directory and images are all in bounds.
Hicon createIconFromIcoBytes(std::span<const uint8_t> bytes);
// 1 when freed, 0 for a dead handle.
int32_t destroyIcon(Hicon icon);

// The file's bytes and its directory, or null for a dead handle. Valid until
// destroyIcon.
const std::vector<uint8_t>* iconFileBytes(Hicon icon);
const std::vector<IconDirectoryEntry>* iconImages(Hicon icon);

} // namespace plat
