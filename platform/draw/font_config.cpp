// The fontconfig configuration with our aliases and the Pango font map over it; see
// font_config.h.
#include "platform/draw/font_config.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <string>

namespace plat::draw {

namespace {

// The Song-style CJK face the Chinese skin fonts stand for. The rule puts it in
// front of the asked-for name, so it wins even where the system config already
// names another face for that name.
constexpr const char8_t* aliasRules = u8R"(<?xml version="1.0"?>
<fontconfig>
  <match target="pattern">
    <test name="family" compare="eq"><string>宋体</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>AR PL UMing CN</string></edit>
  </match>
  <match target="pattern">
    <test name="family" compare="eq"><string>SimSun</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>AR PL UMing CN</string></edit>
  </match>
</fontconfig>
)";

constexpr std::u8string_view aliasNames[] = { u8"宋体", u8"SimSun" };

FcConfig* buildConfig()
{
    FcConfig* config = FcInitLoadConfig();
    if (!config)
        config = FcConfigCreate();
    // A rule that fails to parse leaves the system configuration working.
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(aliasRules), FcTrue);
    FcConfigBuildFonts(config);
    return config;
}

struct FontSetup {
    FcConfig* config = nullptr;
    PangoFontMap* fontMap = nullptr;
    PangoContext* context = nullptr;
};

// Made once and kept for the life of the process, like fontconfig's own default.
const FontSetup& fontSetup()
{
    static const FontSetup setup = [] {
        FontSetup made;
        made.config = buildConfig();
        // Our configuration becomes fontconfig's current one before any font map
        // exists, so every user of fontconfig in the process (Pango here, the
        // desktop toolkit's text entries) sees the aliases.
        FcConfigSetCurrent(made.config);
        made.fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        if (!made.fontMap)
            made.fontMap = pango_cairo_font_map_new();
        made.context = pango_font_map_create_context(made.fontMap);
        // Sizes are given in pixels (absolute sizes), so the resolution only matters
        // for anything Pango measures in points itself.
        pango_cairo_context_set_resolution(made.context, 96.0);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
        pango_cairo_context_set_font_options(made.context, options);
        cairo_font_options_destroy(options);
        return made;
    }();
    return setup;
}

bool equalIgnoringAsciiCase(std::string_view a, std::u8string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

bool isFontAlias(std::string_view family)
{
    for (std::u8string_view alias : aliasNames)
        if (equalIgnoringAsciiCase(family, alias))
            return true;
    return false;
}

bool fontFamilyExists(std::string_view family)
{
    if (family.empty())
        return false;
    if (isFontAlias(family))
        return true;
    std::string name(family);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr));
    // Listing (unlike matching) never falls back to another family.
    FcFontSet* fonts = FcFontList(fontSetup().config, pattern, objects);
    bool found = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

std::string matchedFontFamily(std::string_view family)
{
    std::string name(family);
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, name.c_str());
    pango_font_description_set_absolute_size(description, 12 * PANGO_SCALE);
    std::string matched;
    PangoFont* font = pango_context_load_font(textContext(), description);
    if (font) {
        PangoFontDescription* loaded = pango_font_describe(font);
        const char* loadedFamily = pango_font_description_get_family(loaded);
        matched = loadedFamily ? loadedFamily : "";
        pango_font_description_free(loaded);
        g_object_unref(font);
    }
    pango_font_description_free(description);
    return matched;
}

PangoContext* textContext() { return fontSetup().context; }

} // namespace plat::draw

// Pango and fontconfig keep process-lifetime caches (font maps, fontsets, patterns)
// that LeakSanitizer cannot see the references to, and report them as leaks at exit
// in every sanitizer run that drew text. This hook only takes effect under LSan;
// there must be one per program, so other users of these libraries add lines here.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions()
{
    return "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libpangocairo-1.0.so\n"
           "leak:libfontconfig.so\n";
}
