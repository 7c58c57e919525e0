// The text form of a control's floating-point value, as the spin box and progress bar
// painters show it and measure it (their layouts count its bytes). Shared by those two
// painters only.
#pragma once

#include <string>

// The shortest decimal that reads back as the same float, without trailing zeros:
// 25 -> "25", 33.3 -> "33.3", -1.5 -> "-1.5"; negative zero reads "0". Magnitudes whose
// exponent form is shorter keep it (1e20 -> "1e+20"); NaN and infinities read "nan",
// "inf", "-inf".
std::string skinValueText(float value);
