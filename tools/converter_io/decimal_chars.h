#pragma once

#include <charconv>

namespace korvel::tools {

// std::to_chars of `value` in fixed notation with `decimals` digits after the
// point, and std::from_chars of a double, also where the standard library
// lacks them for floating point (the web edition's toolchain), which falls
// back on the C library's exact printf and strtod. The text is plain decimal
// that the caller has checked.
std::to_chars_result fixed_to_chars(char* first, char* last, double value, int decimals);
std::from_chars_result double_from_chars(const char* first, const char* last, double& value,
                                         std::chars_format format = std::chars_format::general);

}  // namespace korvel::tools
