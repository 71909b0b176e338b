/*
 * Formats doubles in fixed notation and parses them, with the std::to_chars and std::from_chars
 * result types. Where the library provides them, both calls pass straight to the standard ones;
 * otherwise they are built from snprintf and strtod. The fallbacks report failure through errc, so
 * callers handle both builds the same way.
 */
#include "tools/converter_io/decimal_chars.h"

#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#endif

namespace korvel::tools {

#if defined(__cpp_lib_to_chars)

std::to_chars_result fixed_to_chars(char* first, char* last, double value, int decimals) {
  return std::to_chars(first, last, value, std::chars_format::fixed, decimals);
}

std::from_chars_result double_from_chars(const char* first, const char* last, double& value,
                                         std::chars_format format) {
  return std::from_chars(first, last, value, format);
}

#else

std::to_chars_result fixed_to_chars(char* first, char* last, double value, int decimals) {
  const auto room = static_cast<std::size_t>(last - first);
  // snprintf counts the terminating NUL against room, so text that exactly fills the buffer counts
  // as too large; e.g. room 5 for "12.50" returns 5, which is not below 5.
  const int written = std::snprintf(first, room, "%.*f", decimals, value);
  if (written < 0 || static_cast<std::size_t>(written) >= room) {
    // On overflow the result points at last, as to_chars does.
    return {last, std::errc::value_too_large};
  }
  return {first + written, std::errc()};
}

std::from_chars_result double_from_chars(const char* first, const char* last, double& value,
                                         std::chars_format format) {
  // strtod also takes blanks, a plus sign, hexadecimal and words; from_chars does not.
  const std::string_view accepted =
      format == std::chars_format::fixed ? "0123456789-." : "0123456789-.eE";
  if (first == last || *first == '+' ||
      std::string_view(first, static_cast<std::size_t>(last - first)).find_first_not_of(accepted) !=
          std::string_view::npos) {
    return {first, std::errc::invalid_argument};
  }
  // strtod needs a terminated string, and the range [first, last) is not one.
  const std::string text(first, last);
  char* end = nullptr;
  // errno is cleared so that an ERANGE seen below can only come from this strtod call.
  errno = 0;
  const double read = std::strtod(text.c_str(), &end);
  const auto used = end - text.c_str();
  // Nothing could be read, e.g. "-" or "." alone, so value is left untouched.
  if (used == 0) return {first, std::errc::invalid_argument};
  // A number out of range leaves value unchanged but still reports where the number ended.
  if (errno == ERANGE) return {first + used, std::errc::result_out_of_range};
  value = read;
  return {first + used, std::errc()};
}

#endif

}  // namespace korvel::tools
