#include "pelira/options.h"

#include <charconv>
#include <string_view>

namespace pelira {

const char* const kUsage =
    "usage: pelira [--mode=WIDTHxHEIGHT] [--snapshots=DIR]\n"
    "       pelira --headless [--keys=FILE] [--snapshots=DIR] [--mode=WIDTHxHEIGHT]\n"
    "  --headless        no window: keys from FILE (or standard input), one a line\n"
    "  --keys=FILE       key script: a character, or Enter, Esc, Tab, Backspace, Up, Down\n"
    "  --snapshots=DIR   write the screen to DIR/0001.png, ... whenever a key is awaited\n"
    "  --mode=WxH        screen size (default 640x480), each side 200..4096\n";

namespace {

bool parseSide(std::string_view text, int& side) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, side);
  return ec == std::errc{} && ptr == end && side >= kMinScreenSide && side <= kMaxScreenSide;
}

bool parseMode(std::string_view mode, Options& options) {
  const size_t cross = mode.find('x');
  if (cross == std::string_view::npos) return false;
  return parseSide(mode.substr(0, cross), options.width) &&
         parseSide(mode.substr(cross + 1), options.height);
}

bool takeValue(std::string_view arg, std::string_view prefix, std::string& value) {
  if (arg.substr(0, prefix.size()) != prefix) return false;
  value = arg.substr(prefix.size());
  return true;
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options options;
  for (const std::string& arg : args) {
    std::string mode;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (takeValue(arg, "--keys=", options.keysPath) ||
               takeValue(arg, "--snapshots=", options.snapshotPath)) {
      continue;
    } else if (takeValue(arg, "--mode=", mode)) {
      if (!parseMode(mode, options)) {
        error = "bad screen mode \"" + mode + "\"";
        return std::nullopt;
      }
    } else {
      error = "unknown argument \"" + arg + "\"";
      return std::nullopt;
    }
  }
  if (!options.keysPath.empty() && !options.headless) {
    error = "--keys needs --headless";
    return std::nullopt;
  }
  return options;
}

}  // namespace pelira
