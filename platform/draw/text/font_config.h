// The program's own font configuration: the system's fontconfig setup plus the
// family aliases the skins rely on ("宋体" and "SimSun" -> AR PL UMing), built once,
// lazily, at the first font use, made fontconfig's current configuration (so the
// desktop toolkit's text sees the aliases too), and the Pango font map that draws
// with it. Nothing is written to system folders. Internal to platform/draw.
#pragma once

#include <pango/pango.h>
#include <string>
#include <string_view>
#include <vector>

namespace plat::draw {

// True when `family` (UTF-8) is one of our aliases or a family fontconfig knows by
// exactly that name (letter case aside, as fontconfig compares).
bool fontFamilyExists(std::string_view family);
// True for the alias names, which exist whether or not their target is installed.
bool isFontAlias(std::string_view family);
// The family of the face text in `family` (UTF-8) is drawn with, so tests and
// diagnostics can see what an alias resolves to; empty when none.
std::string matchedFontFamily(std::string_view family);
// The family as fontconfig spells it (letter case), the alias as we spell it; the
// name itself when fontconfig does not list it.
std::string canonicalFontFamily(std::string_view family);
// Every family fontconfig lists, by the first of its names, without repeats, in
// name order (letter case aside).
std::vector<std::string> installedFontFamilies();
// The installed family fontconfig picks for a generic name ("sans-serif", "serif",
// "monospace"); empty when it picks none.
std::string genericFontFamily(std::string_view generic);
// Which styles the family's faces have (an alias: its target's faces): a face of
// normal weight and upright, one that is bold, one that slants.
struct FontFaceStyles {
    bool regular = false;
    bool bold = false;
    bool italic = false;
    bool boldItalic = false;
};
FontFaceStyles fontFaceStyles(std::string_view family);
// The shared Pango context drawing with the configuration above; never null.
PangoContext* textContext();

} // namespace plat::draw
