/*
 * Turns the command-line arguments into Options one argument at a time, and supplies the --help
 * text. Each argument is matched either exactly or as a --name=VALUE pair, and a later pair
 * overwrites what an earlier one set. The first argument that cannot be understood stops the parse
 * with a message in the result's error, and the options stay as filled so far.
 */
#include "korvel/platform/linux/options.h"

#include <string_view>

namespace korvel::platform {
namespace {

// The value of "--name=VALUE", or nothing when `argument` is another option.
std::optional<std::string> value_of(std::string_view argument, std::string_view name) {
  // Requires the exact name followed by '=': with name "--printer", "--printer=lp" gives "lp" and
  // "--printer=" gives an empty string, while "--printer" alone and "--printerx=lp" give nothing.
  if (!argument.starts_with(name) || argument.size() <= name.size() ||
      argument[name.size()] != '=') {
    return std::nullopt;
  }
  return std::string(argument.substr(name.size() + 1));
}

// Only these three lowercase names are known, so Display::kAutomatic cannot be named and is
// reached only as the default.
std::optional<Display> display_named(std::string_view name) {
  if (name == "window") return Display::kWindow;
  if (name == "terminal") return Display::kTerminal;
  if (name == "none") return Display::kNone;
  return std::nullopt;
}

}  // namespace

// Arguments are tried in order: the two flags first, then each --name= form. Anything else,
// including a bare value, is an unknown argument.
OptionsResult parse_options(const std::vector<std::string>& arguments) {
  OptionsResult result;
  Options& options = result.options;
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (auto printer = value_of(argument, "--printer")) {
      options.printer_path = *printer;
    } else if (auto plotter = value_of(argument, "--plotter")) {
      options.plotter_path = *plotter;
    } else if (auto display = value_of(argument, "--display")) {
      const auto chosen = display_named(*display);
      if (!chosen) {
        result.error = "unknown display (window, terminal or none): " + argument;
        return result;
      }
      options.display = *chosen;
    } else if (auto folder = value_of(argument, "--snapshots")) {
      if (folder->empty()) {
        result.error = "empty path in: " + argument;
        return result;
      }
      options.snapshot_folder = *folder;
    } else if (auto page_name = value_of(argument, "--codepage")) {
      const auto page = code_page_named(*page_name);
      if (!page) {
        result.error = "unknown code page: " + *page_name + " (437, mik or 866)";
        return result;
      }
      options.code_page = *page;
    } else {
      result.error = "unknown argument: " + argument;
      return result;
    }
    // Checked after every argument, so "--printer=" or "--plotter=" with nothing after the sign is
    // reported together with that argument.
    if (options.printer_path.empty() || options.plotter_path.empty()) {
      result.error = "empty path in: " + argument;
      return result;
    }
  }
  return result;
}

// The two default file names are spliced in from kPrinterFile and kPlotterFile, so the text
// follows them.
std::string usage_text() {
  return std::string(
             "Usage: korvel [OPTION]...\n"
             "Block-diagram simulator for continuous and discrete dynamic systems.\n"
             "Commands are typed at the program's own prompt; H shows them.\n"
             "\n"
             "  --printer=PATH  append printer output to PATH (default ") +
         std::string(kPrinterFile) +
         ")\n"
         "  --plotter=PATH  send plotter commands to PATH (default " +
         std::string(kPlotterFile) +
         ");\n"
         "                  a serial device is set to 9600 baud, 7 data bits,\n"
         "                  no parity, 1 stop bit\n"
         "  --display=WHERE show the graphics picture in a window, in the terminal\n"
         "                  or nowhere (window, terminal, none); by default a window\n"
         "                  when a display is available, else the terminal when\n"
         "                  standard output is one\n"
         "  --snapshots=DIR write the picture as DIR/0001.png, DIR/0002.png, ...\n"
         "                  each time a graphics command saves it (DIR is created)\n"
         "  --codepage=PAGE the terminal's characters: 437 (default), mik or 866\n"
         "  --help          show this text and exit\n"
         "  --version       show the version and exit\n"
         "\n"
         "With standard input from a file or pipe, lines are read from it and\n"
         "echoed; the program ends with exit code 0 at the end of the input.\n"
         "\n"
         "The manual: man korvel. The block types: man korvel, BLOCK TYPES.\n";
}

}  // namespace korvel::platform
