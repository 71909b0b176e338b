// korvel-hpgl2svg FILE: the picture a pen plotter would draw from a plotter
// stream of KORVEL (its --plotter file), as SVG on standard output.
#include <cstdio>
#include <string>
#include <string_view>

#include "tools/converter_io/conversion.h"
#include "tools/hpgl2svg/hpgl_svg.h"

namespace {

using korvel::hpgl::kTool;
constexpr std::string_view kHelp =
    "Usage: korvel-hpgl2svg FILE > PICTURE.svg\n"
    "Draws the plotter stream that KORVEL wrote (its --plotter file) as the\n"
    "picture a pen plotter would make, as SVG on standard output.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "A stream with other commands, or whose picture needs numbers out of\n"
    "range, is refused with the command's byte offset and exit code 1.\n";

}  // namespace

int main(int argc, char** argv) {
  const std::string_view argument = argc == 2 ? argv[1] : "";
  if (argument == "--help") return korvel::tools::answer(kTool, kHelp);
  if (argument == "--version") {
    return korvel::tools::answer(kTool, korvel::tools::version_text(kTool));
  }
  if (argc != 2) {
    std::fputs("usage: korvel-hpgl2svg FILE > PICTURE.svg\nTry 'korvel-hpgl2svg --help'.\n",
               stderr);
    return 2;
  }
  korvel::hpgl::PlotterSvg svg;
  return korvel::tools::convert(kTool, argv[1], svg);
}
