// Code page 936 (GBK) conversions: every text of the system is GBK bytes and is
// converted only at the edges (drawing, the desktop toolkit, the file system).
// Invalid or truncated input never fails and never reads outside the given view.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

// True for a byte that starts a two-byte GBK character (0x81 to 0xFE).
constexpr bool isGbkLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

// The length of the longest prefix of `text` of at most `budget` bytes that ends on a
// whole character: one byte, a GBK pair, or GB18030's four-byte form (lead, digit,
// lead, digit). A character cut off at the end of the text is left out.
std::size_t wholeCharacters(std::string_view text, std::size_t budget);

// Bytes that do not form a GBK character become U+FFFD; a lead byte cut off at the
// end of the text is dropped.
std::u16string gbkToUtf16(std::string_view gbk);
std::string gbkToUtf8(std::string_view gbk);

// Characters GBK has no code for become '?'; unpaired surrogates and bytes that are
// not UTF-8 become '?' as well.
std::string utf16ToGbk(std::u16string_view text);
std::string utf8ToGbk(std::string_view utf8);

} // namespace plat
