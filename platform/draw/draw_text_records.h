// The records behind font families, fonts and string formats (see draw_registry.h
// for the tables' rules). Internal to platform/draw.
#pragma once

#include "platform/draw/draw_handle_table.h"
#include "platform/draw/draw_status.h"

#include <memory>
#include <pango/pango.h>
#include <string>

namespace plat::draw {

struct FontDescriptionDeleter {
    void operator()(PangoFontDescription* description) const { pango_font_description_free(description); }
};
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, FontDescriptionDeleter>;

struct FontFamilyRecord {
    std::string name; // UTF-8, as asked for (an alias stays an alias: fontconfig maps it)
};

struct FontRecord {
    std::string family;
    float size = 0;
    int32_t style = 0;
    GpUnit unit = GpUnit::World;
    float pixelSize = 0; // the em size in pixels
    FontDescriptionPtr description;
};

HandleTable<GpFontFamily, FontFamilyRecord>& fontFamilyTable();
HandleTable<GpFont, FontRecord>& fontTable();

} // namespace plat::draw
