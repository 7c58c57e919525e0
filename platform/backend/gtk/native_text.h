// Texts at the edge between the core (GBK bytes, byte positions, CR LF line breaks)
// and GTK (UTF-8, character positions, LF line breaks): the edit text maps, the
// difference a user's edit made, menu captions and tray tooltips. Pure; the GTK
// backend's edits, menus and tray call it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat::gtk {

// One text in both forms with the GBK byte offset of every character the widget
// counts, plus the end: gbkOffsets.size() == characters + 1. A GBK character (two
// bytes, or one) is one widget character; in multi-line text CR LF is one widget
// character, LF.
struct EditTextMap {
    std::string gbk;
    std::string utf8;
    std::vector<int32_t> gbkOffsets;

    int32_t characters() const { return static_cast<int32_t>(gbkOffsets.size()) - 1; }
    // The widget position of a byte position; a position inside a character counts
    // as that character's start; past the end is the end.
    int32_t characterAt(int32_t gbkOffset) const;
    // The byte position of a widget position, clamped to the text.
    int32_t gbkOffsetAt(int32_t character) const;
};

// The core's text as the widget shows it. Bytes that are no GBK character show as
// U+FFFD, one character each.
EditTextMap mapCoreText(const std::string& gbk, bool multiLine);
// The widget's text as the core keeps it: characters GBK lacks become '?', and in
// multi-line text LF becomes CR LF.
EditTextMap mapWidgetText(std::string_view utf8, bool multiLine);

// What turns the core's text into the widget's: replace bytes [start, end) with
// `inserted` (GBK, in the core's form). start == end and no insertion: no change.
struct TextChange {
    int32_t start = 0;
    int32_t end = 0;
    std::string inserted;
    bool none() const { return start == end && inserted.empty(); }
};
// The smallest such change on character boundaries (common start and end kept).
TextChange textChange(const EditTextMap& core, const EditTextMap& widget);

// The bytes to type for an insertion: the core's typing makes CR LF of CR, so a
// CR LF of the text is typed as CR.
std::string bytesToType(const std::string& inserted);

// A menu caption for a GTK mnemonic label: "&x" underlines x, "&&" is a plain "&",
// and "_" stays a plain underscore. UTF-8 in and out.
std::string menuLabel(std::string_view utf8Caption);

// A tooltip's first line and the rest (CR LF or LF ends a line), UTF-8.
struct TipLines {
    std::string title;
    std::string body;
};
TipLines splitTip(const std::string& gbkTip);

} // namespace plat::gtk
