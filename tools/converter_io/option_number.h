#pragma once

#include <optional>
#include <string_view>

namespace korvel::tools {

// The value of an option such as --dpi=N: a plain whole number from `low` to
// `high` (at most six digits), or nothing.
std::optional<int> option_number(std::string_view text, int low, int high);

}  // namespace korvel::tools
