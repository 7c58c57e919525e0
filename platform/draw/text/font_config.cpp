// The fontconfig configuration with our aliases and the Pango font map over it; see
// font_config.h.
#include "platform/draw/text/font_config.h"

#include <algorithm>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <string>
#include <strings.h>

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

namespace {

// The faces fontconfig lists for the family (exactly that name), with their family
// names and `object`.
template <typename Visit> void listFaces(std::string_view family, const char* object, Visit visit)
{
    std::string name(family);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, object, static_cast<char*>(nullptr));
    FcFontSet* fonts = FcFontList(fontSetup().config, pattern, objects);
    if (fonts) {
        for (int i = 0; i < fonts->nfont; ++i)
            visit(fonts->fonts[i]);
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
}

} // namespace

std::string canonicalFontFamily(std::string_view family)
{
    if (isFontAlias(family))
        return std::string(family);
    std::string found;
    listFaces(family, FC_FAMILY, [&](FcPattern* face) {
        FcChar8* value = nullptr;
        // A face may carry several names (localised ones too): take the one asked for.
        for (int n = 0; found.empty() && FcPatternGetString(face, FC_FAMILY, n, &value) == FcResultMatch;
             ++n) {
            std::string candidate = reinterpret_cast<const char*>(value);
            if (candidate.size() == family.size()
                && strncasecmp(candidate.c_str(), std::string(family).c_str(), candidate.size()) == 0)
                found = candidate;
        }
    });
    return found.empty() ? std::string(family) : found;
}

std::vector<std::string> installedFontFamilies()
{
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr));
    FcFontSet* fonts = FcFontList(fontSetup().config, pattern, objects);
    std::vector<std::string> families;
    if (fonts) {
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8* value = nullptr;
            if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &value) == FcResultMatch)
                families.emplace_back(reinterpret_cast<const char*>(value));
        }
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    auto less
        = [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; };
    auto same
        = [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; };
    std::sort(families.begin(), families.end(), less);
    families.erase(std::unique(families.begin(), families.end(), same), families.end());
    return families;
}

std::string genericFontFamily(std::string_view generic)
{
    std::string name(generic);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcConfigSubstitute(fontSetup().config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(fontSetup().config, pattern, &result);
    std::string family;
    FcChar8* value = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch)
        family = reinterpret_cast<const char*>(value);
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    // Only a family that can be found again by its name is a family here.
    return !family.empty() && fontFamilyExists(family) ? family : std::string();
}

FontFaceStyles fontFaceStyles(std::string_view family)
{
    std::string listed = isFontAlias(family) ? matchedFontFamily(family) : std::string(family);
    FontFaceStyles styles;
    std::string name(listed);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_WEIGHT, FC_SLANT, static_cast<char*>(nullptr));
    FcFontSet* fonts = FcFontList(fontSetup().config, pattern, objects);
    if (fonts) {
        for (int i = 0; i < fonts->nfont; ++i) {
            int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
            FcPatternGetInteger(fonts->fonts[i], FC_WEIGHT, 0, &weight);
            FcPatternGetInteger(fonts->fonts[i], FC_SLANT, 0, &slant);
            bool bold = weight >= FC_WEIGHT_DEMIBOLD;
            bool italic = slant != FC_SLANT_ROMAN;
            styles.regular |= !bold && !italic;
            styles.bold |= bold && !italic;
            styles.italic |= !bold && italic;
            styles.boldItalic |= bold && italic;
        }
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return styles;
}

} // namespace plat::draw

// Pango and fontconfig keep process-lifetime caches (font maps, fontsets, patterns)
// that LeakSanitizer cannot see the references to, and report them as leaks at exit
// in every sanitizer run that drew text. glibc's strdup is only called by the C
// libraries below us; its copy of a host name is lost when a name lookup is given up
// while it still runs (libcurl's threaded resolver, behind the https:// reader and the
// directory client, leaves that thread to finish alone; glibc has no frame pointers,
// so the fast unwinder's stack ends there). This hook only takes effect under LSan; there must be one per
// program, so other users of these libraries add lines here.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions()
{
    return "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libpangocairo-1.0.so\n"
           "leak:libfontconfig.so\n"
           "leak:__GI___strdup\n";
}
