// korvel-results FILE: a results file written by SF as CSV on standard output.
#include <cstdio>
#include <string>
#include <string_view>

#include "tools/converter_io/conversion.h"
#include "tools/korvel_results/results_csv.h"

namespace {

constexpr std::string_view kTool = "korvel-results";
constexpr std::string_view kHelp =
    "Usage: korvel-results FILE > TABLE.csv\n"
    "Writes a results file that KORVEL's SF command saved as CSV on standard\n"
    "output: a header row naming the columns (time, block N, or empty), then\n"
    "one row per output point.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "A file that is no results file is refused with the reason and exit code 1.\n";

}  // namespace

int main(int argc, char** argv) {
  const std::string_view argument = argc == 2 ? argv[1] : "";
  if (argument == "--help") return korvel::tools::answer(kTool, kHelp);
  if (argument == "--version") {
    return korvel::tools::answer(kTool, korvel::tools::version_text(kTool));
  }
  if (argc != 2) {
    std::fputs("usage: korvel-results FILE > TABLE.csv\nTry 'korvel-results --help'.\n", stderr);
    return 2;
  }
  korvel::tools::ResultsCsv csv;
  return korvel::tools::convert(kTool, argv[1], csv);
}
