/*
 * Error output for the Linux platform: tagged lines on standard error, and errno reason text.
 */
#include "korvel/platform/linux/error_report.h"

#include <unistd.h>

#include <cstring>
#include <string>

namespace korvel::platform {

void report_error(std::string_view text) {
  std::string line = "korvel: ";
  line += text;
  // A terminal gets CR LF because raw mode may not turn LF into a new line.
  line += ::isatty(STDERR_FILENO) ? "\r\n" : "\n";
  [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, line.data(), line.size());
}

std::string_view reason(int error_number) {
  return std::strerror(error_number);
}

}  // namespace korvel::platform
