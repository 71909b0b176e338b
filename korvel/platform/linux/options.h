#pragma once

#include <optional>
#include <string>
#include <vector>

#include "korvel/platform/code_page.h"
#include "korvel/platform/shared_names.h"

namespace korvel::platform {

// The command-line options. The program needs none; they only bind the
// platform.
// Where the picture of graphics mode is shown: chosen from the surroundings
// (a window on a desktop, else the terminal, else nowhere) unless named.
enum class Display { kAutomatic, kWindow, kTerminal, kNone };

struct Options {
  std::string printer_path{kPrinterFile};
  std::string plotter_path{kPlotterFile};
  Display display = Display::kAutomatic;
  std::string snapshot_folder;  // empty: no snapshots
  CodePage code_page = CodePage::k437;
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
