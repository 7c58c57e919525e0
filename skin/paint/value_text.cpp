// The shortest round-trip text of a float, for the spin box and progress bar painters.
#include "skin/paint/value_text.h"

#include <charconv>

std::string skinValueText(float value)
{
    if (value == 0.0f)
        return "0"; // also for -0, which a user never means
    char buffer[32];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
