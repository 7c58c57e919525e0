// The five cursors of a skinned window's border, as .cur files compiled in from
// assets/cursors: one 48 x 48 picture each, with its hot spot. The pointer code writes
// the one for the current borderCursor code to a file and loads it as the class cursor.
#pragma once

#include <cstdint>
#include <string_view>

// The .cur bytes for a borderCursor code: 0 arrow (hot spot 1, 0), 1 west-east resize
// (17, 7), 2 north-south (7, 17), 3 north-west-south-east (12, 12), 4 north-east-south-
// west (12, 12). Static storage; empty for any other code.
std::string_view borderCursorBytes(int32_t code);
