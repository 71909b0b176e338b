// korvel-results FILE [--svg [--codepage=PAGE]]: a results file written by SF
// as CSV, or as an SVG plot, on standard output.
#include <cstdio>
#include <string>
#include <string_view>

#include "korvel/platform/code_page.h"
#include "tools/converter_io/conversion.h"
#include "tools/korvel_results/results_csv.h"
#include "tools/korvel_results/results_plot.h"

namespace {

constexpr std::string_view kTool = korvel::tools::kResultsTool;
constexpr std::string_view kHelp =
    "Usage: korvel-results FILE > TABLE.csv\n"
    "       korvel-results FILE --svg [--codepage=PAGE] > PLOT.svg\n"
    "Writes a results file that KORVEL's SF command saved as CSV on standard\n"
    "output: a header row naming the columns (time, block N, or empty), then\n"
    "one row per output point.\n"
    "\n"
    "  --svg            write an SVG plot for printing instead: each Y entry\n"
    "                   against the first column, round axes, a legend, and\n"
    "                   the model file's name and the date as the title\n"
    "  --codepage=PAGE  the code page of the model file's name: 437 (default),\n"
    "                   mik or 866\n"
    "  --help           show this text and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "A file that is no results file is refused with the reason and exit code 1.\n";

int usage(const std::string& why) {
  std::fprintf(stderr, "korvel-results: %s\nTry 'korvel-results --help'.\n", why.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string file;
  bool svg = false;
  auto page = korvel::platform::CodePage::k437;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") return korvel::tools::answer(kTool, kHelp);
    if (argument == "--version") {
      return korvel::tools::answer(kTool, korvel::tools::version_text(kTool));
    }
    if (argument == "--svg") {
      svg = true;
    } else if (argument.starts_with("--codepage=")) {
      const auto named = korvel::platform::code_page_named(argument.substr(11));
      if (!named) return usage("unknown code page (437, mik or 866): " + std::string(argument));
      page = *named;
    } else if (argument.starts_with("--") || !file.empty()) {
      return usage("unknown argument: " + std::string(argument));
    } else {
      file = argument;
    }
  }
  if (file.empty()) return usage("no results file named");
  if (svg) {
    korvel::tools::ResultsPlot plot(page);
    return korvel::tools::convert(kTool, file, plot);
  }
  korvel::tools::ResultsCsv csv;
  return korvel::tools::convert(kTool, file, csv);
}
