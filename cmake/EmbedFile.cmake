# Writes OUT, a C++ source holding the bytes of IN as <NS>::<IDENT>().
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" hex_len)
math(EXPR size "${hex_len} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REGEX REPLACE "(('\\\\x[0-9a-f][0-9a-f]',){24})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUT}
"// Generated from ${IN}; do not edit.
#include <string_view>
namespace ${NS} {
static const char data_[${size} + 1] = {
${bytes}0};
std::string_view ${IDENT}() { return std::string_view(data_, ${size}); }
} // namespace ${NS}
")
