#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pelira/core/mode_limits.h"

namespace pelira {

// Command-line options; they only choose how the screen and the keyboard are provided.
struct Options {
  bool headless = false;
  bool help = false;
  bool version = false;
  std::string keys_path;      // headless: key script (standard input when empty)
  std::string snapshot_path;  // folder of numbered PNG snapshots, one per key wait
  int width = 640;
  int height = 480;
};

// Nothing when an argument is not understood; `error` then says why.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error);

extern const char* const kUsage;

}  // namespace pelira
