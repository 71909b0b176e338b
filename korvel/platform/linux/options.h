#pragma once

#include <optional>
#include <string>
#include <vector>

namespace korvel::platform {

// The command-line options. The program needs none; they only bind the
// platform.
struct Options {
  std::string printer_path = "KORVEL.PRN";
  std::string plotter_path = "KORVEL.PLT";
  bool help = false;
  bool version = false;
};

struct OptionsResult {
  Options options;
  std::string error;  // empty when the arguments were understood
};

OptionsResult parse_options(const std::vector<std::string>& arguments);

// The text of --help.
std::string usage_text();

}  // namespace korvel::platform
