#pragma once

#include <string_view>

namespace korvel::platform {

// One line "korvel: TEXT" on standard error, in one write; on a terminal in
// raw mode the line ends with CR LF so the next one starts at the left.
void report_error(std::string_view text);

// The reason text of an errno value, as the C library words it.
std::string_view reason(int error_number);

}  // namespace korvel::platform
