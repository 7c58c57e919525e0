// Texts between the core and GTK; see native_text.h.
#include "platform/backend/gtk/native_text.h"

#include "platform/text/code_page.h"

#include <algorithm>

namespace plat::gtk {

namespace {

const std::string replacementCharacter = "\xEF\xBF\xBD"; // U+FFFD in UTF-8

bool isUtf8Continuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

int32_t utf8Characters(std::string_view text)
{
    return static_cast<int32_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !isUtf8Continuation(c); }));
}

// One core character as the widget shows it: exactly one UTF-8 character.
std::string widgetCharacter(std::string_view gbkPiece)
{
    if (gbkPiece.size() == 1 && static_cast<unsigned char>(gbkPiece[0]) < 0x80u)
        return gbkPiece[0] == '\0' ? replacementCharacter : std::string(gbkPiece);
    std::string utf8 = gbkToUtf8(gbkPiece);
    if (utf8Characters(utf8) != 1 || utf8[0] == '\0')
        return replacementCharacter;
    return utf8;
}

size_t utf8Length(unsigned char lead)
{
    if (lead >= 0xF0u)
        return 4;
    if (lead >= 0xE0u)
        return 3;
    if (lead >= 0xC0u)
        return 2;
    return 1;
}

} // namespace

int32_t EditTextMap::characterAt(int32_t gbkOffset) const
{
    // The last character starting at or before the offset.
    auto it = std::upper_bound(gbkOffsets.begin(), gbkOffsets.end(), gbkOffset);
    if (it == gbkOffsets.begin())
        return 0;
    return std::min(static_cast<int32_t>(it - gbkOffsets.begin()) - 1, characters());
}

int32_t EditTextMap::gbkOffsetAt(int32_t character) const
{
    return gbkOffsets[static_cast<size_t>(std::clamp(character, 0, characters()))];
}

EditTextMap mapCoreText(const std::string& gbk, bool multiLine)
{
    EditTextMap map;
    map.gbk = gbk;
    size_t at = 0;
    while (at < gbk.size()) {
        map.gbkOffsets.push_back(static_cast<int32_t>(at));
        unsigned char byte = static_cast<unsigned char>(gbk[at]);
        if (multiLine && byte == '\r' && at + 1 < gbk.size() && gbk[at + 1] == '\n') {
            map.utf8 += '\n';
            at += 2;
            continue;
        }
        size_t length = (isGbkLeadByte(byte) && at + 1 < gbk.size()) ? 2 : 1;
        map.utf8 += widgetCharacter(std::string_view(gbk).substr(at, length));
        at += length;
    }
    map.gbkOffsets.push_back(static_cast<int32_t>(gbk.size()));
    return map;
}

EditTextMap mapWidgetText(std::string_view utf8, bool multiLine)
{
    EditTextMap map;
    map.utf8 = std::string(utf8);
    size_t at = 0;
    while (at < utf8.size()) {
        map.gbkOffsets.push_back(static_cast<int32_t>(map.gbk.size()));
        size_t length = std::min(utf8Length(static_cast<unsigned char>(utf8[at])), utf8.size() - at);
        std::string_view piece = utf8.substr(at, length);
        at += length;
        if (multiLine && piece == "\n") {
            map.gbk += "\r\n";
        } else if (multiLine && piece == "\r" && at < utf8.size() && utf8[at] == '\n') {
            // A CR LF the widget holds as two characters is one line break; the LF
            // brings it.
        } else if (length == 1) {
            map.gbk += piece;
        } else {
            std::string gbk = utf8ToGbk(piece);
            map.gbk += gbk.empty() ? std::string("?") : gbk;
        }
    }
    map.gbkOffsets.push_back(static_cast<int32_t>(map.gbk.size()));
    return map;
}

TextChange textChange(const EditTextMap& core, const EditTextMap& widget)
{
    auto piece = [](const EditTextMap& map, int32_t index) {
        size_t from = static_cast<size_t>(map.gbkOffsets[static_cast<size_t>(index)]);
        size_t to = static_cast<size_t>(map.gbkOffsets[static_cast<size_t>(index) + 1]);
        return std::string_view(map.gbk).substr(from, to - from);
    };
    int32_t coreCount = core.characters();
    int32_t widgetCount = widget.characters();
    int32_t prefix = 0;
    while (prefix < coreCount && prefix < widgetCount && piece(core, prefix) == piece(widget, prefix))
        ++prefix;
    int32_t suffix = 0;
    while (suffix < coreCount - prefix && suffix < widgetCount - prefix
        && piece(core, coreCount - 1 - suffix) == piece(widget, widgetCount - 1 - suffix))
        ++suffix;
    TextChange change;
    change.start = core.gbkOffsetAt(prefix);
    change.end = core.gbkOffsetAt(coreCount - suffix);
    int32_t from = widget.gbkOffsetAt(prefix);
    int32_t to = widget.gbkOffsetAt(widgetCount - suffix);
    change.inserted = widget.gbk.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
    return change;
}

std::string bytesToType(const std::string& inserted)
{
    std::string typed;
    typed.reserve(inserted.size());
    for (size_t at = 0; at < inserted.size(); ++at) {
        unsigned char byte = static_cast<unsigned char>(inserted[at]);
        // The trail byte of a two-byte character is never taken for a control byte.
        if (isGbkLeadByte(byte) && at + 1 < inserted.size()) {
            typed += inserted.substr(at, 2);
            ++at;
            continue;
        }
        if (byte == '\r' && at + 1 < inserted.size() && inserted[at + 1] == '\n') {
            typed += '\r';
            ++at;
            continue;
        }
        typed += static_cast<char>(byte);
    }
    return typed;
}

std::string menuLabel(std::string_view caption)
{
    std::string label;
    for (size_t at = 0; at < caption.size(); ++at) {
        char c = caption[at];
        if (c == '&') {
            if (at + 1 < caption.size() && caption[at + 1] == '&') {
                label += '&';
                ++at;
            } else if (at + 1 < caption.size()) {
                label += '_';
            }
        } else if (c == '_') {
            label += "__";
        } else {
            label += c;
        }
    }
    return label;
}

TipLines splitTip(const std::string& gbkTip)
{
    std::string utf8 = gbkToUtf8(gbkTip);
    std::string text;
    text.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size(); ++at) {
        if (utf8[at] == '\r' && at + 1 < utf8.size() && utf8[at + 1] == '\n')
            continue;
        text += utf8[at];
    }
    TipLines lines;
    size_t end = text.find('\n');
    lines.title = text.substr(0, end);
    if (end != std::string::npos)
        lines.body = text.substr(end + 1);
    return lines;
}

} // namespace plat::gtk
