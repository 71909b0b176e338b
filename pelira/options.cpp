/*
 * Turns command-line arguments into Options and holds the usage text. parse_options reads the
 * arguments in order, so a later --keys, --snapshots or --mode replaces an earlier one. parse_mode
 * splits the mode at 'x', parses both sides and checks their range. The rule that --keys needs
 * --headless is checked only after every argument has been read.
 */
#include "pelira/options.h"

#include <charconv>
#include <string>
#include <string_view>

namespace pelira {

const char* const kUsage =
    "usage: pelira [--mode=WIDTHxHEIGHT] [--snapshots=DIR]\n"
    "       pelira --headless [--keys=FILE] [--snapshots=DIR] [--mode=WIDTHxHEIGHT]\n"
    "  --headless        no window: keys from FILE (or standard input), one a line\n"
    "  --keys=FILE       key script: a character, or Enter, Esc, Tab, Backspace, Up, Down\n"
    "  --snapshots=DIR   write the screen to DIR/0001.png, ... whenever a key is awaited;\n"
    "                    pictures of an earlier run (DIR/NNNN.png) are removed first\n"
    "  --mode=WxH        screen size (default 640x480), at least 320x200, at most 4096x4096;\n"
    "                    a window larger than the desktop is scaled down to fit\n"
    "The manual: man pelira.\n";

namespace {

bool parse_side(std::string_view text, int& side) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, side);
  // from_chars must consume the whole text. So "640px", an empty side, a leading '+' or space, and
  // a value beyond int all fail.
  return ec == std::errc{} && ptr == end;
}

// Empty when the mode is usable, else why not.
std::string parse_mode(std::string_view mode, Options& options) {
  // The first 'x' splits the mode, so "640x480x2" leaves "480x2" as the height, and that fails.
  const size_t cross = mode.find('x');
  if (cross == std::string_view::npos || !parse_side(mode.substr(0, cross), options.width) ||
      !parse_side(mode.substr(cross + 1), options.height)) {
    return "bad screen mode \"" + std::string(mode) + "\": expected WIDTHxHEIGHT";
  }
  if (options.width < kMinScreenWidth || options.height < kMinScreenHeight) {
    return "screen mode " + std::string(mode) + " is too small: the pictures need at least " +
           std::to_string(kMinScreenWidth) + "x" + std::to_string(kMinScreenHeight);
  }
  if (options.width > kMaxScreenSide || options.height > kMaxScreenSide) {
    return "screen mode " + std::string(mode) + " is too large: at most " +
           std::to_string(kMaxScreenSide) + "x" + std::to_string(kMaxScreenSide);
  }
  return {};
}

// A prefix with nothing after it still matches. "--keys=" therefore sets an empty path, which
// means standard input.
bool take_value(std::string_view arg, std::string_view prefix, std::string& value) {
  if (arg.substr(0, prefix.size()) != prefix) return false;
  value = arg.substr(prefix.size());
  return true;
}

}  // namespace

std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error) {
  Options options;
  for (const std::string& arg : args) {
    std::string mode;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (take_value(arg, "--keys=", options.keys_path) ||
               take_value(arg, "--snapshots=", options.snapshot_path)) {
      // take_value has already stored the path, so nothing more is needed.
      continue;
    } else if (take_value(arg, "--mode=", mode)) {
      error = parse_mode(mode, options);
      if (!error.empty()) return std::nullopt;
    } else {
      error = "unknown argument \"" + arg + "\"";
      return std::nullopt;
    }
  }
  // Checked after the loop, so --keys and --headless may come in either order.
  if (!options.keys_path.empty() && !options.headless) {
    error = "--keys needs --headless";
    return std::nullopt;
  }
  return options;
}

}  // namespace pelira
